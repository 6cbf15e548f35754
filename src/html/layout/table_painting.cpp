// Painting a table: the rows whose band meets the clip, and in each its cells: background,
// content, then the cell's own border or, under a table BORDER, a sunken frame around every cell
// that has content.
#include <algorithm>

#include "html/layout/indent_manager.h"
#include "html/layout/painting.h"
#include "html/layout/section_list.h"
#include "html/layout/table_objects.h"
#include "platform/canvas.h"

using P = PropIndices;

// Returns the table's bottom in document coordinates whether or not anything is painted. The clip
// is in window coordinates, so yOff is subtracted for each comparison with it. A table outside the
// clip returns before PaintX and PaintY are set, so they keep the values of an earlier paint.
int ThtmlTable::Draw1(TCanvas& canvas, const TRect& aRect, IndentManager&, int x, int, int) {
  const int yOff = ParentList->YOffset;
  const int bottom = LayoutY + BoxHeight;
  if (LayoutY - yOff > aRect.Bottom || bottom - yOff < aRect.Top) return bottom;
  PaintX = x;
  PaintY = LayoutY;
  for (size_t r = 0; r < Rows.size() && r + 1 < FRowStarts.size(); ++r) {
    const TCellList& row = *Rows[r];
    const int top = LayoutY + FRowStarts[r] - yOff;
    // Stopping here relies on FRowStarts never decreasing: once one row starts below the clip, so
    // do the later ones.
    if (top > aRect.Bottom) break;
    // A cell spanning rows is painted with the row it starts in, so the tallest span decides, not
    // the row's own height. With top -300, MaxSpanHeight 350 and spacing 2 the row reaches 52 and
    // is still drawn for a clip starting at 0.
    if (top + row.MaxSpanHeight + CellSpacing < aRect.Top) continue;
    for (const auto& cell : row.Cells)
      cell->Draw(canvas, aRect, *this, x + FColumnStarts[static_cast<size_t>(cell->Col)], top);
  }
  return bottom;
}

namespace {

// The picture repeated over box from its top-left corner, drawn where it meets visible.
void TileBackground(TCanvas& canvas, const TBitmap& picture, const TRect& box, const TRect& visible) {
  const int w = picture.Width(), h = picture.Height();
  // A zero size would divide by zero below and keep the tiling loops from advancing.
  if (w <= 0 || h <= 0) return;
  const TRect clip = Rect(std::max(box.Left, visible.Left), std::max(box.Top, visible.Top),
                          std::min(box.Right, visible.Right), std::min(box.Bottom, visible.Bottom));
  if (clip.Left >= clip.Right || clip.Top >= clip.Bottom) return;
  canvas.SetClipRect(clip);
  // Whole tiles above the clip are skipped without shifting the pattern: box.Top -250, clip.Top 0
  // and h 100 give -250 + 200 = -50, still a multiple of h from the box's corner.
  const int firstY = box.Top + (clip.Top - box.Top) / h * h;
  const int firstX = box.Left + (clip.Left - box.Left) / w * w;
  for (int y = firstY; y < clip.Bottom; y += h)
    for (int x = firstX; x < clip.Right; x += w) canvas.Draw(x, y, picture);
  canvas.ResetClip();
}

}  // namespace

void TCellObj::Draw(TCanvas& canvas, const TRect& aRect, const ThtmlTable& table, int x, int y) {
  const int s = table.CellSpacing;
  // The spacing lies inside SpanWidth and SpanHeight, at the left and top only. With x 10, s 2 and
  // SpanWidth 100 the box runs from 12 to 110, and a neighbour placed at 110 starts its own at
  // 112.
  const TRect outer = Rect(x + s, y + s, x + SpanWidth, y + SpanHeight);
  const TRect inner = Rect(outer.Left + BrdLeft, outer.Top + BrdTop, outer.Right - BrdRight, outer.Bottom - BrdBottom);
  if (outer.Top > aRect.Bottom || outer.Bottom < aRect.Top) return;
  const bool tableFrame = BorderStyle == bssNone && table.BorderWidth > 0;
  // The colour reaches one pixel under the border or frame, which is painted later and covers the
  // overlap. A framed table's cell without content gets no frame, so there the extra pixel stays
  // visible.
  TRect fill = inner;
  if (BorderStyle != bssNone) {
    if (BrdRight > 0) ++fill.Right;
    if (BrdBottom > 0) ++fill.Bottom;
  } else if (tableFrame) {
    --fill.Left;
    --fill.Top;
  }
  // A very tall cell is filled only near the clip; this can leave top at or below bottom, which
  // the next test rejects.
  fill.Top = std::max(fill.Top, aRect.Top - 2);
  fill.Bottom = std::min(fill.Bottom, aRect.Bottom + 2);
  if (BackgroundColor != clNone && fill.Top < fill.Bottom && fill.Left < fill.Right) {
    canvas.Brush.Color = BackgroundColor;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(fill);
  }
  TSectionList& document = *Cell->Document;
  if (!BackgroundImage.empty() && document.ShowImages) {
    if (const TBitmap* picture = document.Pictures.BlockPicture(document, BackgroundImage); picture && !picture->Empty())
      TileBackground(canvas, document.Pictures.TilePicture(*picture, true, true), inner, aRect);
  }
  // Takes off the HzSpace and spacing that GetMinMax added to the content's width: SpanWidth 100,
  // HzSpace 8 and s 2 leave 90.
  Cell->DrawCell(canvas, aRect, SpanWidth - HzSpace - s, x + s + PadLeft + BrdLeft, y, 1000, 1000);
  if (BorderStyle != bssNone) {
    const TMarginArray& m = BoxValues;
    const auto style = [&](P p) { return static_cast<BorderStyleType>(m[p]); };
    const SideStyles styles = htStyles(style(P::BorderLeftStyle), style(P::BorderTopStyle), style(P::BorderRightStyle),
                                       style(P::BorderBottomStyle));
    const SideColors colors =
        htColors(m[P::BorderLeftColor], m[P::BorderTopColor], m[P::BorderRightColor], m[P::BorderBottomColor]);
    const bool plain = BrdLeft == 1 && BrdTop == 1 && BrdRight == 1 && BrdBottom == 1 &&
                       std::all_of(styles.begin(), styles.end(), [](BorderStyleType t) { return t == bssSolid; }) &&
                       std::all_of(colors.begin(), colors.end(), [&](TColor c) { return c == colors[0]; });
    if (plain) {
      // The same colour goes in for light and dark, so the raised style shows no shading. Right
      // and bottom are passed less one because outer excludes its end.
      const TColor c = colors[0] == clNone ? clBlack : colors[0];
      RaisedRectColor(canvas, outer.Left, outer.Top, outer.Right - 1, outer.Bottom - 1, c, c, RaisedStyle::Raised, 1);
    } else {
      DrawBorder(canvas, outer, inner, colors, styles, BackgroundColor);
    }
  } else if (tableFrame && HasContent()) {
    if (table.BorderColorsSet)
      RaisedRectColor(canvas, outer.Left, outer.Top, outer.Right - 1, outer.Bottom - 1, table.BorderLight,
                      table.BorderDark, RaisedStyle::Sunken, 1);
    else
      RaisedRect(document, canvas, outer.Left, outer.Top, outer.Right - 1, outer.Bottom - 1, RaisedStyle::Sunken, 1);
  }
}
