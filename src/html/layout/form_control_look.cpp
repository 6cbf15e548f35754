/*
 * Draws form controls from fills, lines, text and bevelled edges. Field and Button share TextLine,
 * which cuts text at a right limit, and DropDown paints a Field first and then lays its arrow
 * button over the right end. Backgrounds go first and edges after them, so the order of calls
 * decides what stays visible. The functions change the canvas's brush, pen and font and do not put
 * them back, so a caller must set its own before drawing more.
 */
#include "html/layout/form_control_look.h"

#include <algorithm>

#include "html/layout/painting.h"
#include "html/layout/section_list.h"
#include "platform/canvas.h"
#include "platform/font_metrics.h"
#include "platform/text_measure.h"

namespace form_look {

namespace {

constexpr int kInset = 3;

// Draws as many characters as fit between x and right: from 13 to 98 there are 85 pixels. The
// length is capped at 4096 before the cast to int, which also bounds the measuring of very long
// values.
void TextLine(TCanvas& canvas, const TFont& font, int x, int baseline, int right, const std::u16string& text) {
  const TTextMeasure& m = TTextMeasure::For(font);
  int extent = 0;
  const int n = m.Fit(text.data(), static_cast<int>(std::min<size_t>(text.size(), 4096)), right - x, extent);
  if (n <= 0) return;
  canvas.Font = font;
  canvas.TextRun(x, baseline, text.data(), n);
}

}  // namespace

void Field(TCanvas& canvas, const TSectionList& document, const TRect& box, const TFont& font,
           const std::vector<std::u16string>& lines, int selected) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = clWindow;
  canvas.FillRect(box);
  const TFontMetrics metrics = MeasureFont(font);
  // At least 1, so rows still move down if the font measures as 0 high.
  const int lineHeight = std::max(1, metrics.Height);
  int y = box.Top + 2;
  for (size_t i = 0; i < lines.size() && y + lineHeight <= box.Bottom - 1; ++i, y += lineHeight) {
    // A copy for this row, so the highlight colour does not carry over to the next one.
    TFont f = font;
    if (static_cast<int>(i) == selected) {
      canvas.Brush.Color = clHighlight;
      canvas.FillRect(Rect(box.Left + 2, y, box.Right - 2, y + lineHeight));
      f.Color = clHighlightText;
    }
    TextLine(canvas, f, box.Left + kInset, y + metrics.Ascent, box.Right - 2, lines[i]);
  }
  RaisedRect(document, canvas, box.Left, box.Top, box.Right - 1, box.Bottom - 1, RaisedStyle::Sunken, 2);
}

void Button(TCanvas& canvas, const TSectionList& document, const TRect& box, const TFont& font,
            const std::u16string& caption) {
  if (box.Width() <= 0 || box.Height() <= 0) return;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(box);
  const TFontMetrics metrics = MeasureFont(font);
  const TTextMeasure& m = TTextMeasure::For(font);
  const int w = m.Extent(caption.data(), static_cast<int>(std::min<size_t>(caption.size(), 4096)));
  // Text 50 wide in a box of 80 starts 15 in. A caption wider than the box starts 2 in, and
  // TextLine cuts its end.
  const int x = box.Left + std::max(2, (box.Width() - w) / 2);
  const int baseline = box.Top + (box.Height() - metrics.Height) / 2 + metrics.Ascent;
  TextLine(canvas, font, x, baseline, box.Right - 2, caption);
  RaisedRect(document, canvas, box.Left, box.Top, box.Right - 1, box.Bottom - 1, RaisedStyle::Raised, 1);
}

// The tick uses fixed offsets from the box's edges, so it suits a small box. There is no test for
// an empty box as in Field and Button.
void CheckBox(TCanvas& canvas, const TSectionList& document, const TRect& box, bool checked) {
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Brush.Color = clWindow;
  canvas.FillRect(box);
  RaisedRect(document, canvas, box.Left, box.Top, box.Right - 1, box.Bottom - 1, RaisedStyle::Sunken, 2);
  if (!checked) return;
  canvas.Pen.Color = clWindowText;
  canvas.Pen.Width = 1;
  // A tick: down from the left third, then up to the top right.
  const int l = box.Left + 3, b = box.Bottom - 4, r = box.Right - 3;
  // Three strokes, each a pixel lower, give the tick its thickness. In a 13 pixel box at 0,0 the
  // first runs from 3,5 to 5,7 and up to 10,3.
  for (int d = 0; d < 3; ++d) {
    canvas.Line(l, box.Top + 5 + d, l + 2, box.Top + 7 + d);
    canvas.Line(l + 2, std::min(b, box.Top + 7 + d), r, box.Top + 3 + d);
  }
}

void RadioButton(TCanvas& canvas, const TRect& box, bool checked) {
  canvas.Brush.Color = clWindow;
  canvas.Pen.Color = clBtnShadow;
  canvas.Pen.Width = 1;
  canvas.Ellipse(box, TBrushStyle::Solid);
  if (!checked) return;
  canvas.Brush.Color = clWindowText;
  canvas.Pen.Width = 0;
  // The dot is 4 pixels in from every side: 5 wide in a box of 13, and nothing in a box of 8 or
  // less.
  canvas.Ellipse(Rect(box.Left + 4, box.Top + 4, box.Right - 4, box.Bottom - 4), TBrushStyle::Solid);
}

void DropDown(TCanvas& canvas, const TSectionList& document, const TRect& box, const TFont& font,
              const std::u16string& text) {
  const int arrow = std::min(box.Width(), 16);
  Field(canvas, document, box, font, {text});
  const TRect button = Rect(box.Right - 2 - arrow, box.Top + 2, box.Right - 2, box.Bottom - 2);
  if (button.Width() <= 0 || button.Height() <= 0) return;
  // The brush is still solid from Field. The button has to come after Field, whose text may run
  // under it and is covered here.
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(button);
  RaisedRect(document, canvas, button.Left, button.Top, button.Right - 1, button.Bottom - 1, RaisedStyle::Raised, 1);
  const int cx = (button.Left + button.Right) / 2, cy = (button.Top + button.Bottom) / 2;
  const TPoint triangle[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
  canvas.Brush.Color = clBtnText;
  canvas.Polygon(triangle, 3);
}

// With a box from 0 to 100 and a width of 16 the trough spans 82 to 98, and the returned box ends
// at 84. The two overlap by 2 pixels. In a narrow box the trough's left edge stops at the box's
// own.
TRect ScrollTrough(TCanvas& canvas, const TRect& box, int width) {
  const TRect trough = Rect(std::max(box.Left, box.Right - 2 - width), box.Top + 2, box.Right - 2, box.Bottom - 2);
  if (trough.Width() > 0 && trough.Height() > 0) {
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(trough);
  }
  return Rect(box.Left, box.Top, trough.Left + 2, box.Bottom);
}

}  // namespace form_look
