// The page viewer's feedback for the pointer: the cursor (a hand over links and image buttons,
// a text beam over text), the link under it reported through OnHotSpotCovered, the link's
// hover look, the title of a link or picture as the hint, and the 200 ms hover timer that ends
// all of it once the pointer has left the page (the toolkit may not say so while a link's
// look changes under it).
#include "html/layout/hit_test.h"
#include "html/layout/image_hit_test.h"
#include "html/layout/link_hover.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/timer.h"

void TPageViewer::UpdateHover(int x, int y, TShiftState shift) {
  TCursor cursor = TCursor::Default;
  FHoverTitle.clear();
  TUrlTarget url;
  TFontObj* linkRun = nullptr;
  const int docY = y + FDocument->YOffset;
  const bool inside = FPaintArea.Contains(TPoint{x, y});
  if (inside) {
    if (::GetURL(*FDocument, x, docY, url, FHoverTitle, &linkRun) || FDocument->Forms.ImageInputAt(x, docY))
      cursor = TCursor::HandPoint;
  }
  if (SetHoverLink(*FDocument, linkRun)) Invalidate();
  std::optional<TImageAtPoint> image;
  if ((OnImageClick || OnImageOver) && inside) image = ImageAt(*FDocument, x, docY);
  if (image) {
    if (OnImageOver) OnImageOver(this, image->Image, shift, image->X, image->Y);
  } else if (inside && cursor != TCursor::HandPoint && CharacterPositionAt(*FDocument, x, docY) >= 0) {
    cursor = TCursor::IBeam;
  }
  SetCursor(cursor);
  SetHint(FHoverTitle);
  FHoverTimer->SetEnabled(cursor == TCursor::HandPoint);
  if (url.Url == FHoverURL && url.Target == FHoverTarget) return;
  FHoverURL = url.Url;
  FHoverTarget = url.Target;
  if (OnHotSpotCovered) OnHotSpotCovered(this, FHoverURL);
}

void TPageViewer::HTMLTimerTimer() {
  if (FPointerInside) return;
  if (CancelActives(*FDocument)) Invalidate();
  FHoverTimer->SetEnabled(false);
  if (FHoverURL.empty()) return;
  FHoverURL.clear();
  FHoverTarget.clear();
  if (OnHotSpotCovered) OnHotSpotCovered(this, "");
}

bool TPageViewer::HoverTimerRunning() const { return FHoverTimer->Enabled(); }

void TPageViewer::MouseEnter() { FPointerInside = true; }

void TPageViewer::MouseLeave() { FPointerInside = false; }
