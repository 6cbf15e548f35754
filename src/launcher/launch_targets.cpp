#include "launcher/launch_targets.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "html/reading/url_helpers.h"
#include "platform/ascii.h"
#include "platform/disc_files.h"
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

std::optional<TLaunchTarget> OnlyInsideDisc(const TLaunchTarget& target, const std::string& discFolder) {
  if (!LiesInsideDisc(target.File, discFolder)) return std::nullopt;
  return target;
}

}  // namespace

bool LiesInsideDisc(const std::string& nativePath, const std::string& discFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(nativePath, ec))) return !InsideDisc(nativePath, discFolder).empty();
  // A file that is not there is judged by the nearest folder above it that is, its name taken
  // without "." and "..".
  for (fs::path above = fs::path(nativePath).lexically_normal().parent_path(); !above.empty();
       above = above.parent_path()) {
    if (fs::exists(fs::symlink_status(above, ec))) return !InsideDisc(above.string(), discFolder).empty();
    if (above == above.parent_path()) break;
  }
  return false;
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
    return OnlyInsideDisc(TLaunchTarget{NativePath(url, discFolder, discFolder), discFolder}, discFolder);

  const std::vector<std::string> spellings = LinkSpellings(url);
  if (!pageFolder.empty()) {
    for (const std::string& name : spellings) {
      const TLaunchTarget beside = RuleTarget(pageFolder, name, discFolder);
      if (Exists(beside.File)) return OnlyInsideDisc(beside, discFolder);
    }
  }
  for (const std::string& name : spellings) {
    const TLaunchTarget target = RuleTarget(discFolder, name, discFolder);
    if (Exists(target.File)) return OnlyInsideDisc(target, discFolder);
  }
  // Nothing of that name: a "www." path is a web address, as on a button.
  if (ascii::StartsWithNoCase(url, "www.") && url.size() > 4) return TLaunchTarget{"http://" + url, discFolder};
  // Otherwise the opener is given the file the disc's rule names, and says so.
  return OnlyInsideDisc(RuleTarget(discFolder, url, discFolder), discFolder);
}
