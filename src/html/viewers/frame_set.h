#pragma once
// The frame tree of a frame viewer. A frame set (TSubFrameSet) splits its area into rows or
// columns of cells; a cell is a frame (TfvFrame), which shows one page in its own page viewer or
// holds a further frame set. The top of the tree (TFrameSet) also keeps what concerns the whole
// tree: its file, title, named frames, page viewers and every frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "html/building/frame_reader.h"
#include "html/viewers/meta_refresh.h"
#include "platform/control.h"

class TFrameViewer;
class TFrameSet;
class TSubFrameSet;
class TPageViewer;
class TTimer;

// What the frame-set reader hands back: the frame viewer's own frame-set object.
class TFrameSetBase {
 public:
  virtual ~TFrameSetBase() = default;
};

struct FrameTreeLimits {
  // Frames loading frames nested deeper than this stay empty (a frame set that includes itself
  // stops here).
  static constexpr int MaxLoadDepth = 4;
  // Frames and frame sets of one tree; a frame-set page that would go beyond is refused.
  static constexpr int MaxCells = 100;
};

enum class TFrameMouse { Down, Move, Up };

class TFrameBase : public TControl {
 public:
  TFrameBase(TComponent* owner, TFrameSet* master, TSubFrameSet* enclosing);
  ~TFrameBase() override;

  TFrameSet* MasterSet;
  TSubFrameSet* EnclosingSet;  // none for the top frame set
  uint8_t CharSet;

  virtual void LoadFiles() = 0;
  virtual void InitializeDimensions(int x, int y, int width, int height) = 0;
  // Whether the cell cannot be resized at its near (left or top) and far edges.
  virtual void CheckNoResize(bool& nearFixed, bool& farFixed) = 0;
  virtual void AddFrames(std::vector<class TfvFrame*>& frames) = 0;

 protected:
  // A lowered bevel of a width around the control's area.
  void DrawBevel(TCanvas& canvas, int width);
};

class TfvFrame : public TFrameBase {
 public:
  // attributes: the FRAME tag's, or none for a frame that fills a missing entry.
  TfvFrame(TSubFrameSet* owner, TFrameSet* master, const std::string& documentFolder, const TAttributeList* attributes);
  ~TfvFrame() override;

  std::string FCurrentSrc, FTagSrc, FSrcAnchor, FNameAttr;
  // The frame-set file whose FRAME tag made the frame, and where the tag starts in it.
  struct TTagPlace {
    std::string File;
    int32_t SourcePos = -1;
  } FTag;
  bool FFixedSize = false, FNoScrollBars = false;
  int FFrameMarginW = -1, FFrameMarginH = -1;  // -1: the frame viewer's
  TPageViewer* Viewer() const { return FPageViewer; }
  TSubFrameSet* NestedSet() const { return FNestedSet; }
  // Whether the frame shows the "Can't load" page in place of its source.
  bool ShowsErrorPage() const { return FShowsErrorPage; }

  void LoadFiles() override;
  void InitializeDimensions(int x, int y, int width, int height) override;
  void CheckNoResize(bool& nearFixed, bool& farFixed) override;
  void AddFrames(std::vector<TfvFrame*>& frames) override;

  // Navigation inside the frame: shows name (empty: the current source) at destination.
  enum class TReload { No, Yes };
  enum class THistoryEntry { Skip, Add };
  void frLoadFromFile(const std::string& name, const std::string& destination, TReload reload, THistoryEntry history);

  // The frame's history: source names with scroll positions, entry 0 the newest.
  struct TPositionObj {
    std::string Src;
    int Position = 0;
    int Seq = 0;
  };
  std::vector<TPositionObj> FHistory;
  int FHistoryIndex = 0;
  void frBumpHistory(const std::string& newName, int newPosition, int oldPosition);
  void frSetHistoryIndex(int i);
  void ClearForwardHistory();

  // META refresh of the page or frame-set page shown: reload after delay seconds.
  void ArmRefresh(int delaySeconds, const std::string& url);
  void StopRefresh();

  void Paint(TCanvas& canvas) override;
  void Resized() override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;

 private:
  // Builds what the frame shows for src: a nested frame set or a page viewer with the page.
  void LoadContent(const std::string& src, const std::string& destination);
  void ShowErrorPage(const std::string& name);
  bool FShowsErrorPage = false;
  // The folder no frame source may leave: the pane's root folder, or the top page's folder.
  std::string DiscRoot() const;
  void CreateViewer();
  // Shows a page (a file name, "#name" allowed) in the frame's viewer, with the text the frame
  // viewer read to tell it from a frame set when it has it.
  void LoadPage(const std::string& url);
  void FreeContent();
  void PlaceContent();
  int Bevel() const;
  void RefreshTimerTimer();

  TPageViewer* FPageViewer = nullptr;
  TSubFrameSet* FNestedSet = nullptr;
  TRefreshTimer FRefresh;
};

class TSubFrameSet : public TFrameBase, public TFrameSetBase {
 public:
  TSubFrameSet(TComponent* owner, TFrameSet* master, TSubFrameSet* enclosing);

  std::string FBaseHref, FBaseTargetName;
  int FInset = 0;
  int FFrameBevel = 2;
  bool FIsRows = false;
  std::vector<TFrameBase*> FCells;  // owned through the component tree
  std::vector<int> FFrameSizes, FShares, FLineOffsets;
  std::vector<bool> FFixedLines;
  int FShareTotal = 0;
  // META refresh of the frame-set page.
  std::string FMetaRefreshURL;
  int FMetaRefreshDelay = -1;

  void DoAttributes(const TAttributeList& attributes);
  virtual void EndFrameSet();
  // What the frame-set page said in its head: BASE and BASE TARGET (and, at the top, TITLE).
  virtual void TakeHead(const TPageHead& head);
  void CalcSizes();
  void LoadFiles() override;
  void InitializeDimensions(int x, int y, int width, int height) override;
  void CheckNoResize(bool& nearFixed, bool& farFixed) override;
  void AddFrames(std::vector<TfvFrame*>& frames) override;
  void Clear();

  // The mouse at (x, y) of this set, over the cell sender: line hover, press and drag.
  void FVMouse(TFrameMouse what, TControl* sender, int x, int y);

  void Resized() override;
  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;

 protected:
  bool IsTop() const;

 private:
  int FindLine(int c) const;
  int FActiveLine = -1;
};

class TFrameSet : public TSubFrameSet {
 public:
  TFrameSet(TFrameViewer* owner);
  ~TFrameSet() override;

  TFrameViewer* FMasterViewer;
  std::string FTopTitle, FTopFile;
  std::string FTopTitleText;  // a frame-set page's title as UTF-8 (screen readers); else empty
  std::map<std::string, TfvFrame*> FNamedFrames;  // upper-cased NAME
  std::vector<TPageViewer*> FPageViewers;
  int FCellCount = 0;  // every cell of the tree
  bool FTooManyCells = false;
  int FNesting = 0;    // frame loads in progress
  TSubFrameSet* FDragSet = nullptr;
  TPageViewer* FFocusViewer = nullptr;
  int FLaidOutWidth = -1, FLaidOutHeight = -1;

  // Shows the file: a frame-set page as its frames, any other page in a single frame.
  void LoadFromFile(const std::string& fileName, const std::string& destination);
  // The page the whole tree stands for, when its only frame navigated to another.
  void SetTopPage(const std::string& file, const std::string& title, const std::string& baseTarget) {
    FTopFile = file;
    FTopTitle = title;
    FTopTitleText.clear();  // the page now speaks for the tree
    FBaseTargetName = baseTarget;
  }
  void EndFrameSet() override;
  void TakeHead(const TPageHead& head) override;
  std::vector<TfvFrame*> AllFrames();
  void Resized() override;
};
