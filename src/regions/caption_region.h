#pragma once
// TCaptionRegion: every point of its evaluated region answers the hit test as a title bar, so a
// left press there drags the window; the region is painted in the title-bar colour of the window's
// state before the window paints over it. At most one per form.
#include <functional>
#include <string>

#include "platform/colors.h"
#include "platform/popup_menu.h"
#include "regions/form_region.h"
#include "regions/region_comp.h"

class TCaptionRegion : public TRegionComp {
 public:
  explicit TCaptionRegion(TComponent* owner);
  ~TCaptionRegion() override;

  // clNone: not painted in that state.
  TColor ActiveColor() const { return FActiveColor; }
  void SetActiveColor(TColor color);
  TColor InactiveColor() const { return FInactiveColor; }
  void SetInactiveColor(TColor color);
  TSizeChangedEvent OnSizeChanged;
  // Opened by a right press on the region; its shortcuts answer key presses.
  TPopupMenu* PopupMenu = nullptr;

  // True when window point (x, y) drags the window.
  bool IsCaptionPoint(int x, int y) const;

 protected:
  void HookWndProc(TMessage& message) override;
  void RegionCreated() override;

 private:
  TColor CurrentColor() const;
  TColor FActiveColor = clActiveCaption;
  TColor FInactiveColor = clInactiveCaption;
};
