#include "html/viewers/page_viewer.h"

#include <algorithm>

#include "html/layout/form_control_kinds.h"
#include "html/layout/hit_test.h"
#include "html/layout/page_background.h"
#include "html/layout/section_list.h"
#include "html/viewers/gif_animator.h"
#include "platform/canvas.h"
#include "platform/messages.h"
#include "platform/post_call.h"
#include "platform/scroll_bar.h"

TPageViewer::TPageViewer(TComponent* owner)
    : TControl(owner),
      FDocument(std::make_unique<TSectionList>()),
      FAnimator(std::make_unique<TGifAnimator>(*this, *FDocument)),
      FVBar(new TScrollBar(this)),
      FHBar(new TScrollBar(this, TScrollBarKind::Horizontal)) {
  FVBar->SetParent(this);
  FVBar->SetVisible(false);
  FVBar->SetSmallChange(SmallChange);
  FVBar->OnChange = [this](TScrollBar* bar) { SetPosition(bar->Position()); };
  FHBar->SetParent(this);
  FHBar->SetVisible(false);
  FHBar->SetSmallChange(HSmallChange);
  FHBar->OnChange = [this](TScrollBar* bar) { SetHScrollPos(bar->Position()); };
  SetFocusTaking(TFocusTaking::Click);
  FDocument->Forms.PaintPanel = this;
  FDocument->Forms.Events.FormControlEnter = [this](TFormControlObj* control) {
    ScrollIntoView(control->PaintY, control->ImageHeight);
  };
  SetBounds(0, 0, 150, 150);
  Clear();
}

TPageViewer::~TPageViewer() = default;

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
  FDocument->Clear();
  SetDocumentDefaults();
  FCurrentFile.clear();
  FTitle.clear();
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
  FPosition = position;
  Invalidate();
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
  canvas.FillRect(client);
  // Painting subtracts the offset from document y: the page's top sits at the paint area's top.
  FDocument->YOffset = FPosition - FPaintArea.Top;
  DrawPageBackground(canvas, *FDocument, FPaintArea, FHScrollPos);
  if (Border() > 0) {
    canvas.Brush.Color = clBtnShadow;
    canvas.FrameRect(client);
  }
  canvas.SetClipRect(FPaintArea);
  FAnimator->BeforePaint();
  FDocument->Draw(canvas, FPaintArea, MaxDocWidth, FPaintArea.Left - FHScrollPos);
  FAnimator->AfterPaint();
  canvas.ResetClip();
}

bool TPageViewer::GetURL(int x, int y, TUrlTarget& url, std::string& title) {
  if (!FPaintArea.Contains(TPoint{x, y})) return false;
  return ::GetURL(*FDocument, x, y + FDocument->YOffset, url, title);
}

void TPageViewer::MouseMove(int x, int y) {
  TUrlTarget url;
  std::string title;
  const bool overLink = GetURL(x, y, url, title);
  SetCursor(overLink ? TCursor::HandPoint : TCursor::Default);
  SetHint(overLink ? title : std::string());
  if (FLeftDown) ExtendSelection(x, y);
}

void TPageViewer::MouseDown(TMouseButton button, int x, int y) {
  if (button == TMouseButton::Left) {
    FLeftDown = true;
    FLinkClicked = false;
    StartSelection(x, y);
  }
  if (OnEnter) OnEnter(this);
}

void TPageViewer::MouseUp(TMouseButton button, int x, int y) {
  if (button != TMouseButton::Left || !FLeftDown) return;
  ExtendSelection(x, y);
  FSelecting = false;
  FLeftDown = false;
  if (FDocument->SelStart < FDocument->SelEnd) return;  // a selection was made, not a click
  if (FPaintArea.Contains(TPoint{x, y})) {
    if (TImageFormControlObj* input = FDocument->Forms.ImageInputAt(x, y + FDocument->YOffset)) {
      input->ImageClick();
      return;
    }
  }
  TUrlTarget url;
  std::string title;
  if (!GetURL(x, y, url, title)) return;
  FHoverURL = url.Url;
  FHoverTarget = url.Target;
  FLinkClicked = true;
  bool handled = false;
  if (OnHotSpotClick) OnHotSpotClick(this, FHoverURL, handled);
  if (!handled) UrlAction();
}

bool TPageViewer::MouseWheel(int delta, int, int) {
  // Three lines of the small change a notch, up for a wheel turned away from the user.
  constexpr int kWheelLines = 3;
  if (delta == 0) return false;
  SetPosition(FPosition + (delta > 0 ? -1 : 1) * SmallChange * kWheelLines);
  return true;
}

bool TPageViewer::KeyDown(int key) {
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

void TPageViewer::ScrollIntoView(int top, int height) {
  const int visible = FPaintArea.Height();
  if (top < FPosition) SetPosition(top);
  else if (top + height > FPosition + visible) SetPosition(top + height - visible);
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
