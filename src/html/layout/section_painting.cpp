// Painting a text section line by line: pictures and form controls in the line at once,
// floating pictures queued on the document to be drawn last, text in pieces that end at a font
// change, an object or a selection boundary.
#include <algorithm>
#include <cstdint>

#include "html/layout/indent_manager.h"
#include "html/layout/painting.h"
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
  const bool inlines = !ParentList->InlineList.empty();
  if (inlines && FLineFirstPiece.empty()) FindInlinePieces();
  for (size_t lineIndex = 0; lineIndex < Lines.size(); ++lineIndex) {
    LineRec& line = Lines[lineIndex];
    const int top = y - yOff;
    if (top > aRect.Bottom || top + std::max(line.FullHeight, line.SpaceBefore + line.TextHeight + line.SpaceAfter) < aRect.Top) {
      y += line.SpaceBefore + line.TextHeight + line.SpaceAfter;
      continue;
    }
    y += line.TextHeight + line.SpaceBefore;
    if (line.CharCount > 0) {
      if (inlines) DrawInlineBorders(canvas, static_cast<int>(lineIndex), x, y);
      DrawLine(canvas, line, x, y, iMgr, selStart, selEnd);
    }
    y += line.SpaceAfter;
  }
  return bottom;
}

// Source runs are in source order (an include's runs share the position of its directive): the
// search starts, by halving, at the first run of the last source position not after the one asked.
int TSection::CharAtSource(int32_t sourcePos) const {
  size_t r = static_cast<size_t>(std::upper_bound(SourceRuns.begin(), SourceRuns.end(), sourcePos,
                                                  [](int32_t p, const IndexObj& run) { return p < run.Index; }) -
                                 SourceRuns.begin());
  if (r > 0) --r;
  while (r > 0 && SourceRuns[r - 1].Index == SourceRuns[r].Index) --r;
  for (; r < SourceRuns.size(); ++r) {
    const IndexObj& run = SourceRuns[r];
    const int length = (r + 1 < SourceRuns.size() ? SourceRuns[r + 1].Pos : CharCount) - run.Pos;
    if (sourcePos < run.Index) return run.Pos;
    if (sourcePos < run.Index + length) return run.Pos + (sourcePos - run.Index);
  }
  return CharCount;
}

// Each record that reaches into the section gets one piece per line it covers. A piece ends with
// its last character drawn: the trailing space where a line breaks is not drawn, so neither the
// background nor the border covers it.
void TSection::FindInlinePieces() {
  FInlinePieces.clear();
  FLineFirstPiece.assign(Lines.size() + 1, 0);
  std::vector<InlineRec>& records = ParentList->InlineList;
  if (Lines.empty() || SourceRuns.empty()) return;
  const int32_t sourceStart = SourceRuns.front().Index;
  const int32_t sourceEnd = SourceRuns.back().Index + (CharCount - SourceRuns.back().Pos);
  std::vector<std::vector<TInlinePiece>> byLine(Lines.size());
  for (size_t i = ParentList->FirstInlineReaching(sourceStart); i < records.size(); ++i) {
    const InlineRec& r = records[i];
    if (r.StartB >= sourceEnd) break;
    const int start = CharAtSource(r.StartB);
    const int end = r.EndB == InlineRec::Unclosed ? CharCount : CharAtSource(r.EndB);
    if (start >= end) continue;
    // The first line ending after start, found by halving.
    auto line = std::upper_bound(Lines.begin(), Lines.end(), start,
                                 [](int c, const LineRec& l) { return c < l.LineStart + l.CharCount; });
    for (; line != Lines.end() && line->LineStart < end; ++line) {
      const int lineStart = line->LineStart, lineEnd = lineStart + line->CharCount;
      if (line->CharCount <= 0) continue;
      const bool openStart = start < lineStart, openEnd = end > lineEnd;
      const int from = std::max(start, lineStart), to = std::min(end, lineEnd);
      const int x1 = line->LineIndent + FindTextWidth(lineStart, from - lineStart, TrailingSpaces::Count);
      const int x2 = x1 + FindTextWidth(from, to - from, TrailingSpaces::Remove);
      byLine[static_cast<size_t>(line - Lines.begin())].push_back({i, x1, x2, openStart, openEnd});
    }
  }
  for (size_t l = 0; l < Lines.size(); ++l) {
    FLineFirstPiece[l] = FInlinePieces.size();
    FInlinePieces.insert(FInlinePieces.end(), byLine[l].begin(), byLine[l].end());
  }
  FLineFirstPiece[Lines.size()] = FInlinePieces.size();
}

// Inline elements with a border or background: each piece of the element on this line gets its
// padding box filled and its border drawn; a piece continued from the line before has no left
// border, one continued on the next line no right border.
void TSection::DrawInlineBorders(TCanvas& canvas, int lineIndex, int x, int y) {
  using P = PropIndices;
  const LineRec& line = Lines[static_cast<size_t>(lineIndex)];
  const int screenY = y - ParentList->YOffset;
  for (size_t k = FLineFirstPiece[static_cast<size_t>(lineIndex)]; k < FLineFirstPiece[static_cast<size_t>(lineIndex) + 1]; ++k) {
    const TInlinePiece& piece = FInlinePieces[k];
    const InlineRec& r = ParentList->InlineList[piece.Record];
    const bool openStart = piece.OpenStart, openEnd = piece.OpenEnd;
    const int x1 = x + piece.X1, x2 = x + piece.X2;
    const TMarginArray& m = r.BoxValues;
    const int left = openStart ? 0 : m[P::PaddingLeft] + m[P::BorderLeftWidth];
    const int right = openEnd ? 0 : m[P::PaddingRight] + m[P::BorderRightWidth];
    const TRect outer = Rect(x1 - left, screenY - line.TextHeight - m[P::PaddingTop] - m[P::BorderTopWidth],
                             x2 + right, screenY + m[P::PaddingBottom] + m[P::BorderBottomWidth]);
    const TRect inner = Rect(outer.Left + (openStart ? 0 : m[P::BorderLeftWidth]), outer.Top + m[P::BorderTopWidth],
                             outer.Right - (openEnd ? 0 : m[P::BorderRightWidth]), outer.Bottom - m[P::BorderBottomWidth]);
    if (r.Background != clNone) {
      canvas.Brush.Color = r.Background;
      canvas.Brush.Style = TBrushStyle::Solid;
      canvas.FillRect(inner);
    }
    if (r.Style == bssNone) continue;
    const auto style = [&](P p, bool open) { return open ? bssNone : static_cast<BorderStyleType>(m[p]); };
    DrawBorder(canvas, outer, inner,
               htColors(m[P::BorderLeftColor], m[P::BorderTopColor], m[P::BorderRightColor], m[P::BorderBottomColor]),
               htStyles(style(P::BorderLeftStyle, openStart), style(P::BorderTopStyle, false),
                        style(P::BorderRightStyle, openEnd), style(P::BorderBottomStyle, false)),
               r.Background);
  }
}

namespace {

// Full justification spreads Extra over the line's spaces, the remainder going to the first ones.
struct TSpaceSpreader {
  int Extra = 0;
  int Count = 0;
  int Seen = 0;
  bool Active() const { return Count > 0 && Extra > 0; }
  int Next() {
    if (!Active()) return 0;
    const int k = Seen++;
    return Extra * (k + 1) / Count - Extra * k / Count;
  }
};

// The width a piece of text takes, its spaces' justification shares included.
int PieceWidth(const TFontObj& run, const char16_t* text, int n, TSpaceSpreader spaces) {
  int64_t width = run.SpacedExtent(text, n);
  for (int k = 0; k < n; ++k)
    if (text[k] == u' ') width += spaces.Next();
  return ClampCoordinate(width);
}

// Selected text swaps its colour and background; the link that has the keyboard focus is black.
void PieceColors(const TFontObj& run, bool selected, TColor& textColor, TColor& background) {
  textColor = run.Font.Color;
  background = run.Font.bgColor;
  if (selected) {
    const TColor rgb = ColorToRGB(textColor);
    background = rgb;
    textColor = run.Font.bgColor != clNone ? run.Font.bgColor : (rgb ^ 0xFFFFFF);
  } else if (run.Active) {
    textColor = clBlack;
  }
}

void DrawRunText(TCanvas& canvas, const TFontObj& run, int x, int baseline, const char16_t* text, int n,
                 TSpaceSpreader& spaces) {
  if (run.Font.CharExtra == 0 && !spaces.Active()) {
    canvas.TextRun(x, baseline, text, n);
    return;
  }
  // Letter spacing and justified spaces: the pen moves piece by piece between spaces, until it
  // is past any surface.
  int64_t cx = x;
  int start = 0;
  for (int k = 0; k <= n && cx < MaxCoordinate; ++k) {
    if (k < n && text[k] != u' ') continue;
    for (int c = start; c < k; ++c) {
      if (run.Font.CharExtra == 0) {
        canvas.TextRun(static_cast<int>(cx), baseline, text + start, k - start);
        cx += run.Measure->Extent(text + start, k - start);
        break;
      }
      if (cx >= MaxCoordinate) break;
      canvas.TextRun(static_cast<int>(cx), baseline, text + c, 1);
      cx += run.SpacedAdvance(text[c]);
    }
    if (k < n) cx += run.SpacedAdvance(u' ') + spaces.Next();
    start = k + 1;
  }
}

// Paints n characters of one run at x on a line whose baseline area ends at screenY; returns
// their width.
int DrawTextPiece(TCanvas& canvas, const LineRec& line, const TFontObj& run, const char16_t* text, int n, int x,
                  int screenY, bool selected, TSpaceSpreader& spaces) {
  const int width = PieceWidth(run, text, n, spaces);
  TColor textColor, background;
  PieceColors(run, selected, textColor, background);
  if (background != clNone) {
    canvas.Brush.Color = background;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(Rect(x, screenY - line.TextHeight, x + width, screenY));
  }
  int shift = 0;
  if (run.ScriptShift == ASuper) shift = -(run.FontHeight / 3);
  else if (run.ScriptShift == ASub) shift = run.Descent / 2 + 1;
  canvas.Font = run.Font;
  canvas.Font.Color = textColor;
  DrawRunText(canvas, run, x, screenY - line.Descent + shift, text, n, spaces);
  if (run.Active) canvas.DrawFocusRect(Rect(x, screenY - line.TextHeight, x + width, screenY));
  return width;
}

}  // namespace

int TSection::PieceLength(int pos, int end, int selStart, int selEnd) const {
  int n = std::min({Fonts.GetFontCountAt(pos, static_cast<int>(Text.size())), Images.GetImageCountAt(pos), end - pos});
  if (pos < selStart) n = std::min(n, selStart - pos);
  else if (pos < selEnd) n = std::min(n, selEnd - pos);
  // Breaks are skipped, not drawn.
  for (int k = 0; k < n; ++k)
    if (Text[static_cast<size_t>(pos + k)] == BreakChar) return std::max(k, 1);
  return n;
}

void TSection::DrawLineObject(TCanvas& canvas, const LineRec& line, int pos, const TFontObj* run, int screenY,
                              IndentManager& iMgr, int& x, bool& firstThing) {
  TFloatingObj* obj = Images.FindImage(pos);
  if (!obj) return;
  if (obj->Floating()) {
    const int top = firstThing ? screenY - line.TextHeight - line.SpaceBefore : screenY;
    ParentList->DrawList.push_back(TImageRec{obj, iMgr.LeftEdge + obj->Indent, top, 0, run});
    return;
  }
  obj->Draw(canvas, *ParentList, x + obj->HSpaceL, screenY - line.TextHeight, screenY - line.Descent, run);
  x += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
  firstThing = false;
}

void TSection::DrawLine(TCanvas& canvas, LineRec& line, int x, int y, IndentManager& iMgr, int selStart, int selEnd) {
  const int screenY = y - ParentList->YOffset;
  int xx = x + line.LineIndent;
  line.PaintX = xx;
  line.PaintY = y - line.TextHeight;
  const int start = line.LineStart;
  int end = start + line.CharCount;
  // A trailing space or forced break is not drawn.
  if (!Preformatted() && end > start && (Text[static_cast<size_t>(end - 1)] == u' ' || Text[static_cast<size_t>(end - 1)] == BreakChar))
    --end;
  TSpaceSpreader spaces;
  if (Justify == FullJustify) spaces = TSpaceSpreader{line.Extra, line.SpaceCount};
  // Preformatted lines are cut at the clip width; the cut holds the whole line, pictures taller
  // than the text included (the room above and below the text).
  if (Preformatted())
    canvas.SetClipRect(Rect(iMgr.LeftEdge, screenY - line.TextHeight - line.SpaceBefore, iMgr.LeftEdge + iMgr.ClipWidth,
                            screenY + line.SpaceAfter + 1));
  bool firstThing = true;
  int pos = start;
  while (pos < end) {
    const char16_t c = Text[static_cast<size_t>(pos)];
    int runIndex = 0;
    const TFontObj* run = Fonts.GetFontObjAt(pos, runIndex);
    if (c == ImageChar || c == FormControlChar) {
      DrawLineObject(canvas, line, pos, run, screenY, iMgr, xx, firstThing);
      ++pos;
      continue;
    }
    firstThing = false;
    if (c == BreakChar) {
      ++pos;
      continue;
    }
    const int n = PieceLength(pos, end, selStart, selEnd);
    const bool selected = pos >= selStart && pos < selEnd;
    xx = ClampCoordinate(int64_t{xx} + DrawTextPiece(canvas, line, *run, Text.data() + pos, n, xx, screenY, selected, spaces));
    pos += n;
  }
  if (Preformatted()) canvas.ResetClip();
}
