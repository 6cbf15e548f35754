#pragma once
// Include directives («<!--#include file="x"-->», or virtual=) answered from files, for an owner
// that wants them (htmlshot; the start menu's panes set no include handler, so there an include
// is an ordinary comment). A disc's pages are input from outside, so the work is bounded:
// - only regular files inside the disc's root folder are read (platform/disc_files.h);
// - at most kMaxIncludeFileBytes of a file (a larger one is refused unread), each file read once
//   per page, at most kMaxIncludedBytes and kMaxIncludes in all per page;
// - a file that is still being read (the page itself, or an include that includes itself
//   directly or through others) is not included again.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TIncludeFiles {
 public:
  static constexpr size_t kMaxIncludeFileBytes = size_t{1} << 20;
  static constexpr size_t kMaxIncludedBytes = size_t{4} << 20;
  static constexpr int kMaxIncludes = 256;

  // pageFile: the native path of the page (empty for text without a file); folder: where
  // relative names start; root: the disc's root folder.
  TIncludeFiles(std::string pageFile, std::string folder, std::string root);

  // The text to read in place of a directive; empty when there is none. unreadIncluded is the
  // scanner's count of include text still unread after the directive (none in the page's text).
  std::string Include(const std::string& command, const std::vector<std::string>& params,
                      std::optional<size_t> unreadIncluded);

 private:
  struct TOpenInclude {
    std::string File;
    size_t UnreadAfter;  // the include text unread after this file's text when it was included
  };
  const std::string* Text(const std::string& file);

  std::string FPageFile, FFolder, FRoot;
  std::vector<TOpenInclude> FOpen;
  std::map<std::string, std::string> FTexts;  // each file read once, by its resolved path
  size_t FIncludedBytes = 0;
  int FIncludes = 0;
};
