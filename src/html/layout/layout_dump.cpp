#include "html/layout/layout_dump.h"

#include "html/layout/block.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/codepages.h"

// GCC 12 reports overlapping copies inside std::string assignment and concatenation here that
// cannot happen (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

using P = PropIndices;

void Line(std::string& out, int depth, const std::string& kind, int x, int y, int w, int h,
          const std::string& extra = "") {
  out.append(static_cast<size_t>(depth) * 2, ' ');
  out += kind + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " + std::to_string(h);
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

void DumpSection(std::string& out, TSection& s, int depth) {
  Line(out, depth, s.Preformatted() ? "pre" : "text", s.LeftX, s.LayoutY, s.LayoutWidth, s.BoxHeight);
  int y = s.LayoutY;
  for (const LineRec& line : s.Lines) {
    const int top = y + line.SpaceBefore;
    if (line.CharCount > 0) {
      const int x = s.LeftX + line.LineIndent;
      Line(out, depth + 1, "line", x, top, s.FindTextWidth(line.LineStart, line.CharCount, TSection::TrailingSpaces::Remove),
           line.TextHeight, LineText(s, line));
      for (int i = line.LineStart; i < line.LineStart + line.CharCount; ++i) {
        const char16_t c = s.Text[static_cast<size_t>(i)];
        if (c != ImageChar && c != FormControlChar) continue;
        const TFloatingObj* obj = s.Images.FindImage(i);
        if (!obj) continue;
        const std::string kind = c == ImageChar ? "img" : "control";
        if (obj->Floating()) {
          Line(out, depth + 2, kind + (obj->ObjAlign == ALeft ? " float=left" : " float=right"), obj->Indent,
               obj->PaintY + obj->VSpaceT, obj->ImageWidth, obj->ImageHeight);
        } else {
          const int ox = x + s.FindTextWidth(line.LineStart, i - line.LineStart, TSection::TrailingSpaces::Count) + obj->HSpaceL;
          Line(out, depth + 2, kind, ox, obj->PaintY, obj->ImageWidth, obj->ImageHeight);
        }
      }
    }
    y += line.SpaceBefore + line.TextHeight + line.SpaceAfter;
  }
}

void DumpCell(std::string& out, TCellBasic& cell, int depth);

void DumpBlock(std::string& out, TBlock& b, int depth) {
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
    Line(out, depth, kind + " none", 0, b.LayoutY, 0, 0);
    return;
  }
  const TMarginArray& m = b.BoxValues;
  const int x = b.LeftX - m[P::PaddingLeft] - m[P::BorderLeftWidth];
  const int y = b.TopY - m[P::PaddingTop] - m[P::BorderTopWidth];
  const int w = b.NewWidth + m[P::PaddingLeft] + m[P::PaddingRight] + m[P::BorderLeftWidth] + m[P::BorderRightWidth];
  const int h = b.ContentBottomInner + m[P::PaddingBottom] + m[P::BorderBottomWidth] - y;
  Line(out, depth, kind, x, y, w, h);
  DumpCell(out, *b.ContentCell, depth + 1);
}

void DumpCell(std::string& out, TCellBasic& cell, int depth) {
  for (auto& item : cell.Items) {
    if (auto* block = dynamic_cast<TBlock*>(item.get())) DumpBlock(out, *block, depth);
    else if (auto* text = dynamic_cast<TSection*>(item.get())) DumpSection(out, *text, depth);
    else if (auto* rule = dynamic_cast<THorzLine*>(item.get()))
      Line(out, depth, "rule", rule->RuleIndent, rule->LayoutY, rule->RuleWidth, rule->Thickness);
  }
}

}  // namespace

std::string DumpLayout(TSectionList& document) {
  std::string out;
  DumpCell(out, document, 0);
  return out;
}
