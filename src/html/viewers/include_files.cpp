#include "html/viewers/include_files.h"

#include <algorithm>
#include <exception>

#include "platform/disc_files.h"
#include "platform/streams.h"

TIncludeFiles::TIncludeFiles(std::string pageFile, std::string folder, std::string root)
    : FFolder(std::move(folder)), FRoot(std::move(root)) {
  FPageFile = InsideDisc(pageFile, FRoot);
}

const std::string* TIncludeFiles::Text(const std::string& file) {
  auto found = FTexts.find(file);
  if (found == FTexts.end()) {
    std::string text;
    try {
      const std::vector<uint8_t> bytes = ReadDiscFile(file, FRoot, file, kMaxIncludeFileBytes);
      text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception&) {
      text.clear();  // unreadable, outside the disc or too large: as if missing
    }
    found = FTexts.emplace(file, std::move(text)).first;
  }
  return &found->second;
}

std::string TIncludeFiles::Include(const std::string& command, const std::vector<std::string>& params,
                                   std::optional<size_t> unreadIncluded) {
  if (command != "include" || FFolder.empty() || FIncludes >= kMaxIncludes) return {};
  // Includes whose text has been read to its end are no longer open: a directive after a file's
  // text leaves less include text unread than there was after the file (at least its own bytes
  // less), or stands in the page's own text.
  if (!unreadIncluded) FOpen.clear();
  else
    while (!FOpen.empty() && FOpen.back().UnreadAfter > *unreadIncluded) FOpen.pop_back();
  for (const std::string& p : params) {
    const size_t eq = p.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = p.substr(0, eq);
    if (name != "FILE" && name != "file" && name != "VIRTUAL" && name != "virtual") continue;
    std::string relative = p.substr(eq + 1);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (relative.empty() || relative[0] == '/' || relative.find("://") != std::string::npos) return {};
    const std::string file = InsideDisc(FFolder + "/" + relative, FRoot);
    if (file.empty() || file == FPageFile) return {};
    for (const TOpenInclude& open : FOpen)
      if (open.File == file) return {};
    const std::string* text = Text(file);
    if (text->empty() || text->size() > kMaxIncludedBytes - FIncludedBytes) return {};
    FIncludedBytes += text->size();
    ++FIncludes;
    FOpen.push_back({file, unreadIncluded.value_or(0)});
    return *text;
  }
  return {};
}
