#pragma once
// TFormRegion: its evaluated region becomes the owner window's outline, evaluated again at every
// size change. At most one per form.
#include <functional>
#include <string>

#include "regions/region_comp.h"

// Called on a size change with the region text, which the handler may change.
using TSizeChangedEvent = std::function<void(TComponent* sender, std::string& region)>;

class TFormRegion : public TRegionComp {
 public:
  explicit TFormRegion(TComponent* owner);
  ~TFormRegion() override;

  // True: the client area answers the hit test like a title bar (the window drags by it).
  bool ClientDrag = false;
  // Only for showing the region while a window is designed; kept for stored designs.
  bool DrawOnDesigning = true;
  TSizeChangedEvent OnSizeChanged;

  // Evaluates the current text now and applies it to the window (after the owner's size or
  // pictures changed without the messages that would do it).
  void Evaluate() { SetRegion(FRegionText); }

 protected:
  void HookWndProc(TMessage& message) override;
  void RegionCreated() override;
};
