#pragma once
// Where the text of a page viewer's document is: the document position of a piece of text, and a
// client point over the character at a position (searched on the page as last painted).
#include <optional>
#include <string>

#include "html/layout/hit_test.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"

// The document position of the first occurrence of text inside one section; -1 when none.
inline int DocumentPositionOf(TPageViewer& viewer, const std::u16string& text) {
  for (TSectionBase* base : viewer.Document().PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section) continue;
    const size_t at = section->Text.find(text);
    if (at != std::u16string::npos) return section->FirstChar + static_cast<int>(at);
  }
  return -1;
}

inline std::optional<TPoint> ClientPointOf(TPageViewer& viewer, int position) {
  viewer.PaintToBitmap();
  const TRect area = viewer.PaintArea();
  for (int y = area.Top; y < area.Bottom; ++y)
    for (int x = area.Left; x < area.Right; ++x)
      if (CharacterPositionAt(viewer.Document(), x, y + viewer.Document().YOffset) == position) return TPoint{x, y};
  return std::nullopt;
}
