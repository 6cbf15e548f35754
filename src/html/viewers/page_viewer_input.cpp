// The page viewer's mouse buttons: a left press starts a selection (with Shift, extends it from
// the caret), a left release on a link follows it, a right release reports what lies under it,
// a middle press starts middle-button scrolling; a release over a picture is reported too.
#include <cstdlib>

#include "html/layout/form_control_kinds.h"
#include "html/layout/image_hit_test.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/timer.h"

void TPageViewer::MouseDown(TMouseButton button, int x, int y) {
  if (FBusy) return;  // a page still loading has nothing to press
  FPointer = TPoint{x, y};
  FLinkClicked = false;
  if (EndMiddleScroll()) {
    // the press only ends the middle-button mode
  } else if (button == TMouseButton::Middle) {
    StartMiddleScroll(y);
  } else if (button == TMouseButton::Left) {
    FLeftDown = true;
    StartSelection(x, y, InputShiftState());
  }
  if (OnEnter) OnEnter(this);
}

void TPageViewer::MouseMove(int x, int y) {
  if (FBusy) return;
  FPointer = TPoint{x, y};
  FPointerInside = FPaintArea.Contains(FPointer);
  if (FMiddleScroll) {
    if (!FAutoScrolling && std::abs(y - FMiddleAnchorY) > MiddleScrollDeadZone) StartScrollLoop();
    return;
  }
  UpdateHover(x, y, InputShiftState());
  if (!FLeftDown) return;
  const int top = y - FPaintArea.Top;
  if (!FAutoScrolling && (top <= 0 || top >= FPaintArea.Height())) StartScrollLoop();
  if (!FNoSelect) DoHilite(x, y);
}

void TPageViewer::MouseUp(TMouseButton button, int x, int y) {
  if (FBusy) return;
  FPointer = TPoint{x, y};
  if (FMiddleScroll) {
    // Releasing the middle button where it went down keeps the mode on.
    if (button != TMouseButton::Middle || y != FMiddleAnchorY) EndMiddleScroll();
    return;
  }
  const TShiftState shift = InputShiftState();
  if (OnImageClick && FPaintArea.Contains(FPointer)) {
    if (const auto image = ImageAt(*FDocument, x, y + FDocument->YOffset))
      OnImageClick(this, image->Image, button, shift, image->X, image->Y);
  }
  if (button == TMouseButton::Right && OnRightClick) RightClick(x, y);
  if (button != TMouseButton::Left) return;
  StopScrollLoop();
  const bool leftWasDown = FLeftDown;
  FLeftDown = false;
  if (shift.Shift) {
    FSelecting = false;  // the selection stays extended to the caret
    return;
  }
  DoHilite(x, y);
  FSelecting = false;
  if (leftWasDown && FDocument->SelStart >= FDocument->SelEnd) FollowLinkAt(x, y);
}

// A click that made no selection: an image button is pressed, a link followed (offered to
// OnHotSpotClick first).
void TPageViewer::FollowLinkAt(int x, int y) {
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

void TPageViewer::RightClick(int x, int y) {
  TRightClickParameters parameters;
  if (FPaintArea.Contains(TPoint{x, y})) {
    if (const auto image = ImageAt(*FDocument, x, y + FDocument->YOffset)) {
      parameters.ImageObj = image->Image;
      parameters.PosInImageX = image->X;
      parameters.PosInImageY = image->Y;
    }
  }
  TUrlTarget url;
  std::string title;
  if (GetURL(x, y, url, title)) {
    parameters.HotURL = url.Url;
    parameters.HotTarget = url.Target;
  }
  if (const std::optional<TWordAtCursor> word = GetWordAtCursor(x, y)) parameters.WordUnderCursor = word->Word;
  // No hover ends while the owner's menu is up, whatever happens in it.
  struct THoverPause {
    TTimer& Timer;
    explicit THoverPause(TTimer& timer) : Timer(timer) { Timer.SetEnabled(false); }
    ~THoverPause() { Timer.SetEnabled(true); }
    THoverPause(const THoverPause&) = delete;
    THoverPause& operator=(const THoverPause&) = delete;
  } pause(*FHoverTimer);
  OnRightClick(this, parameters);
}
