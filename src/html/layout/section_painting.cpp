// Painting a text section line by line: pictures and form controls in the line at once,
// floating pictures queued on the document to be drawn last, text in pieces that end at a font
// change, an object or a selection boundary.
#include <algorithm>

#include "html/layout/indent_manager.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/canvas.h"
#include "platform/text_measure.h"

int TSection::Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  const int yOff = ParentList->YOffset;
  const int bottom = LayoutY + BoxHeight;
  if (Text.empty() || LayoutY - yOff > aRect.Bottom || LayoutY + PaintHeight - yOff < aRect.Top) return bottom;
  const int selStart = ParentList->SelStart - FirstChar;
  const int selEnd = ParentList->SelEnd - FirstChar;
  int y = LayoutY;
  for (LineRec& line : Lines) {
    const int top = y - yOff;
    if (top > aRect.Bottom || top + std::max(line.FullHeight, line.SpaceBefore + line.TextHeight + line.SpaceAfter) < aRect.Top) {
      y += line.SpaceBefore + line.TextHeight + line.SpaceAfter;
      continue;
    }
    y += line.TextHeight + line.SpaceBefore;
    if (line.CharCount > 0) DrawLine(canvas, line, x, y, iMgr, selStart, selEnd);
    y += line.SpaceAfter;
  }
  return bottom;
}

void TSection::DrawLine(TCanvas& canvas, LineRec& line, int x, int y, IndentManager& iMgr, int selStart, int selEnd) {
  const int yOff = ParentList->YOffset;
  const int screenY = y - yOff;
  int xx = x + line.LineIndent;
  line.PaintX = xx;
  line.PaintY = y - line.TextHeight;
  const int start = line.LineStart;
  int end = start + line.CharCount;
  const int len = static_cast<int>(Text.size());
  // A trailing space or forced break is not drawn.
  if (!Preformatted() && end > start && (Text[static_cast<size_t>(end - 1)] == u' ' || Text[static_cast<size_t>(end - 1)] == BreakChar))
    --end;
  const int spaceExtra = (Justify == FullJustify && line.SpaceCount > 0) ? line.Extra / line.SpaceCount : 0;
  if (Preformatted()) canvas.SetClipRect(Rect(iMgr.LeftEdge, screenY - line.TextHeight, iMgr.LeftEdge + iMgr.ClipWidth, screenY + 1));
  bool firstThing = true;
  int pos = start;
  while (pos < end) {
    const char16_t c = Text[static_cast<size_t>(pos)];
    int runIndex = 0;
    const TFontObj* run = Fonts.GetFontObjAt(pos, runIndex);
    if (c == ImageChar || c == FormControlChar) {
      if (TFloatingObj* obj = Images.FindImage(pos)) {
        if (obj->Floating()) {
          const int top = firstThing ? screenY - line.TextHeight - line.SpaceBefore : screenY;
          ParentList->DrawList.push_back(TImageRec{obj, iMgr.LeftEdge + obj->Indent, top, 0, run});
        } else {
          obj->Draw(canvas, *ParentList, xx + obj->HSpaceL, screenY - line.TextHeight, screenY - line.Descent, run);
          xx += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
          firstThing = false;
        }
      }
      ++pos;
      continue;
    }
    firstThing = false;
    if (c == BreakChar) {
      ++pos;
      continue;
    }
    int n = std::min({Fonts.GetFontCountAt(pos, len), Images.GetImageCountAt(pos), end - pos});
    const bool selected = pos >= selStart && pos < selEnd;
    if (pos < selStart) n = std::min(n, selStart - pos);
    else if (pos < selEnd) n = std::min(n, selEnd - pos);
    // Breaks are skipped, not drawn.
    for (int k = 0; k < n; ++k)
      if (Text[static_cast<size_t>(pos + k)] == BreakChar) {
        n = std::max(k, 1);
        break;
      }
    const char16_t* text = Text.data() + pos;
    int width = run->Measure->Extent(text, n) + run->Font.CharExtra * n;
    for (int k = 0; k < n; ++k)
      if (text[k] == u' ') width += spaceExtra;
    TColor textColor = run->Font.Color;
    TColor background = run->Font.bgColor;
    if (selected) {
      const TColor rgb = ColorToRGB(textColor);
      background = rgb;
      textColor = run->Font.bgColor != clNone ? run->Font.bgColor : (rgb ^ 0xFFFFFF);
    }
    if (background != clNone) {
      canvas.Brush.Color = background;
      canvas.Brush.Style = TBrushStyle::Solid;
      canvas.FillRect(Rect(xx, screenY - line.TextHeight, xx + width, screenY));
    }
    int shift = 0;
    if (run->ScriptShift == ASuper) shift = -(run->FontHeight / 3);
    else if (run->ScriptShift == ASub) shift = run->Descent / 2 + 1;
    canvas.Font = run->Font;
    canvas.Font.Color = textColor;
    const int baseline = screenY - line.Descent + shift;
    if (run->Font.CharExtra != 0) {
      int cx = xx;
      for (int k = 0; k < n; ++k) {
        canvas.TextRun(cx, baseline, text + k, 1, spaceExtra);
        cx += run->Measure->Advance(text[k]) + run->Font.CharExtra + (text[k] == u' ' ? spaceExtra : 0);
      }
    } else {
      canvas.TextRun(xx, baseline, text, n, spaceExtra);
    }
    xx += width;
    pos += n;
  }
  if (Preformatted()) canvas.ResetClip();
}
