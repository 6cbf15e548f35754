/*
 * Drives a document's animations from its painting: AfterLayout stops the timer, a paint that drew
 * an animation starts it, and Tick stops it again when there is nothing to play. BeforePaint and
 * AfterPaint must enclose each paint, since Tick relies on what the last one recorded.
 */
#include "html/viewers/gif_animator.h"

#include "html/layout/section_list.h"
#include "platform/control.h"
#include "platform/timer.h"

namespace {
constexpr int kFirstTickMs = 50;
constexpr int kTickMs = 40;
}  // namespace

TGifAnimator::TGifAnimator(TControl& control, TSectionList& document)
    : FControl(control), FDocument(document), FGifTimer(new TTimer(&control)) {
  FGifTimer->OnTimer = [this](TTimer*) { Tick(); };
}

TGifAnimator::~TGifAnimator() = default;

void TGifAnimator::AfterLayout() {
  FDocument.Pictures.RestartAnimations();
  FGifTimer->SetEnabled(false);
  FGifTimer->SetInterval(kFirstTickMs);
  // The first paint that draws an animation starts the timer.
}

void TGifAnimator::BeforePaint() { FDocument.Pictures.BeginPaint(); }

void TGifAnimator::AfterPaint() {
  // This only ever starts the timer; stopping it is left to Tick and AfterLayout.
  if (FDocument.Pictures.AnimationShown()) FGifTimer->SetEnabled(true);
}

void TGifAnimator::Tick() {
  if (!FControl.Showing() || !FDocument.Pictures.AnimationShown()) {
    FGifTimer->SetEnabled(false);
    return;
  }
  // Passing itself as the target lets the pictures ask for repaints through InvalidateRect below.
  FDocument.Pictures.CheckGIFList(*this);
  // Only the first tick after a layout finds 50 here and changes it to 40.
  if (FGifTimer->Interval() != kTickMs) FGifTimer->SetInterval(kTickMs);
}

bool TGifAnimator::Running() const { return FGifTimer->Enabled(); }

void TGifAnimator::InvalidateRect(const TRect& rect, bool) { FControl.InvalidateRect(rect); }
