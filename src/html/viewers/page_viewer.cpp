#include "html/viewers/page_viewer.h"

#include <algorithm>
#include <cstdlib>

#include "html/building/html_parser.h"
#include "html/layout/form_control_kinds.h"
#include "html/layout/hit_test.h"
#include "html/layout/page_background.h"
#include "html/layout/section_list.h"
#include "html/viewers/gif_animator.h"
#include "html/viewers/link_names.h"
#include "html/viewers/page_folder.h"
#include "platform/canvas.h"
#include "platform/messages.h"
#include "platform/post_call.h"
#include "platform/scroll_bar.h"
#include "platform/streams.h"
#include "platform/timer.h"

TPageViewer::TPageViewer(TComponent* owner)
    : TControl(owner),
      FDocument(std::make_unique<TSectionList>()),
      FAnimator(std::make_unique<TGifAnimator>(*this, *FDocument)),
      FVBar(new TScrollBar(this)) {
  FVBar->SetParent(this);
  FVBar->SetVisible(false);
  FVBar->SetSmallChange(SmallChange);
  FVBar->OnChange = [this](TScrollBar* bar) { SetPosition(bar->Position()); };
  SetFocusTaking(TFocusTaking::Click);
  SetOpaque(true);  // Paint fills the whole control, so scrolling can move its pixels
  FDocument->Forms.PaintPanel = this;
  FDocument->Forms.Events.FormControlEnter = [this](TFormControlObj* control) { FormControlEnterEvent(control); };
  FHoverTimer = new TTimer(this);
  FHoverTimer->SetInterval(200);
  FHoverTimer->OnTimer = [this](TTimer*) { HTMLTimerTimer(); };
  FScrollTimer = new TTimer(this);
  FScrollTimer->SetInterval(100);
  FScrollTimer->OnTimer = [this](TTimer*) { ScrollLoopStep(); };
  SetBounds(0, 0, 150, 150);
  Clear();
}

TPageViewer::~TPageViewer() = default;

namespace {

// What a page reads from its folder, and its META tags told to the viewer.
class TPageViewerEvents : public TPageFolderEvents {
 public:
  TPageViewerEvents(TPageViewer& viewer, std::string folder) : TPageFolderEvents(std::move(folder)), FViewer(viewer) {}
  void OnMeta(const std::string& httpEquiv, const std::string&, const std::string& content) override {
    FViewer.HandleMeta(httpEquiv, content);
  }

 private:
  TPageViewer& FViewer;
};

}  // namespace

void TPageViewer::SetBorderStyle(THTMLBorderStyle style) {
  FBorderStyle = style;
  DoLogic();
  Invalidate();
}

void TPageViewer::SetScrollBars(TScrollStyle style) {
  FScrollBars = style;
  DoLogic();
  Invalidate();
}

void TPageViewer::Clear() {
  FHoverTimer->SetEnabled(false);
  FDocument->Clear();
  FCaret = 0;
  FSelAnchor = -1;
  TPageDefaults defaults = ViewerPageDefaults(CharSet);
  defaults.Style.FontName = DefFontName;
  defaults.Style.PointSize = DefFontSize;
  defaults.Style.TextColor = DefFontColor;
  defaults.Background = DefBackground;
  defaults.Style.MarginWidth = MarginWidth;
  defaults.Style.MarginHeight = MarginHeight;
  FDocument->SetFonts(defaults);
  FCurrentFile.clear();
  FTitle.clear();
  FBase.clear();
  FBaseTarget.clear();
  FSourceLength = 0;
  FPosition = 0;
  DoLogic();
  Invalidate();
}

// A "#name" after the file name scrolls to that anchor; without one (or when the page lacks it) a
// new file starts at the top and the same file again keeps its scroll position.
void TPageViewer::LoadFromFile(const std::string& fileName) {
  if (fileName.empty()) return;
  const size_t hash = fileName.find('#');
  const std::string file = fileName.substr(0, hash);
  const std::vector<uint8_t> bytes = ReadFileBytes(file);
  const std::string oldName = FCurrentFile, oldTitle = FTitle;
  const int oldPosition = FPosition;
  FRefreshSeconds = 0;
  LoadFromString(std::string(bytes.begin(), bytes.end()), FolderOf(file), file, TMetaRefreshTime::Later);
  FCurrentFile = file;
  CheckVisitedLinks();
  if (hash == std::string::npos || !PositionTo(fileName.substr(hash))) SetPosition(file == oldName ? oldPosition : 0);
  if (file != oldName) BumpHistory(oldName, oldTitle, oldPosition);
  FireMetaRefresh();
}

void TPageViewer::LoadFromString(const std::string& text, const std::string& folder, const std::string& name,
                                 TMetaRefreshTime refresh) {
  Clear();
  FRefreshSeconds = 0;
  if (IsTextFileName(name)) {
    ParseTextString(text, *FDocument);
  } else {
    InitLoad(folder);
    TPageViewerEvents events(*this, folder);
    const TPageHead head = ParseHTMLString(text, *FDocument, &events);
    FTitle = head.Title;
    FBase = head.Base;
    FBaseTarget = head.BaseTarget;
    FDocument->Pictures.GetBackgroundBitmap(*FDocument);
  }
  FCurrentFile = name;
  FSourceLength = text.size();
  DoLogic();
  Invalidate();
  if (refresh == TMetaRefreshTime::Now) FireMetaRefresh();
}

int TPageViewer::LayOut(int width) {
  // Content wider than the paint area is cut: there is no horizontal scrolling.
  int curs = 0, widest = 0;
  FDocHeight = FDocument->DoLogic(0, std::max(1, width), Height() - Border(), widest, curs);
  return FDocHeight;
}

// Laid out at the full width unless the page is taller than the control: then again beside the
// scroll bar, and back at the full width if the narrower page no longer needs the bar. A page of
// kReserveBarSource characters or more is laid out once, beside the bar's room: it is almost
// always taller, and a second layout of a large page costs as much as the first.
void TPageViewer::DoLogic() {
  constexpr size_t kReserveBarSource = 10000;
  const int b = Border();
  const int w = Width() - b;
  const int barWidth = TScrollBar::DefaultWidth();
  if (FScrollBars == TScrollStyle::ssNone) LayOut(w);
  else if (FSourceLength >= kReserveBarSource) LayOut(w - barWidth);
  else if (LayOut(w) >= Height() - b && LayOut(w - barWidth) < Height() - b) LayOut(w);
  FAnimator->AfterLayout();
  DoScrollBars();
}

void TPageViewer::DoScrollBars() {
  const int b = Border(), f = b / 2;
  const int barWidth = TScrollBar::DefaultWidth();
  const bool bar = FScrollBars != TScrollStyle::ssNone && FDocHeight >= Height() - b;
  const int pw = bar ? Width() - barWidth : Width();
  FPaintArea = Rect(f, f, std::max(f, pw - f), std::max(f, Height() - f));
  FVBar->SetVisible(bar);
  FVBar->SetBounds(Width() - barWidth - f, f, barWidth, FPaintArea.Height());
  FVBar->SetParams(FPosition, FDocHeight, std::max(1, FPaintArea.Height()));
  SetPosition(FPosition);
}

bool TPageViewer::VScrollBarVisible() const { return FVBar->Visible(); }

void TPageViewer::SetPosition(int y) {
  const int position = std::max(0, std::min(y, FDocHeight - FPaintArea.Height()));
  FVBar->SetPosition(position);
  if (position == FPosition) return;
  const int dy = FPosition - position;
  FPosition = position;
  ScrollView(dy);
}

// A step shorter than the view moves what is shown and paints only the strip it uncovers; a
// background fixed to the view, or a jump, repaints the whole view.
void TPageViewer::ScrollView(int dy) {
  const bool fixedBackground = FDocument->BackgroundPosition[1].Fixed && FDocument->Pictures.BackgroundBitmap();
  if (!Showing() || fixedBackground || std::abs(dy) >= FPaintArea.Height()) {
    Invalidate();
    return;
  }
  ScrollRect(0, dy, FPaintArea);
  FDocument->Forms.FormControlList.ScrolledBy(dy, FPaintArea);
  FDocument->Pictures.ScrolledBy(dy, FPaintArea);
}

void TPageViewer::Resized() { DoLogic(); }

void TPageViewer::Paint(TCanvas& canvas) {
  const TRect client = ClientRect();
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = FDocument->BackgroundColor;
  canvas.FillRect(Intersection(client, canvas.PaintBounds()));
  // Painting subtracts the offset from document y: the page's top sits at the paint area's top.
  FDocument->YOffset = FPosition - FPaintArea.Top;
  DrawPageBackground(canvas, *FDocument, FPaintArea);
  if (Border() > 0) {
    canvas.Brush.Color = clBtnShadow;
    canvas.FrameRect(client);
  }
  // Only the part of the view this paint covers is drawn (a strip after a scroll step).
  const TRect area = Intersection(FPaintArea, canvas.PaintBounds());
  const bool wholeView = area == FPaintArea;
  canvas.SetClipRect(area);
  if (wholeView) FAnimator->BeforePaint();
  FDocument->Draw(canvas, area, FPaintArea.Width(), FPaintArea.Left,
                  wholeView ? TSectionList::TPaintScope::WholeView : TSectionList::TPaintScope::PartOfView);
  FAnimator->AfterPaint();
  canvas.ResetClip();
}

bool TPageViewer::GetURL(int x, int y, TUrlTarget& url, std::string& title) {
  if (!FPaintArea.Contains(TPoint{x, y})) return false;
  return ::GetURL(*FDocument, x, y + FDocument->YOffset, url, title);
}

bool TPageViewer::MouseWheel(int delta, int, int) {
  // Three lines of the small change a notch, up for a wheel turned away from the user.
  constexpr int kWheelLines = 3;
  if (delta == 0) return false;
  SetPosition(FPosition + (delta > 0 ? -1 : 1) * SmallChange * kWheelLines);
  return true;
}

bool TPageViewer::KeyDown(int key) {
  if (EndMiddleScroll()) return true;  // any key only ends the middle-button mode
  const int largeChange = std::max(1, FPaintArea.Height() - SmallChange);
  switch (key) {
    case VK_PRIOR: SetPosition(FPosition - largeChange); return true;
    case VK_NEXT: SetPosition(FPosition + largeChange); return true;
    case VK_END: SetPosition(FDocHeight); return true;
    case VK_HOME: SetPosition(0); return true;
    case VK_UP: SetPosition(FPosition - SmallChange); return true;
    case VK_DOWN: SetPosition(FPosition + SmallChange); return true;
    default: return false;
  }
}

void TPageViewer::SetOnFormSubmit(TFormSubmitEvent handler) {
  FOnFormSubmit = std::move(handler);
  if (!FOnFormSubmit) {
    FDocument->Forms.Events.SubmitHook = nullptr;
    return;
  }
  // The owner hears of it once the click or key that submitted has been handled.
  FDocument->Forms.Events.SubmitHook = [this](TFormSubmission s) {
    PostCall(*this, [this, s = std::move(s)]() {
      if (FOnFormSubmit) FOnFormSubmit(this, s.Action, s.Target, s.EncType, s.Method, s.Results);
    });
  };
}

TFormData TPageViewer::GetFormData() { return FDocument->Forms.GetFormcontrolData(); }

void TPageViewer::SetFormData(const TFormData& data) { FDocument->Forms.SetFormcontrolData(data); }
