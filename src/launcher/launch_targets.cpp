#include "launcher/launch_targets.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "html/reading/url_helpers.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/shell.h"

namespace {

bool Exists(const std::string& native) { return FileExists(native) || IsDirectory(native); }

// "pages/../docs/a.txt" as "docs/a.txt": the opener and the user see the file's own name.
std::string Tidy(const std::string& native) {
  std::string tidy = std::filesystem::path(native).lexically_normal().string();
  if (tidy.size() > 1 && tidy.back() == '/') tidy.pop_back();
  return tidy;
}

// The spellings a link may stand for, in the order they are tried: as written, without its
// "#name" or "?query" part, and with its percent escapes decoded (as browsers read it).
std::vector<std::string> LinkSpellings(const std::string& url) {
  std::vector<std::string> spellings{url};
  const size_t cut = url.find_first_of("#?");
  const std::string file = cut == std::string::npos ? url : url.substr(0, cut);
  if (!file.empty() && file != url) spellings.push_back(file);
  if (const std::string decoded = HTMLToDos(file); !decoded.empty() && decoded != file) spellings.push_back(decoded);
  return spellings;
}

// The disc's own rule, from a folder: the text after the last "\" is opened in the folder named
// before it (a link without "\" runs in that folder itself).
TLaunchTarget RuleTarget(const std::string& folder, const std::string& url, const std::string& discFolder) {
  TLaunchTarget target;
  const size_t lastSlash = url.rfind('\\');
  const std::string folderPart = lastSlash == std::string::npos ? std::string() : url.substr(0, lastSlash);
  target.WorkingFolder = Tidy(NativePath(folderPart, folder, discFolder));
  target.File = Tidy(NativePath(lastSlash == std::string::npos ? url : url.substr(lastSlash + 1),
                                target.WorkingFolder, discFolder));
  return target;
}

std::optional<TLaunchTarget> InsideDisc(const TLaunchTarget& target, const std::string& discFolder) {
  if (!LiesInsideDisc(target.File, discFolder)) return std::nullopt;
  return target;
}

}  // namespace

bool LiesInsideDisc(const std::string& nativePath, const std::string& discFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path disc = fs::weakly_canonical(discFolder, ec);
  if (ec) return false;
  const fs::path path = fs::weakly_canonical(nativePath, ec);
  if (ec) return false;
  const auto [discEnd, pathAt] = std::mismatch(disc.begin(), disc.end(), path.begin(), path.end());
  // A trailing "/" of the disc folder shows as one empty last component.
  return discEnd == disc.end() || (std::next(discEnd) == disc.end() && discEnd->empty());
}

std::optional<std::string> SkinPathAddress(const std::string& discFolder, const std::string& path) {
  if (IsAddress(path)) return path;
  // A folder or file that happens to be called "www.something" on the disc stays a file.
  if (ascii::StartsWithNoCase(path, "www.") && path.size() > 4 && !Exists(NativePath(path, discFolder, discFolder)))
    return "http://" + path;
  return std::nullopt;
}

TLaunchTarget ActionTarget(const std::string& discFolder, const std::string& path) {
  const std::string file = !path.empty() && path[0] == '!' ? path.substr(1) : path;
  TLaunchTarget target;
  if (const std::optional<std::string> address = SkinPathAddress(discFolder, file)) {
    target.File = *address;
    target.WorkingFolder = discFolder;
    return target;
  }
  target.File = NativePath(file, discFolder, discFolder);
  target.WorkingFolder = NativeFolderOf(target.File);
  return target;
}

std::optional<TLaunchTarget> LinkTarget(const std::string& discFolder, const std::string& url,
                                        const std::string& pageFolder) {
  if (IsAddress(url)) return TLaunchTarget{url, discFolder};
  if (url.find("http") != std::string::npos)
    return InsideDisc(TLaunchTarget{NativePath(url, discFolder, discFolder), discFolder}, discFolder);

  const std::vector<std::string> spellings = LinkSpellings(url);
  if (!pageFolder.empty()) {
    for (const std::string& name : spellings) {
      const TLaunchTarget beside = RuleTarget(pageFolder, name, discFolder);
      if (Exists(beside.File)) return InsideDisc(beside, discFolder);
    }
  }
  for (const std::string& name : spellings) {
    const TLaunchTarget target = RuleTarget(discFolder, name, discFolder);
    if (Exists(target.File)) return InsideDisc(target, discFolder);
  }
  // Nothing of that name: the opener is given the file the disc's rule names, and says so.
  return InsideDisc(RuleTarget(discFolder, url, discFolder), discFolder);
}
