#pragma once
// The frame viewer: the HTML pane of the start menu. It shows one page, or a frame-set page as a
// tree of frames (frame_set.h), each with its own page viewer. A click on a link in any frame is
// offered to the owner through OnHotSpotTargetClick first; left to the pane, the link is followed
// into its target frame. Frames keep a history of what they showed, the pane the visited links.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "html/building/frame_reader.h"
#include "html/viewers/meta_refresh.h"
#include "html/viewers/page_viewer.h"
#include "html/viewers/visited_links.h"
#include "platform/control.h"
#include "platform/errors.h"

class TFrameSet;
class TStringBitmapList;
class TSubFrameSet;
class TfvFrame;
class TTimer;

// A page or frame-set page that cannot be shown.
class EfvLoadError : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

// Sender, target frame name, URL as written in the page, and Handled (set true to stop the pane).
using THotSpotTargetClickEvent =
    std::function<void(TControl* sender, const std::string& target, const std::string& url, bool& handled)>;
using TWindowRequestEvent = std::function<void(TControl* sender, const std::string& target, const std::string& url)>;
// The link under the pointer in a frame changed: the frame's page viewer, the link's target and
// URL (both empty off links).
using THotSpotTargetCoveredEvent =
    std::function<void(TPageViewer* sender, const std::string& target, const std::string& url)>;

enum fvOptionEnum {
  fvMetaRefresh,           // obey META refresh in pages and frame-set pages
  fvNoBorder,              // no bevels around the pane and its frames
  fvNoLinkUnderline,
  fvOverLinksActive,
  fvPrintMonochromeBlack,
  fvPrintTableBackground,
  fvPrintBackground,
  fvShowVScroll,
  fvNoFocusRect,           // page viewers without a border
};
using TFrameViewerOptions = std::set<fvOptionEnum>;

// Sets a flag for a scope and puts back what it was: the frame viewer is busy meanwhile (clicks
// and loads are refused), or an owner marks a load of its own.
class TBusyScope {
 public:
  explicit TBusyScope(bool& flag) : FFlag(flag), FWas(flag) { FFlag = true; }
  ~TBusyScope() { FFlag = FWas; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  bool& FFlag;
  bool FWas;
};

class TFrameViewer : public TControl, public TFrameViewerBase {
 public:
  explicit TFrameViewer(TComponent* owner);
  ~TFrameViewer() override;

  // The look given to every page viewer of the tree at its next load.
  TColor DefBackground = clBtnFace;
  std::string DefFontName = "Times New Roman";
  int DefFontSize = 12;
  TColor DefFontColor = clBtnText;
  uint8_t CharSet = DEFAULT_CHARSET;
  int MarginWidth = 10, MarginHeight = 5;
  std::string ServerRoot;
  std::string RootFolder;  // the disc's root folder for root-relative link names
  // How many loads an unused picture stays in the pane's cache (0..20, default 5). Every frame's
  // page viewer takes its pictures from that one cache, so a picture is read once per pane.
  int ImageCacheCount() const { return FImageCacheCount; }
  void SetImageCacheCount(int count);
  TStringBitmapList& ImageCache() const { return *FImageCache; }
  const TFrameViewerOptions& Options() const { return FOptions; }
  void SetOptions(const TFrameViewerOptions& options);

  // Shows the page in the named file (a native path, "#name" scrolls to an anchor); raises
  // EfvLoadError "Can't locate file: " + name when it does not exist, and EfvLoadError for a
  // frame-set page it cannot show, keeping what it showed.
  void LoadFromFile(const std::string& fileName);
  // Loads a file into the frame of that name ("_top", "_parent", "_self" or none: the whole pane).
  void LoadTargetFromFile(const std::string& target, const std::string& fileName);
  void Reload();
  const std::string& CurrentFile() const;
  const std::string& DocumentTitle() const;
  bool Processing() const { return FProcessing; }

  // The page viewers of the tree; the active one is the only one, or the one clicked last.
  int GetCurViewerCount() const;
  TPageViewer* GetCurViewer(int i) const;
  TPageViewer* GetActiveViewer() const;
  TPageViewer* ViewerFromTarget(const std::string& target) const;
  TFrameSet& TopSet() const { return *FTopSet; }

  THotSpotTargetClickEvent OnHotSpotTargetClick;
  // While OnHotSpotTargetClick runs: the native file of the page holding the link (empty when
  // the link comes from no page), so that the owner can find what the link names beside it.
  const std::string& LinkPageFile() const { return FLinkPageFile; }
  // A link with a target, as if clicked in the active frame: offered to the owner first, then
  // followed; true when the pane loaded it.
  bool HotSpotTargetClick(const std::string& target, const std::string& url);
  // A link to a frame the tree does not have ("_blank" or any unknown name).
  TWindowRequestEvent OnBlankWindowRequest;
  THotSpotTargetCoveredEvent OnHotSpotTargetCovered;
  // Given to each page viewer of the tree as it is made (the sender is that page viewer).
  TImageClickEvent OnImageClick;
  TImageOverEvent OnImageOver;
  TRightClickEvent OnRightClick;
  TMouseDoubleEvent OnMouseDouble;
  std::function<bool()> OnLoadStep;
  // Each frame whose source could not be shown, and what each page viewer of the tree reports.
  TFetchFailureHandler OnFetchFailed;
  // Searches the active frame's page (page_viewer.h); false when no frame is active.
  bool FindEx(const std::u16string& text, TMatchCase matchCase, TSearchDirection direction);
  std::function<void(TFrameViewer* sender)> OnHistoryChange;

  // Visited links (full names, newest first) of every frame.
  const TVisitedList& VisitedList() const { return FVisited; }
  int VisitedMaxCount() const { return FVisited.MaxCount(); }
  void SetVisitedMaxCount(int count);

  // History: every frame keeps what it showed; the whole pane keeps up to HistoryMaxCount pages
  // (none by default).
  int HistoryMaxCount() const { return FHistoryMaxCount; }
  void SetHistoryMaxCount(int count);
  bool BackButtonEnabled() const;
  bool FwdButtonEnabled() const;
  void GoBack();
  void GoFwd();
  void ClearHistory();
  int TopHistoryCount() const { return static_cast<int>(FTopHistory.size()); }
  int TopHistoryIndex() const { return FTopHistoryIndex; }

  void Resized() override;
  // For screen readers: the title of the page the pane shows.
  std::string AccessibleName() const override;

  // What the frame tree calls.
  // Marks the pane busy for the scope, as a navigation does (a frame's refresh).
  [[nodiscard]] TBusyScope BusyScope() { return TBusyScope(FProcessing); }
  // Frees the page viewers retired by the navigations before this one.
  void FreeRetired();
  void HotSpotClick(TPageViewer* viewer, const std::string& url, bool& handled);
  void SetUpViewer(TPageViewer& viewer, const TfvFrame& frame);
  void AddVisitedLink(const std::string& name);
  void CheckVisitedLinks();
  void HistoryChanged();
  int NextSequenceNumber() { return FSequence++; }
  // Whether a file holds a frame-set page (false for pictures and text files). The file is read
  // once: its text waits for ReadFrameSet or TakePeekedPage, whichever reads it next.
  bool IsFrameFile(const std::string& fileName);
  // The text of an ordinary page IsFrameFile read last, taken once; nothing for another file.
  std::optional<std::string> TakePeekedPage(const std::string& fileName);
  // Drops a text read for an earlier navigation, which may have changed on disc since.
  void ForgetPeekedFile();
  // Reads a frame-set file into a frame set; raises EfvLoadError when it has too many frames.
  void ReadFrameSet(TSubFrameSet& set, const std::string& fileName);
  std::string HTMLExpandFilename(const std::string& name) const;
  // While a frame-set page is read: its BASE, which its frame sources resolve against.
  void OnBase(const std::string& href) override { FReadingBase = href; }
  const std::string& ReadingBase() const { return FReadingBase; }
  void LoadFromFileInternal(const std::string& url);
  // The frame the viewer belongs to.
  static TfvFrame* FrameOf(TPageViewer* viewer);
  // A page viewer a frame no longer shows: hidden now, freed at the next navigation (it may be
  // the one whose click is being handled).
  void Retire(TPageViewer* viewer);
  // A frame-set page's META refresh at the top: loads url after delay seconds.
  void ArmTopRefresh(int delaySeconds, const std::string& url);
  void StopTopRefresh();

  // The frame-set reader's callbacks.
  void AddFrame(TFrameSetBase* frameSet, const TAttributeList& attributes, const std::string& fileName,
                int32_t sourcePos) override;
  TFrameSetBase* CreateSubFrameSet(TFrameSetBase* frameSet) override;
  void DoAttributes(TFrameSetBase* frameSet, const TAttributeList& attributes) override;
  void EndFrameSet(TFrameSetBase* frameSet) override;
  bool ReadFrameFile(const std::string& fileName, std::string& text) override;
  void OnMeta(const std::string& httpEquiv, const std::string& name, const std::string& content) override;

 private:
  std::string ActiveTarget(TPageViewer* viewer) const;
  void BumpTopHistory(const std::string& oldFile, const std::string& oldTitle, int oldPosition);
  void SetTopHistoryIndex(int i);
  int SingleViewerPosition() const;
  void TopRefreshTimerTimer();

  // Every frame's pictures; the frames go in the destructor's body, before it.
  std::unique_ptr<TStringBitmapList> FImageCache;
  int FImageCacheCount = 5;
  TFrameSet* FTopSet = nullptr;
  TFrameViewerOptions FOptions{fvPrintMonochromeBlack, fvPrintTableBackground};
  TVisitedList FVisited;
  bool FProcessing = false;
  std::string FLastURL, FLastTarget;
  std::string FLinkPageFile;
  TSubFrameSet* FReadingSet = nullptr;  // the frame set whose page is being read
  std::string FReadingBase;             // the BASE of that page, once read
  // The file read last to tell whether it is a frame set, kept for reading it as a frame set or
  // showing it as a page next, so that the file is read once.
  std::string FPeekedFile, FPeekedText;
  bool FPeekedFrameSet = false;
  int FSequence = 10;
  int FHistoryMaxCount = 0;
  struct TTopEntry {
    std::string File, Title;
    int Position = 0;
  };
  std::vector<TTopEntry> FTopHistory;
  int FTopHistoryIndex = 0;
  std::vector<TPageViewer*> FRetired;
  TRefreshTimer FTopRefresh{this, [this] { TopRefreshTimerTimer(); }};
};

