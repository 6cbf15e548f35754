/*
 * Walks the pages of a disc breadth first and turns each doubtful reference into a warning. Follow
 * seeds the queue with the start pages; CheckPage reads one and passes its distinct references to
 * CheckReference, which resolves them, warns, and queues the pages found. FSeen stops a page from
 * being queued twice, and kMostPages bounds the walk. Findings are handed over once the queue has
 * been worked through.
 */
#include "tools/skintool/page_check.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <tuple>

#include "html/building/page_references.h"
#include "html/reading/url_helpers.h"
#include "html/viewers/link_names.h"
#include "html/viewers/page_folder.h"
#include "launcher/launch_targets.h"
#include "platform/ascii.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/shell.h"
#include "platform/streams.h"
#include "tools/skintool/near_miss.h"

namespace {

constexpr size_t kMostPageBytes = 16u << 20;  // larger files are not pages an author wrote
constexpr size_t kMostPages = 2000;           // a disc of more pages is checked this far

bool Exists(const std::string& native) { return FileExists(native) || IsDirectory(native); }

// The path as written joined to its folder without looking for another letter case.
std::string Literal(const std::string& written, const std::string& folder, const std::string& root) {
  // A leading slash or backslash means the disc's root, as in NearMissPath. The doubled slash this
  // leaves in the joined path is harmless on Linux.
  const bool fromRoot = !written.empty() && (written[0] == '/' || written[0] == '\\');
  std::string path = (fromRoot ? root : folder) + "/" + written;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool IsPageName(const std::string& native) {
  const std::string e = LinkExtension(native);
  return e == ".HTM" || e == ".HTML" || e == ".SHTM" || e == ".SHTML";
}

class PageChecker {
 public:
  explicit PageChecker(std::string disc) : FDisc(std::move(disc)) {}

  void Follow(const std::vector<TStartPage>& starts) {
    for (const TStartPage& start : starts) Queue(start.Native);
    while (!FQueue.empty() && FPagesRead < kMostPages) {
      const std::string page = FQueue.front();
      FQueue.pop_front();
      // Counts each file taken from the queue, including those CheckPage passes over.
      ++FPagesRead;
      CheckPage(page);
    }
  }

  // Moves the list out, so it is meant to be called once, after Follow.
  std::vector<TFinding> Findings() { return std::move(FFindings); }

 private:
  void Queue(const std::string& native) {
    std::error_code ec;
    // The canonical path is the key, so a page reached through a symbolic link or by way of .. is
    // queued once, and pages that link to each other do not keep the walk going. The path itself
    // is queued as it came.
    const std::string key = std::filesystem::weakly_canonical(native, ec).string();
    if (!ec && FSeen.insert(key).second) FQueue.push_back(native);
  }

  std::string Shown(const std::string& native) const {
    std::error_code ec;
    // Works on the text of the paths alone: with the disc /d, /d/a/../b.htm is shown as b.htm.
    // When no relative form exists the native path is shown whole.
    const std::filesystem::path relative = std::filesystem::path(native).lexically_normal().lexically_relative(FDisc);
    return relative.empty() || ec ? native : relative.generic_string();
  }

  void Warn(const std::string& page, int line, const std::string& text) {
    FFindings.push_back({TSeverity::Warning, "line " + std::to_string(line), text, Shown(page)});
  }

  void CheckPage(const std::string& page) {
    if (!IsRegularFile(page) || IsTextFileName(page) || IsPictureFileName(page)) return;
    std::string text;
    try {
      const std::vector<uint8_t> bytes = ReadFileBytes(page, Shown(page), kMostPageBytes);
      text.assign(bytes.begin(), bytes.end());
    } catch (const std::exception& e) {
      Warn(page, 1, std::string("cannot be read: ") + e.what());
      return;
    }
    const std::string folder = NativeFolderOf(page);
    std::set<std::tuple<TPageReferenceKind, std::string>> told;
    for (const TPageReference& r : PageReferences(text, DEFAULT_CHARSET, 0)) {
      // A reference repeated with the same kind and name is reported once, at its first place; the
      // same name used as another kind is checked again.
      if (!told.insert({r.Kind, r.Name}).second) continue;
      const int line = 1 + static_cast<int>(std::count(text.begin(),
                                                       text.begin() + std::clamp<int32_t>(r.SourcePos, 0,
                                                                                          static_cast<int32_t>(text.size())),
                                                       '\n'));
      CheckReference(page, folder, line, r);
    }
  }

  void CheckReference(const std::string& page, const std::string& folder, int line, const TPageReference& r) {
    const std::string what = std::string(PageReferenceKindName(r.Kind)) + " " + r.Name;
    if (IsAddress(r.Name) || r.Name[0] == '#') return;  // addresses, and places in the page itself
    const TLinkParts parts = SplitLink(r.Name);
    if (parts.File.empty()) return;
    const std::string written = HTMLToDos(parts.File);
    std::string found;
    if (r.Kind == TPageReferenceKind::Link) {
      // Links are resolved by LinkTarget, which also decides whether they leave the disc; the
      // other kinds go through NativePath and need their own test for that below.
      const std::optional<TLaunchTarget> target = LinkTarget(FDisc, r.Name, folder);
      if (!target) {
        Warn(page, line, what + " leads out of the disc folder: the menu never opens it");
        return;
      }
      if (IsAddress(target->File)) return;
      found = target->File;
    } else {
      found = NativePath(written, folder, FDisc);
      if (Exists(found) && !LiesInsideDisc(found, FDisc)) {
        Warn(page, line, what + " lies outside the disc folder (" + found + "): the menu does not read it");
        return;
      }
    }
    // Tested before existence, so that a loop gets its own message and not a suggestion for a
    // missing file.
    if (IsSymbolicLinkLoop(found)) {
      Warn(page, line, what + " is a symbolic link that leads round in a loop");
      return;
    }
    if (!Exists(found)) {
      std::string meant = NearMissPath(parts.File, folder, FDisc);
      // A link is also tried from the disc's root when its own folder offers nothing close.
      if (meant.empty() && r.Kind == TPageReferenceKind::Link) meant = NearMissPath(parts.File, FDisc, FDisc);
      Warn(page, line, what + " does not exist" + (meant.empty() ? "" : "; did you mean " + meant + "?"));
      return;
    }
    // The file was found, so if neither exact spelling exists only the letter case can differ:
    // Logo.gif written for logo.gif warns here.
    if (!Exists(Literal(written, folder, FDisc)) && !Exists(Literal(written, FDisc, FDisc)))
      Warn(page, line, what + " differs in letter case from " + Shown(found) +
                           ": the menu finds it, a browser or another program on Linux does not");
    // A frame's file is followed whatever its extension, a link only when it has a page's
    // extension; other kinds are checked but not read.
    const bool isPage = r.Kind == TPageReferenceKind::Frame || (r.Kind == TPageReferenceKind::Link && IsPageName(found));
    if (isPage && IsRegularFile(found)) Queue(found);
  }

  std::string FDisc;
  std::deque<std::string> FQueue;
  std::set<std::string> FSeen;
  size_t FPagesRead = 0;
  std::vector<TFinding> FFindings;
};

}  // namespace

std::vector<TFinding> CheckPages(const std::string& discFolder, const std::vector<TStartPage>& starts) {
  PageChecker checker(discFolder);
  checker.Follow(starts);
  return checker.Findings();
}
