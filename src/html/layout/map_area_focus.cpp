/*
 * Gives one image-map area its name, screen position and actions as a Tab stop. It works from the
 * picture's last painted position and reports through the same LinkFocus.Events callbacks as
 * ordinary links.
 */
#include "html/layout/map_area_focus.h"

#include <algorithm>
#include <initializer_list>

#include "html/layout/floating_objects.h"
#include "html/layout/link_focus.h"
#include "html/layout/section_list.h"
#include "platform/codepages.h"

// The area is copied, but the picture is held by reference and must outlive this control.
TMapAreaFocusControl::TMapAreaFocusControl(TSectionList& document, const TImageObj& image, const TMapArea& area)
    : TJumpFocusControl(document), FImage(image), FArea(area) {}

std::string TMapAreaFocusControl::AccessibleName() const {
  for (const std::string* name : std::initializer_list<const std::string*>{&FArea.Alt, &FArea.Title, &FArea.Href})
    if (!name->empty()) return CodePageToUtf8(FArea.CodePage, *name);
  return {};
}

TRect TMapAreaFocusControl::AccessibleArea() const {
  if (!FImage.Painted) return TRect{};
  // Clipped to the picture: an area from 80 to 120 across a picture 100 wide keeps 80 to 100.
  const TRect box = Intersection(FArea.Box(), Rect(0, 0, FImage.ObjWidth, FImage.ObjHeight));
  if (box.IsEmpty()) return TRect{};
  const int left = FImage.PaintX + FImage.ContentLeft(), top = FImage.PaintY - FDocument.YOffset + FImage.ContentTop();
  return Rect(left + box.Left, top + box.Top, left + box.Right, top + box.Bottom);
}

void TMapAreaFocusControl::DoAccessibleAction() {
  TUrlTarget url;
  url.Url = FArea.Href;
  url.Target = FArea.Target;
  if (FDocument.LinkFocus.Events.Activated) FDocument.LinkFocus.Events.Activated(url);
}

void TMapAreaFocusControl::FocusChanged(bool focused) {
  const TLinkFocusEvents& events = FDocument.LinkFocus.Events;
  // Entered takes a document y, so YOffset isn't subtracted here.
  if (focused && events.Entered) events.Entered(FImage.PaintY + FImage.ContentTop() + std::max(0, FArea.Box().Top));
  if (events.Changed) events.Changed();
}
