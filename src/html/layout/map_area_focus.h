#pragma once
// An image-map area from the keyboard and for screen readers: a Tab stop like a link's
// (link_focus.h), named by the area's ALT, else its TITLE, else its address, placed over the
// area's box on the painted picture, followed by Enter or a reader's action. While it has the
// focus the picture draws a focus rectangle around the area's box.
#include <string>

#include "html/layout/image_map.h"
#include "html/layout/link_focus.h"

class TImageObj;
class TSectionList;

class TMapAreaFocusControl : public TJumpFocusControl {
 public:
  TMapAreaFocusControl(TSectionList& document, const TImageObj& image, const TMapArea& area);
  const TImageObj& Image() const { return FImage; }
  const TMapArea& Area() const { return FArea; }

  std::string AccessibleName() const override;
  void DoAccessibleAction() override;
  TRect AccessibleArea() const override;
  void FocusChanged(bool focused) override;

 private:
  const TImageObj& FImage;
  TMapArea FArea;
};
