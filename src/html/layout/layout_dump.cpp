#include "html/layout/layout_dump.h"

#include "html/layout/block.h"
#include "html/layout/floating_objects.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "html/layout/table_objects.h"
#include "platform/codepages.h"

// GCC 12 reports overlapping copies inside std::string assignment and concatenation here that
// cannot happen (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

using P = PropIndices;

// One dumped box: its kind, then `at (x,y) size WxH` in document coordinates, then what else it has.
void Line(std::string& out, int depth, const std::string& kind, int x, int y, int w, int h,
          const std::string& extra = "") {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += kind + " at (" + std::to_string(x) + "," + std::to_string(y) + ") size " + std::to_string(w) + "x" +
         std::to_string(h);
  if (!extra.empty()) out += " " + extra;
  out += '\n';
}

std::string LineText(const TSection& s, const LineRec& line) {
  std::u16string text;
  for (int i = line.LineStart; i < line.LineStart + line.CharCount; ++i) {
    const char16_t c = s.Text[static_cast<size_t>(i)];
    if (c == ImageChar) text += u"[img]";
    else if (c == FormControlChar) text += u"[control]";
    else if (c == BreakChar) text += u"[br]";
    else text.push_back(c);
  }
  while (!text.empty() && text.back() == u' ' && !s.Preformatted()) text.pop_back();
  return "\"" + Utf16ToUtf8(text) + "\"";
}

// The pictures and form controls of one line. One in the line stands where the painter draws it:
// after the text before it, at the top its alignment gives for the line's top and baseline. A
// floated one stands where layout placed it beside the text.
void DumpObjects(std::string& out, TSection& s, const LineRec& line, int depth, int dx, int x, int top, int baseline) {
  for (int i = line.LineStart; i < line.LineStart + line.CharCount; ++i) {
    const char16_t c = s.Text[static_cast<size_t>(i)];
    if (c != ImageChar && c != FormControlChar) continue;
    const TFloatingObj* obj = s.Images.FindImage(i);
    if (!obj) continue;
    const std::string kind = c == ImageChar ? "img" : "control";
    if (obj->Floating()) {
      Line(out, depth, kind + (obj->ObjAlign == ALeft ? " float=left" : " float=right"), obj->Indent + dx,
           obj->PaintY + obj->VSpaceT, obj->ImageWidth, obj->ImageHeight);
    } else {
      int run = 0;
      const int ox = x + s.FindTextWidth(line.LineStart, i - line.LineStart, TSection::TrailingSpaces::Count) + obj->HSpaceL;
      Line(out, depth, kind, ox, obj->DrawTop(top, baseline, s.Fonts.GetFontObjAt(i, run)), obj->ImageWidth,
           obj->ImageHeight);
    }
  }
}

// dx: what to add to the X of content laid out inside a table cell, which counts from the cell.
void DumpSection(std::string& out, TSection& s, int depth, int dx) {
  Line(out, depth, s.Preformatted() ? "pre" : "text", s.LeftX + dx, s.LayoutY, s.LayoutWidth, s.BoxHeight);
  int y = s.LayoutY;
  for (const LineRec& line : s.Lines) {
    const int top = y + line.SpaceBefore;
    if (line.CharCount > 0) {
      const int x = s.LeftX + dx + line.LineIndent;
      // The painter draws the line's text with its baseline the line's descent above its bottom.
      const int baseline = top + line.TextHeight - line.Descent;
      Line(out, depth + 1, "line", x, top, s.FindTextWidth(line.LineStart, line.CharCount, TSection::TrailingSpaces::Remove),
           line.TextHeight, "baseline " + std::to_string(baseline) + " " + LineText(s, line));
      DumpObjects(out, s, line, depth + 2, dx, x, top, baseline);
    }
    y += line.SpaceBefore + line.TextHeight + line.SpaceAfter;
  }
}

void DumpCell(std::string& out, TCellBasic& cell, int depth, int dx);

void DumpBlock(std::string& out, TBlock& b, int depth, int dx) {
  std::string kind = "block " + b.TagClass;
  if (dynamic_cast<TBodyBlock*>(&b)) kind = "body";
  else if (auto* li = dynamic_cast<TBlockLI*>(&b)) {
    kind = "li " + b.TagClass;
    const std::u16string marker = li->MarkerText();
    if (!marker.empty()) kind += " marker=" + Utf16ToUtf8(marker);
  }
  if (b.FloatAlign == ALeft) kind += " float=left";
  if (b.FloatAlign == ARight) kind += " float=right";
  if (b.Position == posAbsolute) kind += " absolute";
  if (b.Position == posRelative) kind += " relative";
  if (b.Visibility == viHidden) kind += " hidden";
  if (b.DisplayNone) {
    Line(out, depth, kind + " none", dx, b.LayoutY, 0, 0);
    return;
  }
  // The painter draws a relatively positioned block and its content moved right by its left
  // offset, and its box moved down by its top offset (layout has already moved the content down).
  const TPoint shift = b.RelativeShift();
  const int shiftX = shift.X, shiftY = shift.Y;
  const TMarginArray& m = b.BoxValues;
  const int x = b.LeftX + dx + shiftX - m[P::PaddingLeft] - m[P::BorderLeftWidth];
  const int y = b.TopY - m[P::PaddingTop] - m[P::BorderTopWidth];
  const int w = b.NewWidth + m[P::PaddingLeft] + m[P::PaddingRight] + m[P::BorderLeftWidth] + m[P::BorderRightWidth];
  const int h = b.ContentBottomInner + m[P::PaddingBottom] + m[P::BorderBottomWidth] - y;
  Line(out, depth, kind, x, y + shiftY, w, h);
  DumpCell(out, *b.ContentCell, depth + 1, dx + shiftX);
}

// A table, its rows and their cells, each with its box (a cell's box starts after the spacing).
void DumpTable(std::string& out, ThtmlTable& t, int depth, int dx) {
  Line(out, depth, "table cols=" + std::to_string(t.NumCols), t.LayoutX + dx, t.LayoutY, t.TableWidth, t.BoxHeight);
  const int s = t.CellSpacing;
  for (auto& row : t.Rows) {
    const int y = row->Cells.empty() ? t.LayoutY : row->Cells.front()->LayoutY;
    Line(out, depth + 1, "row", t.LayoutX + dx, y, t.TableWidth, row->RowHeight);
    for (auto& cell : row->Cells) {
      std::string kind = cell->Cell->OwnerTag == "th" ? "th" : "td";
      kind += " col=" + std::to_string(cell->Col);
      if (cell->ColSpan > 1) kind += " colspan=" + std::to_string(cell->ColSpan);
      if (cell->RowSpan > 1) kind += " rowspan=" + std::to_string(cell->RowSpan);
      Line(out, depth + 2, kind, cell->LayoutX + dx + s, cell->LayoutY + s, cell->SpanWidth - s, cell->SpanHeight - s);
      DumpCell(out, *cell->Cell, depth + 3, cell->LayoutX + dx + s + cell->PadLeft + cell->BrdLeft);
    }
  }
}

void DumpCell(std::string& out, TCellBasic& cell, int depth, int dx) {
  for (auto& item : cell.Items) {
    if (auto* block = dynamic_cast<TBlock*>(item.get())) DumpBlock(out, *block, depth, dx);
    else if (auto* text = dynamic_cast<TSection*>(item.get())) DumpSection(out, *text, depth, dx);
    else if (auto* table = dynamic_cast<ThtmlTable*>(item.get())) DumpTable(out, *table, depth, dx);
    else if (auto* rule = dynamic_cast<THorzLine*>(item.get()))
      Line(out, depth, "rule", rule->RuleIndent + dx, rule->LayoutY, rule->RuleWidth, rule->Thickness);
  }
}

}  // namespace

std::string DumpLayout(TSectionList& document) {
  std::string out;
  // Pages in the engine's own mode keep the dump as it always was; the other mode is named.
  if (document.Mode() != RenderingMode::Classic) out += std::string("mode ") + RenderingModeName(document.Mode()) + "\n";
  DumpCell(out, document, 0, 0);
  return out;
}
