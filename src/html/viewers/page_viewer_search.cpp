// The page viewer's search: from the caret, forwards or backwards, the hit selected and brought
// into view; and a form control that takes the focus outside the view brought into it.
#include "html/layout/form_controls.h"
#include "html/layout/section_list.h"
#include "html/layout/text_search.h"
#include "html/viewers/page_viewer.h"
#include "platform/codepages.h"

namespace {

// A hit or focused control closer than this to the view's bottom counts as out of view.
constexpr int kViewBottomMargin = 20;
// A hit closer than this to the view's right edge counts as out of view.
constexpr int kViewRightMargin = 50;

}  // namespace

bool TPageViewer::FindEx(const std::u16string& text, TMatchCase matchCase, TSearchDirection direction) {
  if (text.empty()) return false;
  const std::u16string wanted = matchCase == TMatchCase::Yes ? text : WideLowerCase(text);
  const int at = direction == TSearchDirection::Forward ? FindString(*FDocument, FCaret, wanted, matchCase)
                                                        : FindStringR(*FDocument, FCaret, wanted, matchCase);
  if (at < 0) return false;
  const int end = at + static_cast<int>(wanted.size());
  FDocument->SelStart = at;
  FDocument->SelEnd = end;
  FCaret = direction == TSearchDirection::Forward ? end : at;
  if (const std::optional<TPoint> place = CursorToXY(*FDocument, at)) {
    const int visible = FPaintArea.Height();
    if (place->Y < FPosition || place->Y > FPosition + visible - kViewBottomMargin) SetPosition(place->Y - visible / 2);
    // x is where the hit was painted: back to page coordinates to compare with the sideways view.
    const int x = place->X - FPaintArea.Left + FHScrollPos, wide = FPaintArea.Width();
    if (x < FHScrollPos || x > FHScrollPos + wide - kViewRightMargin) SetHScrollPos(x - wide / 2);
  }
  Invalidate();
  return true;
}

bool TPageViewer::Find(const std::u16string& text, TMatchCase matchCase) {
  return FindEx(text, matchCase, TSearchDirection::Forward);
}

void TPageViewer::FormControlEnterEvent(TFormControlObj* control) {
  const int top = control->PaintY, visible = FPaintArea.Height();
  if (top < FPosition || top > FPosition + visible - kViewBottomMargin) SetPosition(top - visible / 2);
  Invalidate();
}
