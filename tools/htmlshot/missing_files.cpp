#include "tools/htmlshot/missing_files.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "html/reading/url_helpers.h"
#include "html/viewers/link_names.h"
#include "html/viewers/page_folder.h"
#include "platform/disc_files.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "tools/skintool/near_miss.h"

namespace {

const char* KindName(TFetchKind kind) {
  switch (kind) {
    case TFetchKind::Picture: return "picture";
    case TFetchKind::StyleSheet: return "style sheet";
    case TFetchKind::Frame: return "frame";
  }
  return "file";
}

// A path as the user can find it: from the current folder when it lies below it.
std::string Shown(const std::string& native, const std::string& from) {
  const std::filesystem::path relative = std::filesystem::path(native).lexically_normal().lexically_relative(from);
  const std::string text = relative.generic_string();
  return text.empty() || text.rfind("..", 0) == 0 ? native : text;
}

// Where each line of a page starts, read once per page.
using TLineStarts = std::vector<size_t>;

// The line of the page a source position lies on; 0 when not known.
int LineOf(const std::string& page, int32_t sourcePos, std::map<std::string, TLineStarts>& pages) {
  if (sourcePos < 0) return 0;
  auto [it, added] = pages.try_emplace(page);
  if (added) {
    try {
      const std::vector<uint8_t> bytes = ReadFileBytes(page, page, kMaxPageFileBytes);
      it->second.push_back(0);
      for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') it->second.push_back(i + 1);
    } catch (const std::exception&) {
      return 0;
    }
  }
  const TLineStarts& starts = it->second;
  if (starts.empty()) return 0;
  return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), static_cast<size_t>(sourcePos)) - starts.begin());
}

// Near-miss names are looked for for this many missing names of a run; the rest are only
// reported (a page of thousands of missing pictures would compare each with its whole folder).
constexpr int kMaxNearMissSearches = 200;

bool Exists(const std::string& native) { return FileExists(native) || IsDirectory(native); }

// Why the file the page names could not be had, and a near-miss name for a missing one.
std::string Why(const TFetchFailure& failure, const std::string& folder, const std::string& root, TFolderNames& names,
                int& searchesLeft) {
  const bool frame = failure.Kind == TFetchKind::Frame;  // named by its file
  const std::string written = frame ? Shown(failure.Name, folder) : SplitLink(failure.Name).File;
  const std::string native = frame ? failure.Name : NativePath(HTMLToDos(written), folder, root, &names.Listings());
  if (IsSymbolicLinkLoop(native)) return "is a symbolic link that leads round in a loop";
  if (Exists(native)) {
    if (InsideDisc(native, root).empty()) return "lies outside the disc folder (" + root + "): it is not read";
    return "could not be read";
  }
  if (searchesLeft <= 0) return "does not exist";
  --searchesLeft;
  const std::string meant = NearMissPath(written, folder, root, names);
  return "does not exist" + (meant.empty() ? std::string() : "; did you mean " + meant + "?");
}

}  // namespace

TFetchFailureHandler TMissingFiles::Recorder() {
  return [this](const TFetchFailure& failure) {
    if (failure.Name.empty() || IsFullURL(failure.Name)) return;  // nothing is fetched from the network
    if (FSeen.insert({failure.Page, failure.Kind, failure.Name}).second) FFailures.push_back(failure);
  };
}

void TMissingFiles::Report(std::ostream& err) const {
  if (FFailures.empty()) return;
  TFolderNames names;
  std::map<std::string, TLineStarts> pages;
  int searchesLeft = kMaxNearMissSearches;
  const std::string current = CurrentDirectory();
  for (const TFetchFailure& f : FFailures) {
    const std::string page = FullPathOf(f.Page);
    const std::string folder = FolderOf(page);
    const int line = LineOf(page, f.SourcePos, pages);
    const std::string name = f.Kind == TFetchKind::Frame ? Shown(f.Name, folder) : f.Name;
    err << "htmlshot: warning: " << Shown(page, current) << ": "
        << (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) << KindName(f.Kind) << " " << name
        << " " << Why(f, folder, FRoot.empty() ? folder : FullPathOf(FRoot), names, searchesLeft) << "\n";
  }
}
