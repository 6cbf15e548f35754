// Frame navigation: a clicked link offered to the owner and then followed into its target frame,
// loads into one frame, META refresh, the visited links and the histories of the frames and of
// the whole pane.
#include <algorithm>

#include "html/viewers/frame_set.h"
#include "html/viewers/frame_viewer.h"
#include "html/viewers/link_names.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "html/reading/url_helpers.h"
#include "platform/ascii.h"
#include "platform/disc_files.h"
#include "platform/files.h"
#include "platform/post_call.h"
#include "platform/timer.h"

// ---------------------------------------------------------------------------------------------
// Link clicks

// The link's own target, else the page's BASE TARGET, else the nearest frame set's.
std::string TFrameViewer::ActiveTarget(TPageViewer* viewer) const {
  if (!viewer->HotSpotTarget().empty()) return viewer->HotSpotTarget();
  if (!viewer->BaseTarget().empty()) return viewer->BaseTarget();
  if (TfvFrame* frame = FrameOf(viewer))
    for (TSubFrameSet* set = frame->EnclosingSet; set; set = set->EnclosingSet)
      if (!set->FBaseTargetName.empty()) return set->FBaseTargetName;
  return {};
}

// A click during a load counts as handled but is dropped, because the load may be replacing the
// very frames it refers to.
void TFrameViewer::HotSpotClick(TPageViewer* viewer, const std::string& url, bool& handled) {
  handled = true;
  if (FProcessing) return;
  FreeRetired();
  FLastURL = url;
  FLastTarget = ActiveTarget(viewer);
  FLinkPageFile = viewer->CurrentFile();
  bool ownerHandled = false;
  if (OnHotSpotTargetClick) OnHotSpotTargetClick(this, FLastTarget, FLastURL, ownerHandled);
  if (ownerHandled) return;

  const TLinkParts parts = SplitLink(url);
  // A link without a file part leaves name empty; frLoadFromFile reads that as the frame's current
  // file, and the top branch below as FTopFile.
  const std::string name = parts.File.empty() ? std::string() : viewer->HTMLExpandFilename(parts.File);
  TfvFrame* into = nullptr;
  bool top = false;
  const std::string& target = FLastTarget;
  // The map is searched with the upper-cased target, so its keys have to be upper case. A frame
  // whose name is "_top" or "_parent" wins over the reserved meaning, but "_self" is tested before
  // the map.
  const auto named = FTopSet->FNamedFrames.find(ascii::ToUpper(target));
  if (target.empty() || ascii::EqualsNoCase(target, "_self")) {
    into = FrameOf(viewer);
  } else if (named != FTopSet->FNamedFrames.end()) {
    into = named->second;
  } else if (ascii::EqualsNoCase(target, "_top")) {
    top = true;
  } else if (ascii::EqualsNoCase(target, "_parent")) {
    // The frame holding the frame set of the clicked frame, or the whole pane.
    TfvFrame* frame = FrameOf(viewer);
    // The cast gives null when the set's owner is not a frame, which is the case of the outermost
    // set; the link then replaces the whole pane.
    into = frame && frame->EnclosingSet ? dynamic_cast<TfvFrame*>(frame->EnclosingSet->Owner()) : nullptr;
    top = into == nullptr;
  } else {
    // Neither a reserved name handled above nor a known frame: the owner is asked for a window,
    // and the link counts as visited only if there is a handler to ask.
    if (OnBlankWindowRequest) {
      AddVisitedLink(name + parts.Query + parts.Destination);
      CheckVisitedLinks();
      OnBlankWindowRequest(this, FLastTarget, url);
    }
    return;
  }
  if (IsLinkAddress(name)) return;  // a web or mail address is the owner's to open

  // Taken only after the owner's events, so a handler can still call navigation methods that
  // refuse to run while FProcessing is set.
  const TBusyScope busy(FProcessing);
  // With one page in the pane, a different file is loaded as a new top page. A link within the
  // same file stays with the frame, so that the jump goes into the frame's own history.
  if (into && GetCurViewerCount() == 1 && !name.empty() && !ascii::EqualsNoCase(name, FTopSet->FTopFile)) {
    into = nullptr;
    top = true;
  }
  try {
    if (into) into->frLoadFromFile(name, parts.Destination, TfvFrame::TReload::No, TfvFrame::THistoryEntry::Add);
    else if (top) LoadFromFileInternal((name.empty() ? FTopSet->FTopFile : name) + parts.Destination);
    // Both loads are given the name without its query, so the full form of the link is recorded
    // separately.
    if (!parts.Query.empty()) AddVisitedLink(name + parts.Query + parts.Destination);
  } catch (const std::exception&) {
    // A page that cannot be shown: the frame keeps what it showed, and the error goes on to
    // the one who clicked (the application shows it).
    CheckVisitedLinks();
    throw;
  }
  CheckVisitedLinks();
}

// False covers a busy pane, a click the owner handled, a web or mail address and a failed load.
// True needs a load without an error, after which the pane shows the file or the target has a
// viewer.
bool TFrameViewer::HotSpotTargetClick(const std::string& target, const std::string& url) {
  if (FProcessing) return false;
  bool handled = false;
  const TPageViewer* active = GetActiveViewer();
  FLinkPageFile = active ? active->CurrentFile() : std::string();
  if (OnHotSpotTargetClick) OnHotSpotTargetClick(this, target, url, handled);
  if (handled) return false;
  const TLinkParts parts = SplitLink(url);
  const std::string name = HTMLExpandFilename(parts.File);
  if (name.empty() || IsLinkAddress(name)) return false;
  try {
    LoadTargetFromFile(target, name + parts.Destination);
  } catch (const std::exception&) {
    return false;  // the pane keeps its page
  }
  // A target frame that ended on the "Can't load" page did not load it.
  if (TPageViewer* viewer = ViewerFromTarget(target))
    if (TfvFrame* frame = FrameOf(viewer); frame && frame->ShowsErrorPage()) return false;
  return ascii::EqualsNoCase(CurrentFile(), name) || ViewerFromTarget(target);
}

// ---------------------------------------------------------------------------------------------
// Loading into one frame

void TfvFrame::frLoadFromFile(const std::string& name, const std::string& destination, TReload reload,
                              THistoryEntry history) {
  // Three cases: another file replaces the content; the same file in a page viewer is reloaded or
  // only scrolled to the destination; the same file holding a frame set has its inner frames put
  // back.
  TFrameViewer& viewer = *MasterSet->FMasterViewer;
  // A timer left running could later load the old page's refresh file over the new content.
  StopRefresh();
  viewer.ForgetPeekedFile();
  const std::string src = name.empty() ? FCurrentSrc : name;
  const std::string oldSrc = FCurrentSrc;
  const bool different = !ascii::EqualsNoCase(src, FCurrentSrc);
  // Read before any load, since loading replaces or moves the viewer; frBumpHistory stores it in
  // the entry being left.
  const int oldPosition = FPageViewer ? FPageViewer->Position() : 0;
  try {
    if (different) {
      // Both tests come before anything is freed, so a file refused here leaves the frame's
      // content untouched.
      if (!FileExists(src) || InsideDisc(src, DiscRoot()).empty()) throw EfvLoadError("Can't locate file: " + src);
      const bool frameSet = viewer.IsFrameFile(src);
      // The existing viewer can be reused only when a plain page follows a plain page; a frame set
      // on either side means building the content anew.
      if (FNestedSet || frameSet || !FPageViewer) {
        FreeContent();
        FCurrentSrc = src;
        LoadContent(src, destination);
        PlaceContent();
      } else {
        LoadPage(src + destination);
        FShowsErrorPage = false;
        FCurrentSrc = src;
      }
      viewer.AddVisitedLink(src + destination);
      if (history == THistoryEntry::Add) {
        // The only page in the pane is also its top page, so FTopFile has to follow it:
        // RefreshTimerTimer compares against that name.
        if (viewer.GetCurViewerCount() == 1 && FPageViewer) {
          MasterSet->SetTopPage(src, FPageViewer->DocumentTitle(), FPageViewer->BaseTarget());
        }
        frBumpHistory(src, FPageViewer ? FPageViewer->Position() : 0, oldPosition);
      }
    } else if (FPageViewer) {
      if (reload == TReload::Yes) {
        FPageViewer->LoadFromFile(src);
        FPageViewer->SetPosition(oldPosition);
      } else if (FPageViewer->PositionTo(destination) && history == THistoryEntry::Add &&
                 FPageViewer->Position() != oldPosition) {
        frBumpHistory(src, FPageViewer->Position(), oldPosition);
      }
      viewer.AddVisitedLink(src + destination);
    } else if (FNestedSet) {
      // Asking again for the frame set already shown resets it: inner frames that have moved on
      // return to the file named in their tag, without history entries.
      std::vector<TfvFrame*> frames;
      FNestedSet->AddFrames(frames);
      for (TfvFrame* frame : frames)
        if (!ascii::EqualsNoCase(frame->FCurrentSrc, frame->FTagSrc))
          frame->frLoadFromFile(frame->FTagSrc, "", TReload::No, THistoryEntry::Skip);
    }
  } catch (...) {
    // FCurrentSrc may already name the new file, as it is set before LoadContent runs.
    FCurrentSrc = oldSrc;
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// Frame history

void TfvFrame::frBumpHistory(const std::string& newName, int newPosition, int oldPosition) {
  // FHistory runs from newest to oldest, and FHistoryIndex marks the entry shown. With entries A,
  // B, C and index 1 (one step back, at B), loading D first drops A and then inserts D, giving D,
  // B, C with index 0.
  TFrameViewer& viewer = *MasterSet->FMasterViewer;
  // The position goes in before the forward entries are cleared, since clearing shifts the entries
  // and resets the index. A frame's first page finds an empty history and skips this.
  if (static_cast<size_t>(FHistoryIndex) < FHistory.size())
    FHistory[static_cast<size_t>(FHistoryIndex)].Position = oldPosition;
  // A new step in one frame ends the forward path of them all; otherwise GoFwd could still step
  // another frame into a branch that was left.
  for (TfvFrame* frame : MasterSet->AllFrames()) frame->ClearForwardHistory();
  // The sequence numbers come from the viewer, not the frame, so that GoBack and GoFwd can compare
  // entries of different frames. They have to increase.
  FHistory.insert(FHistory.begin(), TPositionObj{newName, newPosition, viewer.NextSequenceNumber()});
  FHistoryIndex = 0;
  viewer.HistoryChanged();
}

void TfvFrame::ClearForwardHistory() {
  if (FHistoryIndex <= 0) return;
  FHistory.erase(FHistory.begin(), FHistory.begin() + FHistoryIndex);
  FHistoryIndex = 0;
}

void TfvFrame::frSetHistoryIndex(int i) {
  if (i < 0 || i >= static_cast<int>(FHistory.size()) || i == FHistoryIndex) return;
  StopRefresh();
  // Saved before the content is replaced, so that a step in the other direction returns to the
  // same place.
  if (FPageViewer) FHistory[static_cast<size_t>(FHistoryIndex)].Position = FPageViewer->Position();
  const TPositionObj entry = FHistory[static_cast<size_t>(i)];
  // Entries for the same file differ only in position, so the page stays loaded and is just
  // scrolled.
  if (!ascii::EqualsNoCase(entry.Src, FCurrentSrc) || !FPageViewer) {
    FreeContent();
    FCurrentSrc = entry.Src;
    LoadContent(entry.Src, "");
    PlaceContent();
  }
  if (FPageViewer) FPageViewer->SetPosition(entry.Position);
  FHistoryIndex = i;
  MasterSet->FMasterViewer->HistoryChanged();
}

// The frame that changed last steps back; without one, the whole pane's history.
void TFrameViewer::GoBack() {
  if (FProcessing) return;
  FreeRetired();
  TfvFrame* best = nullptr;
  for (TfvFrame* frame : FTopSet->AllFrames()) {
    // A frame already at its oldest entry has nowhere to go back to.
    if (frame->FHistoryIndex + 1 >= static_cast<int>(frame->FHistory.size())) continue;
    // The highest number among the current entries marks the latest step. With frame 1 holding 5,
    // 1 and frame 2 holding 7, 2, both at index 0, the first call moves frame 2 (7 beats 5) and
    // the second moves frame 1.
    if (!best || frame->FHistory[static_cast<size_t>(frame->FHistoryIndex)].Seq >
                     best->FHistory[static_cast<size_t>(best->FHistoryIndex)].Seq)
      best = frame;
  }
  const TBusyScope busy(FProcessing);
  if (best) best->frSetHistoryIndex(best->FHistoryIndex + 1);
  else if (FTopHistoryIndex + 1 < TopHistoryCount()) SetTopHistoryIndex(FTopHistoryIndex + 1);
  CheckVisitedLinks();
}

// The mirror of GoBack: it compares the entries just ahead of each frame and takes the lowest
// number, which was the earliest step. After both frames of that example went back, 5 is redone
// before 7. Only when no frame can go forward does the pane's history move.
void TFrameViewer::GoFwd() {
  if (FProcessing) return;
  FreeRetired();
  TfvFrame* best = nullptr;
  for (TfvFrame* frame : FTopSet->AllFrames()) {
    if (frame->FHistoryIndex <= 0) continue;
    if (!best || frame->FHistory[static_cast<size_t>(frame->FHistoryIndex) - 1].Seq <
                     best->FHistory[static_cast<size_t>(best->FHistoryIndex) - 1].Seq)
      best = frame;
  }
  const TBusyScope busy(FProcessing);
  if (best) best->frSetHistoryIndex(best->FHistoryIndex - 1);
  else if (FTopHistoryIndex > 0) SetTopHistoryIndex(FTopHistoryIndex - 1);
  CheckVisitedLinks();
}

// Tests the same conditions under which GoBack finds a step, for the pane and for each frame; the
// two have to change together.
bool TFrameViewer::BackButtonEnabled() const {
  if (FTopHistoryIndex + 1 < TopHistoryCount()) return true;
  for (TfvFrame* frame : FTopSet->AllFrames())
    if (frame->FHistoryIndex + 1 < static_cast<int>(frame->FHistory.size())) return true;
  return false;
}

bool TFrameViewer::FwdButtonEnabled() const {
  if (FTopHistoryIndex > 0) return true;
  for (TfvFrame* frame : FTopSet->AllFrames())
    if (frame->FHistoryIndex > 0) return true;
  return false;
}

void TFrameViewer::HistoryChanged() {
  if (OnHistoryChange) OnHistoryChange(this);
}

// ---------------------------------------------------------------------------------------------
// The whole pane's history: the files shown at the top, with title and single-page position.

void TFrameViewer::SetHistoryMaxCount(int count) {
  // The histories are cleared first, so no list longer than the new limit remains. A count of 0
  // turns the pane's history off, since BumpTopHistory then returns at once.
  if (count < 0) return;
  ClearHistory();
  FHistoryMaxCount = count;
  for (TPageViewer* viewer : FTopSet->FPageViewers) viewer->SetHistoryMaxCount(count);
}

// Expects FTopSet to name the new page already, with the page being left passed in. With C, B, A
// and index 1, opening D rewrites B's entry with its last title and position, erases C and puts D
// in front: D, B, A. A limit of 2 then drops A, the oldest.
void TFrameViewer::BumpTopHistory(const std::string& oldFile, const std::string& oldTitle, int oldPosition) {
  if (FHistoryMaxCount < 1 || FTopSet->FTopFile.empty()) return;
  if (!FTopHistory.empty()) {
    FTopHistory[static_cast<size_t>(FTopHistoryIndex)] = {oldFile, oldTitle, oldPosition};
    FTopHistory.erase(FTopHistory.begin(), FTopHistory.begin() + FTopHistoryIndex);
  } else if (!oldFile.empty()) {
    FTopHistory.push_back({oldFile, oldTitle, oldPosition});
  }
  FTopHistory.insert(FTopHistory.begin(), TTopEntry{FTopSet->FTopFile, FTopSet->FTopTitle, 0});
  FTopHistoryIndex = 0;
  if (static_cast<int>(FTopHistory.size()) > FHistoryMaxCount) FTopHistory.resize(static_cast<size_t>(FHistoryMaxCount));
  HistoryChanged();
}

void TFrameViewer::SetTopHistoryIndex(int i) {
  if (i < 0 || i >= TopHistoryCount() || i == FTopHistoryIndex) return;
  TTopEntry& current = FTopHistory[static_cast<size_t>(FTopHistoryIndex)];
  current.Title = FTopSet->FTopTitle;
  current.Position = SingleViewerPosition();
  // A copy, because the load may rebuild FTopHistory and leave a reference into it dangling.
  const TTopEntry entry = FTopHistory[static_cast<size_t>(i)];
  // Taken after the current title and position were written, so both survive when the list is put
  // back.
  const std::vector<TTopEntry> kept = FTopHistory;
  try {
    LoadFromFileInternal(entry.File);
  } catch (const std::exception&) {
    return;  // the file is gone: the pane stays where it is
  }
  FTopHistory = kept;  // stepping through the history adds no entry
  // A stored position has meaning only for a single page; a frame set has no one viewer to apply
  // it to.
  if (GetCurViewerCount() == 1) GetCurViewer(0)->SetPosition(entry.Position);
  // Set after the load, because BumpTopHistory puts the index at 0.
  FTopHistoryIndex = i;
  HistoryChanged();
}

// Each frame keeps its current entry, which stands for the page it still shows and later receives
// that page's position from frBumpHistory. The owner is told only if the pane had entries or some
// frame had more than one.
void TFrameViewer::ClearHistory() {
  bool had = !FTopHistory.empty();
  FTopHistory.clear();
  FTopHistoryIndex = 0;
  for (TfvFrame* frame : FTopSet->AllFrames()) {
    had = had || frame->FHistory.size() > 1;
    if (frame->FHistoryIndex < static_cast<int>(frame->FHistory.size()))
      frame->FHistory = {frame->FHistory[static_cast<size_t>(frame->FHistoryIndex)]};
    frame->FHistoryIndex = 0;
  }
  if (had) HistoryChanged();
}

// ---------------------------------------------------------------------------------------------
// Visited links

void TFrameViewer::SetVisitedMaxCount(int count) {
  FVisited.SetMaxCount(count);
  CheckVisitedLinks();
}

void TFrameViewer::AddVisitedLink(const std::string& name) { FVisited.Add(name); }

// AddVisitedLink only records a name; the viewers learn of it here, so a caller adds its links
// first and calls this afterwards.
void TFrameViewer::CheckVisitedLinks() {
  for (TPageViewer* viewer : FTopSet->FPageViewers) viewer->CheckVisitedLinks(&FVisited);
}

// ---------------------------------------------------------------------------------------------
// Retired viewers

void TFrameViewer::Retire(TPageViewer* viewer) {
  // The viewer is hidden and queued, not deleted, so one whose own event led to its replacement
  // still exists when control returns to it. The next FreeRetired deletes it.
  viewer->SetVisible(false);
  // A hidden viewer must not arm a refresh for a frame that now shows something else.
  viewer->OnMetaRefresh = nullptr;
  FRetired.push_back(viewer);
}

void TFrameViewer::FreeRetired() {
  std::vector<TPageViewer*> retired;
  // Swapped out first, so that a Retire during the deletions would go into a fresh list and not
  // disturb the loop.
  retired.swap(FRetired);
  for (TPageViewer* viewer : retired) delete viewer;
}

// ---------------------------------------------------------------------------------------------
// META refresh (meta_refresh.h).

void TfvFrame::ArmRefresh(int delaySeconds, const std::string& url) {
  TFrameViewer& viewer = *MasterSet->FMasterViewer;
  if (!viewer.Options().count(fvMetaRefresh)) return;
  // Without an address the page refreshes itself; otherwise the address is resolved from the
  // folder of the frame's current file.
  const std::string file =
      url.empty() ? FCurrentSrc : ExpandLinkName(SplitLink(url).File, FolderOf(FCurrentSrc), viewer.RootFolder, viewer.ServerRoot);
  if (file.empty() || !FileExists(file)) return;
  FRefresh.Arm(file, delaySeconds);
}

void TfvFrame::StopRefresh() { FRefresh.Stop(); }

void TfvFrame::RefreshTimerTimer() {
  // Stopped before anything else, so each arming fires once; a tick that falls into a running load
  // is dropped, not tried again.
  StopRefresh();
  TFrameViewer& viewer = *MasterSet->FMasterViewer;
  if (viewer.Processing()) return;
  viewer.FreeRetired();
  // Read after StopRefresh, so stopping the timer must leave the file name in place.
  const std::string file = FRefresh.File();
  try {
    // Among several frames only this one is loaded: Yes makes a page that names itself load
    // afresh, and Skip keeps timed loads out of the history. A single page goes through the pane
    // instead.
    if (viewer.GetCurViewerCount() > 1 || FNestedSet) {
      const TBusyScope busy = viewer.BusyScope();
      frLoadFromFile(file, "", TReload::Yes, THistoryEntry::Skip);
    } else if (ascii::EqualsNoCase(file, MasterSet->FTopFile)) {
      viewer.Reload();
    } else {
      viewer.LoadFromFileInternal(file);
    }
  } catch (const std::exception&) {
    // The page went away: the frame keeps what it showed.
  }
}

void TFrameViewer::ArmTopRefresh(int delaySeconds, const std::string& url) {
  // Unlike ArmRefresh, an empty address arms nothing here.
  if (!FOptions.count(fvMetaRefresh) || url.empty()) return;
  const std::string file = ExpandLinkName(SplitLink(url).File, FolderOf(FTopSet->FTopFile), RootFolder, ServerRoot);
  if (file.empty() || !FileExists(file)) return;
  FTopRefresh.Arm(file, delaySeconds);
}

void TFrameViewer::StopTopRefresh() { FTopRefresh.Stop(); }

// Follows RefreshTimerTimer, but replaces the whole pane: the timer is stopped first and a tick
// during a load is lost.
void TFrameViewer::TopRefreshTimerTimer() {
  StopTopRefresh();
  if (FProcessing) return;
  FreeRetired();
  try {
    LoadFromFileInternal(FTopRefresh.File());
  } catch (const std::exception&) {
    // The page went away: the pane keeps what it showed.
  }
}
