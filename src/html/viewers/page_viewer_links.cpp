// The page viewer's links: following a clicked link when the owner leaves it, anchors, the
// visited-link list, the back/forward history and META refresh.
#include <algorithm>
#include <unordered_map>

#include "html/layout/font_runs.h"
#include "html/layout/section_list.h"
#include "html/reading/url_helpers.h"
#include "html/viewers/link_names.h"
#include "html/viewers/meta_refresh.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "platform/ascii.h"

bool TPageViewer::PositionTo(const std::string& destination) {
  std::string name = destination;
  if (!name.empty() && name[0] == '#') name.erase(0, 1);
  if (name.empty()) return false;
  TIDObject* anchor = FDocument->IDNameList.Find(ascii::ToUpper(name));
  if (!anchor) return false;
  SetPosition(anchor->YPosition());
  AddVisitedLink(FCurrentFile + "#" + name);
  return true;
}

std::string TPageViewer::HTMLExpandFilename(const std::string& name) const {
  return ExpandLinkName(AddressUnderBase(name, FBase), FolderOf(FCurrentFile), RootFolder, FServerRoot);
}

// Left to the viewer: a "#name" scrolls this page; another HTML file is loaded in its place (with
// its "#name"); the same file scrolls to the name; a picture file is shown as a page of its own.
// Anything else is the owner's to open.
void TPageViewer::UrlAction() {
  const int position = FPosition;
  const std::string url = FHoverURL;
  if (!url.empty() && url[0] == '#') {
    if (PositionTo(url)) BumpHistory(FCurrentFile, FTitle, FLoadedType, position);
    return;
  }
  const TLinkParts parts = SplitLink(url);
  const std::string file = HTMLExpandFilename(parts.File);
  const std::string extension = LinkExtension(file);
  if (IsLinkAddress(file)) return;
  if (extension != ".HTM" && extension != ".HTML") {
    // A missing picture or page raises its error (shown by the application); this page stays.
    if (IsPictureFileName(file)) LoadImageFile(file);
    return;
  }
  if (file != FCurrentFile) {
    LoadFromFile(file + parts.Destination);
    AddVisitedLink(file + parts.Destination);
  } else if (PositionTo(parts.Destination)) {
    BumpHistory(FCurrentFile, FTitle, ThtmlFileType::HTMLType, position);
  }
}

void TPageViewer::SetVisitedMaxCount(int count) {
  FVisited.SetMaxCount(count);
  if (FVisited.MaxCount() == 0) {
    CheckVisitedLinks();
    Invalidate();
  }
}

void TPageViewer::AddVisitedLink(const std::string& name) {
  if (HostFrame || !FVisited.Add(name)) return;
  CheckVisitedLinks();
}

void TPageViewer::CheckVisitedLinks(const TVisitedList* list) {
  if (!list) list = &FVisited;
  const bool listOn = list->MaxCount() > 0 && !list->Items().empty();
  // Expanding a name can read folders (names are matched ignoring case), so each distinct
  // address is expanded once, and not at all while the list is empty.
  std::unordered_map<std::string, bool> visitedByUrl;
  bool changed = false;
  for (TFontObj* link : FDocument->LinkList) {
    bool visited = false;
    if (listOn) {
      const std::string& url = link->Url.Url;
      auto [known, added] = visitedByUrl.try_emplace(url, false);
      if (added) known->second = list->Contains(!url.empty() && url[0] == '#' ? FCurrentFile + url : HTMLExpandFilename(url));
      visited = known->second;
    }
    if (visited == link->Visited) continue;
    link->SetVisited(visited);
    changed = true;
  }
  if (changed) Invalidate();
}

void TPageViewer::SetHistoryMaxCount(int count) {
  if (count < 0) return;
  if (count < FHistoryMaxCount) ClearHistory();
  FHistoryMaxCount = count;
}

// After a new page or a jump inside this one: the entry on show takes the old page and position,
// the forward entries go, and the page now shown becomes entry 0.
void TPageViewer::BumpHistory(const std::string& oldName, const std::string& oldTitle, ThtmlFileType oldType,
                              int oldPosition) {
  if (FHistoryMaxCount < 1 || FCurrentFile.empty() ||
      (oldName == FCurrentFile && oldType == FLoadedType && oldPosition == FPosition))
    return;
  if (!FHistory.empty() && !oldName.empty()) {
    FHistory[static_cast<size_t>(FHistoryCurrent)] = {oldName, oldTitle, oldPosition, oldType};
    FHistory.erase(FHistory.begin(), FHistory.begin() + FHistoryCurrent);
  }
  FHistoryCurrent = 0;
  FHistory.insert(FHistory.begin(), THistoryEntry{FCurrentFile, FTitle, FPosition, FLoadedType});
  if (static_cast<int>(FHistory.size()) > FHistoryMaxCount) FHistory.resize(static_cast<size_t>(FHistoryMaxCount));
  if (OnHistoryChange) OnHistoryChange(this);
}

void TPageViewer::SetHistoryIndex(int i) {
  if (FBusy || i == FHistoryCurrent || i < 0 || i >= HistoryCount()) return;
  if (!FCurrentFile.empty())
    FHistory[static_cast<size_t>(FHistoryCurrent)] = {FCurrentFile, FTitle, FPosition, FLoadedType};
  const THistoryEntry entry = FHistory[static_cast<size_t>(i)];
  if (entry.Name != FCurrentFile || entry.Type != FLoadedType) {
    try {
      LoadFile(entry.Name, entry.Type);  // stepping through the history adds no entry
    } catch (const std::exception&) {
      // A file that has gone: the page shown stays, and so does the history's step; one that was
      // read but is malformed is shown as far as it was read, and the step is taken.
      if (FCurrentFile != entry.Name) throw;
      FHistoryCurrent = i;
      if (OnHistoryChange) OnHistoryChange(this);
      throw;
    }
  }
  SetPosition(entry.Position);
  FHistoryCurrent = i;
  if (OnHistoryChange) OnHistoryChange(this);
}

void TPageViewer::ClearHistory() {
  const bool had = !FHistory.empty();
  FHistory.clear();
  FHistoryCurrent = 0;
  if (had && OnHistoryChange) OnHistoryChange(this);
}

// Only "refresh" (ReadMetaRefresh) is acted on here.
void TPageViewer::HandleMeta(const std::string& httpEquiv, const std::string& name, const std::string& content) {
  if (OnMeta) OnMeta(this, httpEquiv, name, content);
  if (!OnMetaRefresh || !ascii::EqualsNoCase(httpEquiv, "refresh")) return;
  const std::optional<TMetaRefresh> refresh = ReadMetaRefresh(content);
  if (!refresh) return;
  FRefreshURL = refresh->Url;
  FRefreshSeconds = refresh->Seconds;
}

void TPageViewer::FireMetaRefresh() {
  if (FRefreshSeconds > 0 && OnMetaRefresh) OnMetaRefresh(this, FRefreshSeconds, FRefreshURL);
  FRefreshSeconds = 0;
}
