// Borders, frames and wrapped text. A border side is the quadrilateral between the outer and
// inner corners of its edge, so adjoining sides meet on the diagonal; vertical coordinates are
// clamped first, keeping far off-screen boxes within the drawing system's range.
#include "html/layout/painting.h"

#include <algorithm>
#include <cmath>

#include "html/layout/section_list.h"
#include "platform/canvas.h"
#include "platform/font_metrics.h"
#include "platform/text_measure.h"

namespace {

constexpr int kClampTop = -200;
constexpr int kClampBottom = 5000;

void ClampVertical(TRect& r) {
  r.Top = std::clamp(r.Top, kClampTop, kClampBottom);
  r.Bottom = std::clamp(r.Bottom, kClampTop, kClampBottom);
}

// Outer and inner corners: bottom-left, top-left, top-right, bottom-right.
std::array<TPoint, 4> Corners(const TRect& r) {
  // This order fixes the side numbers used throughout: side n runs from corner n to corner n + 1,
  // so 0 is left, 1 top, 2 right and 3 bottom. The SideColors and SideStyles arrays are indexed
  // the same way.
  return {TPoint{r.Left, r.Bottom}, TPoint{r.Left, r.Top}, TPoint{r.Right, r.Top}, TPoint{r.Right, r.Bottom}};
}

void FillSide(TCanvas& canvas, const TRect& o, const TRect& i, int side, TColor color) {
  const auto oc = Corners(o);
  const auto ic = Corners(i);
  // Goes along the outer edge and back along the inner one, so the outline doesn't cross itself.
  // For side 3 the modulo wraps round to corner 0, bottom-left.
  const TPoint quad[4] = {oc[side], oc[(side + 1) % 4], ic[(side + 1) % 4], ic[side]};
  canvas.Brush.Color = color;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Polygon(quad, 4);
}

// All four edges move in proportion to their own widths, so the corners stay on the diagonals
// between o and i. With left edges at 0 and 6, 1/2 gives 3; fractions of a pixel are dropped.
TRect Inset(const TRect& o, const TRect& i, int num, int den) {
  // The edge num/den of the way from o to i.
  return Rect(o.Left + (i.Left - o.Left) * num / den, o.Top + (i.Top - o.Top) * num / den,
              o.Right - (o.Right - i.Right) * num / den, o.Bottom - (o.Bottom - i.Bottom) * num / den);
}

void SolidSide(TCanvas& canvas, const TRect& o, const TRect& i, int side, TColor color) {
  const int widths[4] = {i.Left - o.Left, i.Top - o.Top, o.Right - i.Right, o.Bottom - i.Bottom};
  if (widths[side] <= 0) return;
  // One-pixel sides are drawn as lines. The right and bottom ones use the inner edge as their
  // coordinate, which at this width is one less than the outer edge.
  if (widths[side] == 1) {
    canvas.Pen.Color = color;
    canvas.Pen.Width = 1;
    switch (side) {
      case 0: canvas.Line(o.Left, o.Top, o.Left, i.Bottom); break;
      case 1: canvas.Line(o.Left, o.Top, o.Right, o.Top); break;
      case 2: canvas.Line(i.Right, o.Top, i.Right, o.Bottom); break;
      default: canvas.Line(o.Left, i.Bottom, i.Right, i.Bottom); break;
    }
    return;
  }
  FillSide(canvas, o, i, side, color);
}

void DashedSide(TCanvas& canvas, const TRect& o, const TRect& i, int side, TColor color, BorderStyleType style) {
  const int widths[4] = {i.Left - o.Left, i.Top - o.Top, o.Right - i.Right, o.Bottom - i.Bottom};
  const int w = widths[side];
  if (w <= 0) return;
  // A dashed side 2 pixels wide has dashes of 6 and gaps of 4; a dotted one has dots and gaps of
  // 2. The early return for w <= 0 also keeps the loop below from stepping by zero.
  const int dash = style == bssDotted ? w : 3 * w;
  const int gap = style == bssDotted ? w : 2 * w;
  canvas.Brush.Color = color;
  canvas.Brush.Style = TBrushStyle::Solid;
  const bool horizontal = side == 1 || side == 3;
  const int from = horizontal ? o.Left : o.Top;
  const int to = horizontal ? o.Right : o.Bottom;
  for (int p = from; p < to; p += dash + gap) {
    // The last dash is cut off at the end of the side, so a final dot can come out narrower than
    // the others.
    const int q = std::min(to, p + dash);
    TRect r;
    switch (side) {
      case 0: r = Rect(o.Left, p, i.Left, q); break;
      case 1: r = Rect(p, o.Top, q, i.Top); break;
      case 2: r = Rect(i.Right, p, o.Right, q); break;
      default: r = Rect(p, i.Bottom, q, o.Bottom); break;
    }
    if (style == bssDotted) canvas.Ellipse(r, TBrushStyle::Solid);
    else canvas.FillRect(r);
  }
}

}  // namespace

// System colours are resolved to RGB first, as their raw values hold no channels to scale. Each
// channel is then cut to three quarters: 200 becomes 150.
TColor DarkerColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  const auto dark = [](int c) { return static_cast<int>(std::lround(c * 0.75)); };
  return dark(rgb & 0xFF) | (dark((rgb >> 8) & 0xFF) << 8) | (dark((rgb >> 16) & 0xFF) << 16);
}

// Both rectangles are clamped before any width is taken, so the side widths below come from the
// clamped edges. Sides with a style not handled in the switch draw nothing.
void DrawBorder(TCanvas& canvas, TRect o, TRect i, const SideColors& colors, const SideStyles& styles, TColor bGround) {
  ClampVertical(o);
  ClampVertical(i);
  const bool patterned = std::any_of(styles.begin(), styles.end(), [](BorderStyleType s) {
    return s == bssDashed || s == bssDotted || s == bssDouble;
  });
  // Dashes, dots and double lines leave gaps, so the background goes under them first. One
  // patterned side is enough to have all four filled.
  if (bGround != clNone && patterned) {
    for (int side = 0; side < 4; ++side) FillSide(canvas, o, i, side, bGround);
  }
  for (int side = 0; side < 4; ++side) {
    const TColor c = colors[static_cast<size_t>(side)] == clNone ? clBlack : colors[static_cast<size_t>(side)];
    const bool leftOrTop = side == 0 || side == 1;
    switch (styles[static_cast<size_t>(side)]) {
      case bssSolid:
        SolidSide(canvas, o, i, side, c);
        break;
      case bssInset:
        FillSide(canvas, o, i, side, leftOrTop ? DarkerColor(c) : c);
        break;
      case bssOutset:
        FillSide(canvas, o, i, side, leftOrTop ? c : DarkerColor(c));
        break;
      // Each half has its own shade. A groove is dark outside and light inside on the left and
      // top, and the reverse on the right and bottom; a ridge swaps the two. Sharing mid makes the
      // halves meet without a gap, and an odd left width of 3 splits into 1 outside and 2 inside.
      case bssGroove:
      case bssRidge: {
        const TRect mid = Inset(o, i, 1, 2);
        const bool groove = styles[static_cast<size_t>(side)] == bssGroove;
        const bool outerDark = groove ? leftOrTop : !leftOrTop;
        FillSide(canvas, o, mid, side, outerDark ? DarkerColor(c) : c);
        FillSide(canvas, mid, i, side, outerDark ? c : DarkerColor(c));
        break;
      }
      case bssDouble: {
        const int widths[4] = {i.Left - o.Left, i.Top - o.Top, o.Right - i.Right, o.Bottom - i.Bottom};
        const int w = widths[side];
        // Two bands of about a third each, with the remainder shared so they stay equal: width 5
        // gives 2, 1, 2 and width 7 gives 2, 3, 2.
        const int band = w / 3 + (w % 3 == 2 ? 1 : 0);
        if (band <= 0 || w <= 0) break;
        // Using w as the denominator moves this side's edge by exactly band pixels, while the
        // other edges move in proportion to their own widths.
        FillSide(canvas, o, Inset(o, i, band, w), side, c);
        FillSide(canvas, Inset(o, i, w - band, w), i, side, c);
        break;
      }
      case bssDashed:
      case bssDotted:
        DashedSide(canvas, o, i, side, c, styles[static_cast<size_t>(side)]);
        break;
      default:
        break;
    }
  }
}

void RaisedRectColor(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor light, TColor dark, RaisedStyle raised,
                     int w) {
  const bool up = raised == RaisedStyle::Raised;
  if (w == 1) {
    y1 = std::max(y1, kClampTop);
    y2 = std::min(y2, kClampBottom);
    canvas.Pen.Width = 1;
    canvas.Pen.Color = up ? light : dark;
    canvas.Line(x1, y2, x1, y1);
    canvas.Line(x1, y1, x2, y1);
    canvas.Pen.Color = up ? dark : light;
    canvas.Line(x2, y1, x2, y2);
    canvas.Line(x2, y2, x1, y2);
    return;
  }
  const TColor tl = up ? light : dark;
  const TColor br = up ? dark : light;
  // A wider frame grows outwards from the one-pixel position: with x1 = 10 and w = 3 the left side
  // covers 8 to 10. The vertical clamping is left to DrawBorder.
  DrawBorder(canvas, Rect(x1 - w + 1, y1 - w + 1, x2 + w, y2 + w), Rect(x1 + 1, y1 + 1, x2, y2), htColors(tl, tl, br, br),
             htStyles(bssSolid, bssSolid, bssSolid, bssSolid), clNone);
}

void RaisedRect(const TSectionList& document, TCanvas& canvas, int x1, int y1, int x2, int y2, RaisedStyle raised, int w) {
  // On white, a highlight colour close to white would hardly show, so silver takes its place;
  // printing is treated as a white background whatever the document's colour.
  const bool whiteBackground = ColorToRGB(document.BackgroundColor) == clWhite || document.Printing;
  RaisedRectColor(canvas, x1, y1, x2, y2, whiteBackground ? clSilver : clBtnHighlight, clBtnShadow, raised, w);
}

// Breaks lines greedily at spaces and draws only lines that fit whole, so text beyond the bottom
// of box is dropped. An embedded line break gets no special treatment.
void WrapText(TCanvas& canvas, const TFont& font, const std::u16string& text, const TRect& box) {
  const TTextMeasure& m = TTextMeasure::For(font);
  canvas.Font = font;
  // At least 1, so that y advances even if the font reports no height.
  const int lineHeight = std::max(1, MeasureFont(font).Height);
  int y = box.Top;
  size_t start = 0;
  while (start < text.size() && y + lineHeight <= box.Bottom) {
    size_t end = start;
    size_t fitEnd = start;
    while (end <= text.size()) {
      size_t next = text.find(u' ', end);
      if (next == std::u16string::npos) next = text.size();
      // The fitEnd > start test accepts a first word wider than the box; it is drawn over the edge
      // instead of leaving an empty line.
      if (m.Extent(text.data() + start, static_cast<int>(next - start)) > box.Width() && fitEnd > start) break;
      fitEnd = next;
      end = next + 1;
      if (next == text.size()) break;
    }
    canvas.TextRun(box.Left, y + lineHeight - MeasureFont(font).Descent, text.data() + start, static_cast<int>(fitEnd - start));
    y += lineHeight;
    // Skips the space at the break: if "aa bb" fits out of "aa bb cc", fitEnd is 5 and the next
    // line starts at 6. The + 1 also guarantees progress.
    start = fitEnd + 1;
  }
}
