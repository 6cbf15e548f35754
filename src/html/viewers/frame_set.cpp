/*
 * Builds, lays out and tears down a tree that splits a window into rows or columns of pages, with
 * lines between them that can be dragged. Loading runs downward: a set loads its cells, and a
 * frame whose source is a frame-set page reads a nested set and loads that too. Layout first
 * shares the extent out among the cells, then turns the shares into line offsets and bounds. Mouse
 * events travel outward, from a frame to the set whose line is meant. Names, viewers, the cell
 * count and the current drag live in the top set, which must outlive its cells.
 */
#include "html/viewers/frame_set.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "html/reading/attributes.h"
#include "html/reading/url_helpers.h"
#include "html/viewers/frame_sizes.h"
#include "html/viewers/frame_viewer.h"
#include "html/viewers/html_text.h"
#include "html/viewers/link_names.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "platform/ascii.h"
#include "platform/disc_files.h"
#include "platform/files.h"
#include "platform/post_call.h"

namespace {

// A pointer within this distance of a line between frames can drag it.
constexpr int kLineGrip = 4;
// A frame set passes the mouse within this distance of its own edges on to the set around it.
constexpr int kEdgeGrip = 3;

}  // namespace

// ---------------------------------------------------------------------------------------------
// TFrameBase

TFrameBase::TFrameBase(TComponent* owner, TFrameSet* master, TSubFrameSet* enclosing)
    : TControl(owner, TControlKind::Windowed), MasterSet(master), EnclosingSet(enclosing),
      CharSet(enclosing ? enclosing->CharSet : DEFAULT_CHARSET) {
  // The top set passes no master and so does not count itself; the count covers the frames and
  // sets below it and is what EndFrameSet holds against MaxCells.
  if (MasterSet) ++MasterSet->FCellCount;
}

TFrameBase::~TFrameBase() {
  // The top set points MasterSet at itself only after this base was built, so it was not counted;
  // its own FCellCount is also already gone when this destructor runs for it.
  if (MasterSet && MasterSet != this) --MasterSet->FCellCount;
}

void TFrameBase::DrawBevel(TCanvas& canvas, int width) {
  const int w = Width(), h = Height();
  canvas.Brush.Style = TBrushStyle::Solid;
  // Each pass draws a ring one pixel further in. On a 100 by 50 control, pass 1 fills the top
  // strip from x 1 to 99 at y 1 and the right strip at x 98. The highlight is drawn after the
  // shadow and so wins the corners they share.
  for (int i = 0; i < width; ++i) {
    canvas.Brush.Color = clBtnShadow;
    canvas.FillRect(Rect(i, i, w - i, i + 1));
    canvas.FillRect(Rect(i, i, i + 1, h - i));
    canvas.Brush.Color = clBtnHighlight;
    canvas.FillRect(Rect(i, h - i - 1, w - i, h - i));
    canvas.FillRect(Rect(w - i - 1, i, w - i, h - i));
  }
}

// ---------------------------------------------------------------------------------------------
// TfvFrame

TfvFrame::TfvFrame(TSubFrameSet* owner, TFrameSet* master, const std::string& documentFolder,
                   const TAttributeList* attributes)
    : TFrameBase(owner, master, owner),
      // The refresh may replace this frame (and its timer) with a new tree: it runs after the
      // timer's own call has returned, and not at all once the frame is gone.
      FRefresh(this, [this] { PostCall(*this, [this] { RefreshTimerTimer(); }); }) {
  // Without attributes the frame has no name and no source, and LoadFiles leaves it empty unless
  // the caller fills in the source.
  if (!attributes) return;
  const TFrameViewer& viewer = *master->FMasterViewer;
  if (const TAttribute* name = attributes->Find(NameSy); name && !name->Text.empty()) {
    FNameAttr = name->Text;
    // With duplicate names the last frame built takes the entry.
    master->FNamedFrames[ascii::ToUpper(name->Text)] = this;
  }
  if (const TAttribute* src = attributes->Find(SrcSy)) {
    std::string s(ascii::Trim(src->Text));
    // The anchor keeps its hash sign: "a.htm#top" gives source "a.htm" and anchor "#top", which
    // LoadContent can simply join again. A source of only "#top" leaves the frame without a file.
    if (const size_t hash = s.find('#'); hash != std::string::npos) {
      FSrcAnchor = s.substr(hash);
      s.erase(hash);
    }
    if (!s.empty())
      FCurrentSrc = FTagSrc = ExpandLinkName(AddressUnderBase(s, viewer.ReadingBase()), documentFolder,
                                             viewer.RootFolder, viewer.ServerRoot);
  }
  FFixedSize = attributes->Find(NoResizeSy) != nullptr;
  if (const TAttribute* scrolling = attributes->Find(ScrollingSy))
    FNoScrollBars = ascii::EqualsNoCase(ascii::Trim(scrolling->Text), "no");
  if (const TAttribute* mw = attributes->Find(MarginWidthSy)) FFrameMarginW = std::clamp(mw->Value, 0, 1000);
  if (const TAttribute* mh = attributes->Find(MarginHeightSy)) FFrameMarginH = std::clamp(mh->Value, 0, 1000);
}

TfvFrame::~TfvFrame() {
  FreeContent();
  // Entries are matched by pointer, not by name, because a later frame with the same name may have
  // taken this one's entry and must keep it.
  for (auto it = MasterSet->FNamedFrames.begin(); it != MasterSet->FNamedFrames.end();)
    it = it->second == this ? MasterSet->FNamedFrames.erase(it) : std::next(it);
}

int TfvFrame::Bevel() const { return std::max(0, MasterSet->FFrameBevel); }

// Takes the viewer out of the top set's list and focus before retiring it, so neither keeps a
// pointer to it. Deleting a nested set runs the destructors of its frames, which clean up their
// own viewers the same way.
void TfvFrame::FreeContent() {
  StopRefresh();
  if (FPageViewer) {
    auto& viewers = MasterSet->FPageViewers;
    viewers.erase(std::remove(viewers.begin(), viewers.end(), FPageViewer), viewers.end());
    if (MasterSet->FFocusViewer == FPageViewer) MasterSet->FFocusViewer = nullptr;
    MasterSet->FMasterViewer->Retire(FPageViewer);
    FPageViewer = nullptr;
  }
  if (FNestedSet) {
    delete FNestedSet;
    FNestedSet = nullptr;
  }
}

// FPageViewer is overwritten here, so an earlier viewer must have gone through FreeContent first.
void TfvFrame::CreateViewer() {
  // Owned by the pane: a viewer replaced while its own click is handled outlives that click.
  FPageViewer = new TPageViewer(MasterSet->FMasterViewer);
  FPageViewer->SetParent(this);
  FPageViewer->HostFrame = this;
  MasterSet->FPageViewers.push_back(FPageViewer);
  MasterSet->FMasterViewer->SetUpViewer(*FPageViewer, *this);
  PlaceContent();
}

void TfvFrame::PlaceContent() {
  // A nested set fills the whole frame, as its own cells carry the bevels. A page is set in by the
  // bevel: a 200 by 100 frame with bevel 2 puts the viewer at (2, 2) with 196 by 96.
  const int b = FNestedSet ? 0 : Bevel();
  const int w = std::max(0, Width() - 2 * b), h = std::max(0, Height() - 2 * b);
  if (FPageViewer) FPageViewer->SetBounds(b, b, w, h);
  if (FNestedSet) FNestedSet->SetBounds(0, 0, Width(), Height());
}

void TfvFrame::Resized() { PlaceContent(); }

void TfvFrame::InitializeDimensions(int x, int y, int width, int height) {
  // The nested set starts at this frame's own corner, so the position passed in does not matter
  // here.
  if (FNestedSet) FNestedSet->InitializeDimensions(0, 0, width, height);
}

void TfvFrame::CheckNoResize(bool& nearFixed, bool& farFixed) {
  if (FNestedSet) {
    FNestedSet->CheckNoResize(nearFixed, farFixed);
    return;
  }
  nearFixed = farFixed = FFixedSize;
}

void TfvFrame::AddFrames(std::vector<TfvFrame*>& frames) {
  // A frame comes before the frames nested in it, so the list is in tree order.
  frames.push_back(this);
  if (FNestedSet) FNestedSet->AddFrames(frames);
}

void TfvFrame::LoadFiles() {
  // FNesting counts the loads under way above this frame. Frames of the top page load at 0 and
  // those nested below at 1, 2 and 3; a frame reached at 4 is not loaded.
  if (FCurrentSrc.empty() || MasterSet->FNesting >= FrameTreeLimits::MaxLoadDepth) return;  // stays empty
  LoadContent(FCurrentSrc, FSrcAnchor);
  // A fresh load starts the history over with one entry. A frame that holds a nested set has no
  // viewer, so its position is 0.
  FHistory = {TPositionObj{FCurrentSrc, FPageViewer ? FPageViewer->Position() : 0,
                           MasterSet->FMasterViewer->NextSequenceNumber()}};
  FHistoryIndex = 0;
}

// Expects the frame to hold no content yet. A failure ends in an error page inside this frame
// instead of reaching the caller, so the other cells of the set still load.
void TfvFrame::LoadContent(const std::string& src, const std::string& destination) {
  TFrameViewer& viewer = *MasterSet->FMasterViewer;
  ++MasterSet->FNesting;
  FShowsErrorPage = false;
  try {
    // An empty result counts as a failed load, and it is tested before the source is opened as
    // either kind of page.
    if (InsideDisc(src, DiscRoot()).empty()) throw EfvLoadError("Can't locate file: " + src);
    if (viewer.IsFrameFile(src)) {
      FNestedSet = new TSubFrameSet(this, MasterSet, EnclosingSet);
      FNestedSet->SetParent(this);
      FNestedSet->SetBounds(0, 0, Width(), Height());
      viewer.ReadFrameSet(*FNestedSet, src);
      // The order matters: the shares must be set before CalcSizes reads them, and CheckNoResize
      // comes after LoadFiles because it also asks sets that only loading creates.
      FNestedSet->InitializeDimensions(0, 0, Width(), Height());
      FNestedSet->LoadFiles();
      FNestedSet->CalcSizes();
      // The two results are not used here; the call is made to fill FFixedLines throughout the
      // nested set.
      bool nearFixed = false, farFixed = false;
      FNestedSet->CheckNoResize(nearFixed, farFixed);
      if (FNestedSet->FMetaRefreshDelay >= 0) ArmRefresh(FNestedSet->FMetaRefreshDelay, FNestedSet->FMetaRefreshURL);
    } else {
      CreateViewer();
      LoadPage(src + destination);
    }
  } catch (const std::exception&) {
    // A frame not made by a FRAME tag has no tag file, so the top file is reported as the one
    // naming the source.
    const std::string& naming = FTag.File.empty() ? MasterSet->FTopFile : FTag.File;
    if (viewer.OnFetchFailed) viewer.OnFetchFailed({TFetchKind::Frame, src, FTag.SourcePos, naming});
    ShowErrorPage(src);
  }
  --MasterSet->FNesting;
  Invalidate();
}

void TfvFrame::LoadPage(const std::string& url) {
  // The lookup goes by file name alone, while the viewer still gets the full url with its anchor.
  // Without a hash sign, find returns npos and substr keeps the whole string.
  const std::string file = url.substr(0, url.find('#'));
  if (std::optional<std::string> text = MasterSet->FMasterViewer->TakePeekedPage(file))
    FPageViewer->LoadFromFileText(url, std::move(*text));
  else
    FPageViewer->LoadFromFile(url);
}

std::string TfvFrame::DiscRoot() const {
  const TFrameViewer& viewer = *MasterSet->FMasterViewer;
  return viewer.RootFolder.empty() ? FolderOf(FullPathOf(MasterSet->FTopFile)) : viewer.RootFolder;
}

void TfvFrame::ShowErrorPage(const std::string& name) {
  // The failure may have come halfway through building the nested set, so what exists of it is
  // dropped first. A viewer that was already created is used again for the message.
  if (FNestedSet) {
    delete FNestedSet;
    FNestedSet = nullptr;
  }
  if (!FPageViewer) CreateViewer();
  FShowsErrorPage = true;
  // The name is put into markup, so it is escaped; a file called "a<b" then shows as text instead
  // of opening a tag.
  FPageViewer->LoadFromString("<p><img src=\"qw%&.bmp\" alt=\"Error\"> Can't load " + EscapeHtml(name));
}

void TfvFrame::Paint(TCanvas& canvas) {
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = MasterSet->FMasterViewer->DefBackground;
  canvas.FillRect(ClientRect());
  if (!FNestedSet) DrawBevel(canvas, Bevel());
}

// The bevel of a frame is where the lines between frames are caught.
void TfvFrame::MouseDown(TMouseButton button, int x, int y) {
  // Adding the frame's position turns its own coordinates into those of the enclosing set: x 1 in
  // a frame at Left 100 becomes 101.
  if (button == TMouseButton::Left) EnclosingSet->FVMouse(TFrameMouse::Down, this, x + Left(), y + Top());
}

void TfvFrame::MouseMove(int x, int y) {
  // A frame that cannot be resized offers no line to hover over, but a drag already under way must
  // still get its moves when the pointer crosses such a frame.
  if (!FFixedSize || MasterSet->FDragSet) EnclosingSet->FVMouse(TFrameMouse::Move, this, x + Left(), y + Top());
}

void TfvFrame::MouseUp(TMouseButton button, int x, int y) {
  if (button == TMouseButton::Left) EnclosingSet->FVMouse(TFrameMouse::Up, this, x + Left(), y + Top());
}

// ---------------------------------------------------------------------------------------------
// TSubFrameSet

TSubFrameSet::TSubFrameSet(TComponent* owner, TFrameSet* master, TSubFrameSet* enclosing)
    : TFrameBase(owner, master, enclosing) {
  if (master) FFrameBevel = master->FFrameBevel;
}

bool TSubFrameSet::IsTop() const { return MasterSet == this; }

// Rows win when they list two or more entries. With rows "*" and cols "30%,70%" the set becomes
// columns; with rows "50%,50%" the cols are ignored.
void TSubFrameSet::DoAttributes(const TAttributeList& attributes) {
  if (const TAttribute* rows = attributes.Find(RowsSy)) {
    FIsRows = true;
    FFrameSizes = ReadFrameSizes(rows->Text);
  }
  if (const TAttribute* cols = attributes.Find(ColsSy); cols && FFrameSizes.size() <= 1) {
    FIsRows = false;
    FFrameSizes = ReadFrameSizes(cols->Text);
  }
  // Only the top set reads the border; sets below copy the top's bevel when they are constructed.
  if (!IsTop() || MasterSet->FMasterViewer->Options().count(fvNoBorder)) return;
  const TAttribute* border = attributes.Find(BorderSy);
  if (!border) border = attributes.Find(FrameBorderSy);
  if (border) {
    FFrameBevel = std::clamp(border->Value, 0, 10);
    // The inset makes up what the bevel lacks to 2 pixels: border 1 leaves an inset of 1, border 5
    // leaves none.
    FInset = std::max(2 - FFrameBevel, 0);
  } else {
    FFrameBevel = 2;
  }
}

// More frames than entries get one share each; fewer frames get empty frames for the rest.
void TSubFrameSet::EndFrameSet() {
  if (FFrameSizes.empty()) FFrameSizes.push_back(-1);
  while (FCells.size() > FFrameSizes.size()) FFrameSizes.push_back(-1);
  while (FCells.size() < FFrameSizes.size() && MasterSet->FCellCount < FrameTreeLimits::MaxCells) {
    auto* frame = new TfvFrame(this, MasterSet, "", nullptr);
    frame->SetParent(this);
    FCells.push_back(frame);
  }
  // Cuts off entries that got no cell because the tree reached MaxCells.
  FFrameSizes.resize(FCells.size());
}

void TSubFrameSet::TakeHead(const TPageHead& head) {
  FBaseHref = head.Base;
  FBaseTargetName = head.BaseTarget;
}

void TSubFrameSet::InitializeDimensions(int x, int y, int width, int height) {
  // FShares follows the direction of the split, and its total is kept because SharesAfterDrag
  // needs it. The running offset is only passed down; no bounds are set until CalcSizes.
  FShares = ShareOut(FFrameSizes, FIsRows ? height : width);
  FShareTotal = 0;
  for (int s : FShares) FShareTotal += s;
  int offset = 0;
  for (size_t i = 0; i < FCells.size() && i < FShares.size(); ++i) {
    if (FIsRows) FCells[i]->InitializeDimensions(x, y + offset, width, FShares[i]);
    else FCells[i]->InitializeDimensions(x + offset, y, FShares[i], height);
    offset += FShares[i];
  }
}

void TSubFrameSet::CalcSizes() {
  const int w = std::max(0, Width() - 2 * FInset), h = std::max(0, Height() - 2 * FInset);
  // There is one more offset than cells, and cell i lies between offsets i and i + 1. With offsets
  // 0, 60, 200 and inset 2, columns start at x 2 and 62 and are 60 and 140 wide.
  FLineOffsets = LineOffsets(FShares, FIsRows ? h : w);
  for (size_t i = 0; i < FCells.size() && i + 1 < FLineOffsets.size(); ++i) {
    const int start = FLineOffsets[i], size = FLineOffsets[i + 1] - start;
    if (FIsRows) FCells[i]->SetBounds(FInset, FInset + start, w, size);
    else FCells[i]->SetBounds(FInset + start, FInset, size, h);
  }
}

void TSubFrameSet::Resized() { CalcSizes(); }

void TSubFrameSet::LoadFiles() {
  for (TFrameBase* cell : FCells) cell->LoadFiles();
}

// Lines on both sides of a cell that cannot be resized are fixed.
void TSubFrameSet::CheckNoResize(bool& nearFixed, bool& farFixed) {
  FFixedLines.assign(FCells.size() + 1, false);
  for (size_t i = 0; i < FCells.size(); ++i) {
    bool cellNear = false, cellFar = false;
    FCells[i]->CheckNoResize(cellNear, cellFar);
    if (cellNear || cellFar) FFixedLines[i] = FFixedLines[i + 1] = true;
    // The outer edges are reported upward, so a fixed frame at the rim of a nested set also fixes
    // the line of the set around it. Without cells the results stay untouched, which is why
    // callers preset them to false.
    if (i == 0) nearFixed = cellNear;
    if (i + 1 == FCells.size()) farFixed = cellFar;
  }
}

void TSubFrameSet::AddFrames(std::vector<TfvFrame*>& frames) {
  for (TFrameBase* cell : FCells) cell->AddFrames(frames);
}

void TSubFrameSet::Clear() {
  // The cells' destructors take back their names, viewers and count from the top set, so none of
  // these is reset here.
  for (TFrameBase* cell : FCells) delete cell;
  FCells.clear();
  FFrameSizes.clear();
  FShares.clear();
  FLineOffsets.clear();
  FFixedLines.clear();
  FShareTotal = 0;
  FMetaRefreshURL.clear();
  FMetaRefreshDelay = -1;
}

// The interior line nearest to c; on equal distance the later line when c is on or beyond it.
int TSubFrameSet::FindLine(int c) const {
  int best = -1, bestDistance = 0;
  for (int i = 1; i + 1 < static_cast<int>(FLineOffsets.size()); ++i) {
    const int d = std::abs(c - FInset - FLineOffsets[static_cast<size_t>(i)]);
    if (best < 0 || d < bestDistance || (d == bestDistance && c - FInset >= FLineOffsets[static_cast<size_t>(i)])) {
      best = i;
      bestDistance = d;
    }
  }
  if (best < 0 || bestDistance > kLineGrip) return -1;
  // FFixedLines is empty until CheckNoResize has run; lines without an entry count as movable.
  if (static_cast<size_t>(best) < FFixedLines.size() && FFixedLines[static_cast<size_t>(best)]) return -1;
  return best;
}

// Coordinates are those of this set. During a drag only the set that owns it acts, and the others
// pass the event outward. Without a drag, a pointer near the rim of a nested set is passed on too,
// since the line there belongs to the set around it.
void TSubFrameSet::FVMouse(TFrameMouse what, TControl* sender, int x, int y) {
  TSubFrameSet* drag = MasterSet->FDragSet;
  if (drag == nullptr || drag != this) {
    const bool nearEdge = x <= kEdgeGrip || y <= kEdgeGrip || x >= Width() - kEdgeGrip || y >= Height() - kEdgeGrip;
    if (drag || (nearEdge && !IsTop())) {
      // The line is one of a set around this one: the frame holding this set passes it on.
      if (auto* frame = dynamic_cast<TfvFrame*>(Owner()); frame && frame->EnclosingSet) {
        // Two steps lead outward: this set's place in its frame, then the frame's place in the
        // enclosing set. With this set at 0 and the frame at 100, x 2 becomes 102.
        frame->EnclosingSet->FVMouse(what, sender, x + Left() + frame->Left(), y + Top() + frame->Top());
        return;
      }
      // No further set can take the event, and this one does not own the drag, so it is dropped.
      if (drag) return;
    }
  }
  const int c = FIsRows ? y : x;
  const TCursor split = FIsRows ? TCursor::SplitRows : TCursor::SplitColumns;
  switch (what) {
    case TFrameMouse::Move:
      if (drag == this) {
        // Each move starts from the offsets the last CalcSizes left, so the line follows the
        // pointer step by step. An empty result means no change and keeps the layout.
        const std::vector<int> shares = SharesAfterDrag(FLineOffsets, FActiveLine, c - FInset, FShareTotal);
        if (!shares.empty()) {
          FShares = shares;
          CalcSizes();
        }
        return;
      }
      FActiveLine = FindLine(c);
      // FindLine gives -1 or an interior line from 1 up, so above 0 means a line was caught. The
      // cursor is set on the control under the pointer, which may lie several sets further in.
      sender->SetCursor(FActiveLine > 0 ? split : TCursor::Default);
      return;
    case TFrameMouse::Down:
      FActiveLine = FindLine(c);
      if (FActiveLine > 0) MasterSet->FDragSet = this;
      return;
    case TFrameMouse::Up:
      if (drag != this) return;
      // The drag ends before the last position is applied, so it is over even when that position
      // gives no new shares.
      MasterSet->FDragSet = nullptr;
      if (const std::vector<int> shares = SharesAfterDrag(FLineOffsets, FActiveLine, c - FInset, FShareTotal);
          !shares.empty()) {
        FShares = shares;
        CalcSizes();
      }
      sender->SetCursor(TCursor::Default);
      Invalidate();
      return;
  }
}

void TSubFrameSet::MouseDown(TMouseButton button, int x, int y) {
  if (button == TMouseButton::Left) FVMouse(TFrameMouse::Down, this, x, y);
}
void TSubFrameSet::MouseMove(int x, int y) { FVMouse(TFrameMouse::Move, this, x, y); }
void TSubFrameSet::MouseUp(TMouseButton button, int x, int y) {
  if (button == TMouseButton::Left) FVMouse(TFrameMouse::Up, this, x, y);
}

void TSubFrameSet::Paint(TCanvas& canvas) {
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(ClientRect());
  if (FInset > 0) DrawBevel(canvas, FInset);
}

// ---------------------------------------------------------------------------------------------
// TFrameSet

TFrameSet::TFrameSet(TFrameViewer* owner) : TSubFrameSet(owner, nullptr, nullptr), FMasterViewer(owner) {
  MasterSet = this;
  CharSet = owner->CharSet;
  const bool noBorder = owner->Options().count(fvNoBorder) > 0;
  FFrameBevel = noBorder ? 0 : 2;
  FInset = noBorder ? 0 : 2;
}

// The cells must go in this body: their destructors write to FNamedFrames, FPageViewers and
// FCellCount, which are destroyed as soon as it ends.
TFrameSet::~TFrameSet() {
  // The cells still tell this set when they go.
  Clear();
  DestroyComponents();
}

std::vector<TfvFrame*> TFrameSet::AllFrames() {
  std::vector<TfvFrame*> frames;
  AddFrames(frames);
  return frames;
}

void TFrameSet::EndFrameSet() {
  TSubFrameSet::EndFrameSet();
  // The size laid out for is remembered, so that Resized can tell a real change from a repeated
  // call.
  FLaidOutWidth = std::max(0, Width() - 2 * FInset);
  FLaidOutHeight = std::max(0, Height() - 2 * FInset);
  InitializeDimensions(FInset, FInset, FLaidOutWidth, FLaidOutHeight);
}

void TFrameSet::TakeHead(const TPageHead& head) {
  TSubFrameSet::TakeHead(head);
  FTopTitle = head.Title;
  FTopTitleText = head.TitleText;
}

void TFrameSet::Resized() {
  const int w = std::max(0, Width() - 2 * FInset), h = std::max(0, Height() - 2 * FInset);
  // A new size shares the area out again from the page's own sizes, which discards dragged lines.
  // At an unchanged size the dragged shares are kept.
  if (w != FLaidOutWidth || h != FLaidOutHeight) {
    InitializeDimensions(FInset, FInset, w, h);
    FLaidOutWidth = w;
    FLaidOutHeight = h;
  }
  CalcSizes();
}

void TFrameSet::LoadFromFile(const std::string& fileName, const std::string& destination) {
  // The old tree is gone before the new file is read. A failure in ReadFrameSet is not caught here
  // and leaves the caller with the tree not fully built.
  Clear();
  FNesting = 0;
  // Must be set before any frame loads: without a root folder, DiscRoot takes the folder of this
  // file as its limit.
  FTopFile = fileName;
  FTopTitle.clear();
  FTopTitleText.clear();
  TFrameViewer& viewer = *FMasterViewer;
  if (viewer.IsFrameFile(fileName)) {
    viewer.ReadFrameSet(*this, fileName);
    LoadFiles();
    CalcSizes();
    bool nearFixed = false, farFixed = false;
    CheckNoResize(nearFixed, farFixed);
    if (FMetaRefreshDelay >= 0) FMasterViewer->ArmTopRefresh(FMetaRefreshDelay, FMetaRefreshURL);
    return;
  }
  auto* frame = new TfvFrame(this, this, FolderOf(fileName), nullptr);
  frame->SetParent(this);
  frame->FCurrentSrc = frame->FTagSrc = fileName;
  frame->FSrcAnchor = destination;
  FCells.push_back(frame);
  // The base version is called because it only matches sizes to cells: one cell, one entry, no
  // filler frame. The layout follows in Resized.
  TSubFrameSet::EndFrameSet();
  // Real sizes are never below 0, so -1 forces Resized to share out the area.
  FLaidOutWidth = FLaidOutHeight = -1;
  Resized();
  frame->LoadFiles();
  // An empty file name creates no viewer, and the title then stays cleared.
  if (TPageViewer* page = frame->Viewer()) {
    FTopTitle = page->DocumentTitle();
    FBaseTargetName = page->BaseTarget();
  }
}
