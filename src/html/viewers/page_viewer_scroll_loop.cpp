// The page viewer's scroll loop. It runs from a 100 ms timer while the left button drags a
// selection above or below the page (one small change a step, eight beyond 15 pixels), or while
// the middle-button mode has the pointer more than 20 pixels from where it started (8 pixels a
// step, 32 beyond 60). The pointer is the one the viewer was last told of.
#include <cstdlib>

#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/timer.h"

namespace {

constexpr int kDragFastZone = 15;  // pixels beyond the page's edge for the fast drag step
constexpr int kDragFastFactor = 8;
constexpr int kMiddleFastZone = 60;
constexpr int kMiddleStep = 8;
constexpr int kMiddleFastStep = 32;

}  // namespace

void TPageViewer::StartMiddleScroll(int y) {
  FMiddleScroll = true;
  FMiddleAnchorY = y;
  SetCursor(TCursor::ScrollUpDown);
}

bool TPageViewer::EndMiddleScroll() {
  if (!FMiddleScroll) return false;
  FMiddleScroll = false;
  StopScrollLoop();
  SetCursor(TCursor::IBeam);
  return true;
}

void TPageViewer::StartScrollLoop() {
  FAutoScrolling = true;
  FScrollTimer->SetEnabled(true);
}

void TPageViewer::StopScrollLoop() {
  FAutoScrolling = false;
  FScrollTimer->SetEnabled(false);
  if (FMiddleScroll) SetCursor(TCursor::ScrollUpDown);
}

void TPageViewer::ScrollLoopStep() {
  const int top = FPointer.Y - FPaintArea.Top, height = FPaintArea.Height();
  const int fromAnchor = FPointer.Y - FMiddleAnchorY;
  const bool dragging = FAutoScrolling && FLeftDown && (top <= 0 || top > height);
  const bool middle = FAutoScrolling && FMiddleScroll && std::abs(fromAnchor) > MiddleScrollDeadZone;
  if (!dragging && !middle) {
    StopScrollLoop();
    return;
  }
  int position = FPosition;
  if (dragging) {
    if (top < -kDragFastZone) position -= kDragFastFactor * SmallChange;
    else if (top <= 0) position -= SmallChange;
    else if (top > height + kDragFastZone) position += kDragFastFactor * SmallChange;
    else position += SmallChange;
  } else {
    if (fromAnchor < -kMiddleFastZone) position -= kMiddleFastStep;
    else if (fromAnchor < 0) position -= kMiddleStep;
    else if (fromAnchor > kMiddleFastZone) position += kMiddleFastStep;
    else position += kMiddleStep;
    SetCursor(fromAnchor < 0 ? TCursor::ScrollUp : TCursor::ScrollDown);
  }
  SetPosition(position);
  DoHilite(FPointer.X, FPointer.Y);
  Invalidate();
}
