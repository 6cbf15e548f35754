// The page viewer's layout passes and scroll bars: the page is laid out at the client width, beside
// the vertical bar when it is taller than the client area, and scrolls sideways when its widest
// content (up to MaxDocWidth) does not fit.
#include <algorithm>

#include "html/layout/section_list.h"
#include "html/viewers/gif_animator.h"
#include "html/viewers/page_viewer.h"
#include "platform/scroll_bar.h"

namespace {

bool AllowsVertical(TScrollStyle style) { return style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth; }
bool AllowsHorizontal(TScrollStyle style) {
  return style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
}

}  // namespace

int TPageViewer::LayOut(int width) {
  int curs = 0;
  FDocWidth = 0;
  FDocHeight = FDocument->DoLogic(0, std::max(1, width), Height() - Border(), FDocWidth, curs);
  return FDocHeight;
}

// One pass when the vertical bar's need is clear; another beside the bar when the page turns out
// taller than the client area (or a horizontal bar would take the room it needed), and a third
// at the full width when the narrower page no longer needs the bar. A page of kReserveBarSource
// characters or more (or with htShowVScroll) is laid out once beside the bar's room: it is
// almost always taller, and a second layout of a large page costs as much as the first.
void TPageViewer::DoLogic() {
  if (FLayingOut) {
    FLayoutAgain = true;
    return;
  }
  struct TLayingOut {
    bool& Flag;
    explicit TLayingOut(bool& flag) : Flag(flag) { Flag = true; }
    ~TLayingOut() { Flag = false; }
  } layingOut(FLayingOut);
  // Pictures delivered during a round change sizes: one more round takes them in (a few at most,
  // so that an owner delivering on every request cannot keep it going).
  for (int round = 0; round < 3; ++round) {
    FLayoutAgain = false;
    LayOutOnce();
    if (!FLayoutAgain) break;
  }
}

void TPageViewer::LayOutOnce() {
  constexpr size_t kReserveBarSource = 10000;
  const int b = Border();
  const int w = Width() - b;
  const int barWidth = TScrollBar::DefaultWidth();
  const bool showVScroll = FOptions.count(htOptionEnum::htShowVScroll) > 0;
  // Whether the page needs the vertical bar when its width beside the bar is wideBeside.
  auto barNeeded = [&](int widthBeside) {
    return FDocHeight >= Height() - b ||
           (AllowsHorizontal(FScrollBars) && FDocHeight >= Height() - b - barWidth && widthBeside < FDocWidth);
  };
  if (!AllowsVertical(FScrollBars)) {
    LayOut(w);
  } else if (showVScroll || FSourceLength >= kReserveBarSource) {
    LayOut(w - barWidth);
  } else {
    LayOut(w);
    if (barNeeded(Width() - barWidth - b)) {
      LayOut(w - barWidth);
      if (!barNeeded(Width() - b)) LayOut(w);
    }
  }
  FAnimator->AfterLayout();
  DoScrollBars();
}

void TPageViewer::DoScrollBars() {
  FDocWidth = std::min(FDocWidth, MaxDocWidth);
  const int f = Border() / 2, b = Border();
  const int barWidth = TScrollBar::DefaultWidth();
  const bool automatic = FOptions.count(htOptionEnum::htShowVScroll) == 0;
  bool vertical = false, verticalEnabled = false, horizontal = false;
  if ((automatic && FDocHeight < Height() - b && Width() - b >= FDocWidth) || FScrollBars == TScrollStyle::ssNone) {
    // the page fits: no bars
  } else if (FScrollBars == TScrollStyle::ssHorizontal) {
    horizontal = Width() - b < FDocWidth;
  } else {
    verticalEnabled = FDocHeight >= Height() - b || (FScrollBars == TScrollStyle::ssBoth &&
                                                     FDocHeight >= Height() - b - barWidth &&
                                                     Width() - barWidth - b < FDocWidth);
    horizontal = FScrollBars == TScrollStyle::ssBoth &&
                 !(Width() - b >= FDocWidth && ((!verticalEnabled && automatic) || Width() - barWidth - b >= FDocWidth));
    vertical = verticalEnabled || !automatic;
  }
  const int pw = vertical || (!automatic && AllowsVertical(FScrollBars)) ? Width() - barWidth : Width();
  const int ph = Height() - b - (horizontal ? barWidth : 0);
  FPaintArea = Rect(f, f, std::max(f, pw - f), std::max(f, f + ph));

  FHBar->SetVisible(horizontal);
  FHBar->SetBounds(f, Height() - barWidth - f, std::max(0, pw - f), barWidth);
  FHBar->SetParams(FHScrollPos, std::max(0, std::max(FDocWidth, pw - b)), std::max(1, FPaintArea.Width()));

  FVBar->SetVisible(automatic ? vertical : AllowsVertical(FScrollBars));
  FVBar->SetEnabled(automatic || verticalEnabled);
  FVBar->SetBounds(Width() - barWidth - f, f, barWidth, FPaintArea.Height());
  FVBar->SetParams(FPosition, FDocHeight, std::max(1, FPaintArea.Height()));
  SetPosition(FPosition);
  SetHScrollPos(FHScrollPos);
}

bool TPageViewer::HScrollBarVisible() const { return FHBar->Visible(); }

int TPageViewer::GetHScrollBarRange() const { return std::max(0, FHBar->Max() - FPaintArea.Width()); }

void TPageViewer::SetHScrollPos(int x) {
  const int position = std::clamp(x, 0, GetHScrollBarRange());
  FHBar->SetPosition(position);
  if (position == FHScrollPos) return;
  FHScrollPos = position;
  Invalidate();
}
