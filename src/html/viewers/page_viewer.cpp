#include "html/viewers/page_viewer.h"

#include <algorithm>
#include <cstdlib>

#include "html/layout/form_control_kinds.h"
#include "html/layout/hit_test.h"
#include "html/layout/page_background.h"
#include "html/layout/section_list.h"
#include "html/viewers/gif_animator.h"
#include "platform/canvas.h"
#include "platform/messages.h"
#include "platform/post_call.h"
#include "platform/scroll_bar.h"
#include "platform/timer.h"

TPageViewer::TPageViewer(TComponent* owner)
    : TControl(owner),
      FDocument(std::make_unique<TSectionList>()),
      FAnimator(std::make_unique<TGifAnimator>(*this, *FDocument)),
      FVBar(new TScrollBar(this)),
      FHBar(new TScrollBar(this, TScrollBarKind::Horizontal)) {
  FDocument->OnFetchFailed = [this](const TFetchFailure& failure) {
    if (!OnFetchFailed || FCurrentFile.empty()) return;
    TFetchFailure named = failure;
    named.Page = FCurrentFile;
    OnFetchFailed(named);
  };
  FVBar->SetParent(this);
  FVBar->SetVisible(false);
  FVBar->SetSmallChange(SmallChange);
  FVBar->OnChange = [this](TScrollBar* bar) { SetPosition(bar->Position()); };
  FHBar->SetParent(this);
  FHBar->SetVisible(false);
  FHBar->SetSmallChange(HSmallChange);
  FHBar->OnChange = [this](TScrollBar* bar) { SetHScrollPos(bar->Position()); };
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
  InitLinkFocus();
  SetBounds(0, 0, 150, 150);
  Clear();
}

TPageViewer::~TPageViewer() {
  // A link or field of the page that has the focus gives it to the viewer while the viewer is
  // whole: its controls go with the page below, and a focus change then would reach a viewer
  // half taken apart.
  if (FocusWithin() && !Focused()) SetFocus();
}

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
  if (FBusy) return;
  FHoverTimer->SetEnabled(false);
  FDocument->Clear();
  FCaret = 0;
  FSelAnchor = -1;
  SetDocumentDefaults();
  FCurrentFile.clear();
  FTitle.clear();
  FTitleText.clear();
  FBase.clear();
  FBaseTarget.clear();
  FSourceLength = 0;
  FPosition = 0;
  FHScrollPos = 0;
  DoLogic();
  Invalidate();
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

// While a load runs only the bars follow the new size; the load lays the page out when done.
void TPageViewer::Resized() {
  if (FBusy) DoScrollBars();
  else Layout();
}

void TPageViewer::Paint(TCanvas& canvas) {
  const TRect client = ClientRect();
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = FDocument->BackgroundColor;
  canvas.FillRect(Intersection(client, canvas.PaintBounds()));
  if (FBusy) return;  // a page being built or laid out is painted when it stands
  // Painting subtracts the offset from document y: the page's top sits at the paint area's top.
  FDocument->YOffset = FPosition - FPaintArea.Top;
  DrawPageBackground(canvas, *FDocument, FPaintArea, FHScrollPos);
  if (FrameShown()) {
    canvas.Brush.Color = clBtnShadow;
    canvas.FrameRect(client);
  }
  // Only the part of the view this paint covers is drawn (a strip after a scroll step).
  const TRect area = Intersection(FPaintArea, canvas.PaintBounds());
  const bool wholeView = area == FPaintArea;
  canvas.SetClipRect(area);
  if (wholeView) FAnimator->BeforePaint();
  FDocument->Draw(canvas, area, MaxDocWidth, FPaintArea.Left - FHScrollPos,
                  wholeView ? TSectionList::TPaintScope::WholeView : TSectionList::TPaintScope::PartOfView);
  FAnimator->AfterPaint();
  canvas.ResetClip();
}

bool TPageViewer::GetURL(int x, int y, TUrlTarget& url, std::string& title) {
  if (!FPaintArea.Contains(TPoint{x, y})) return false;
  return ::GetURL(*FDocument, x, y + FDocument->YOffset, url, title);
}

bool TPageViewer::KeyDown(int key) {
  if (FBusy) return false;
  if (EndMiddleScroll()) return true;  // any key only ends the middle-button mode
  const int largeChange = std::max(1, FPaintArea.Height() - SmallChange);
  switch (key) {
    case VK_PRIOR: SetPosition(FPosition - largeChange); return true;
    case VK_NEXT: SetPosition(FPosition + largeChange); return true;
    case VK_END: SetPosition(FDocHeight); return true;
    case VK_HOME: SetPosition(0); return true;
    case VK_UP: SetPosition(FPosition - SmallChange); return true;
    case VK_DOWN: SetPosition(FPosition + SmallChange); return true;
    case VK_LEFT: SetHScrollPos(FHScrollPos - HSmallChange); return true;
    case VK_RIGHT: SetHScrollPos(FHScrollPos + HSmallChange); return true;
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
