#pragma once
// Plays a page's animated GIFs on a viewer: the document's GIF timer (50 ms for the first tick,
// then 40 ms) advances the animations the last paint drew and repaints only where they were
// drawn. The timer runs only while the control is on screen and its last paint drew a running
// animation, so a page whose animations are scrolled out of view, stopped, or in a hidden pane
// costs nothing; the next paint that draws one starts it again.
#include "images/gif/gif_image.h"

class TControl;
class TSectionList;
class TTimer;

class TGifAnimator : private TAnimationTarget {
 public:
  TGifAnimator(TControl& control, TSectionList& document);
  ~TGifAnimator() override;

  // After each layout: the animations start their timing again (copies of one picture in step).
  void AfterLayout();
  // Around each paint of the document.
  void BeforePaint();
  void AfterPaint();
  // One tick of the timer (what the timer runs).
  void Tick();
  bool Running() const;

 private:
  void InvalidateRect(const TRect& rect, bool erase) override;
  TControl& FControl;
  TSectionList& FDocument;
  TTimer* FGifTimer;  // owned by the control
};
