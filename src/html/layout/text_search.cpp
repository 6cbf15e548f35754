/*
 * Searches text by descending from the document through its items: a text section is searched
 * directly, while another block passes the search on to its shown cells. The first hit ends the
 * walk, so the order of visiting decides which match is returned, and a backward search reverses
 * items and cells alike. A match has to lie within one section, since each section's text is
 * searched alone. The reverse lookup, from position to point, walks the sections and adds up line
 * heights, so it needs lines already laid out.
 */
#include "html/layout/text_search.h"

#include <algorithm>

#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/codepages.h"

namespace {

// An index found in the lower-cased copy is used as an index into Text, so lower-casing has to
// keep the length unchanged.
std::u16string ComparedText(const TSection& section, TMatchCase matchCase) {
  return matchCase == TMatchCase::Yes ? section.Text : WideLowerCase(section.Text);
}

int SectionFindString(const TSection& section, int from, const std::u16string& text, TMatchCase matchCase) {
  const int size = static_cast<int>(section.Text.size());
  if (size == 0 || from >= section.FirstChar + size) return -1;
  // A start before the section becomes index 0: with FirstChar 100, from 90 gives 0 and from 120
  // gives 20.
  const size_t at = ComparedText(section, matchCase).find(text, static_cast<size_t>(std::max(0, from - section.FirstChar)));
  return at == std::u16string::npos ? -1 : section.FirstChar + static_cast<int>(at);
}

int SectionFindStringR(const TSection& section, int from, const std::u16string& text, TMatchCase matchCase) {
  const int size = static_cast<int>(section.Text.size());
  const int before = std::min(size, from - section.FirstChar);  // characters before from
  const int length = static_cast<int>(text.size());
  if (size == 0 || before < 0 || before < length) return -1;
  // rfind takes the last allowed start, not the end. With FirstChar 100, from 120 and a text of 5,
  // before is 20 and the search begins at index 15, so a hit there covers 115 to 119.
  const size_t at = ComparedText(section, matchCase).rfind(text, static_cast<size_t>(before - length));
  return at == std::u16string::npos ? -1 : section.FirstChar + static_cast<int>(at);
}

// Declared ahead because the two functions call each other, once per nesting level.
int FindInCell(TCellBasic& cell, int from, const std::u16string& text, TMatchCase matchCase, TSearchDirection direction);

int FindInSection(TSectionBase& base, int from, const std::u16string& text, TMatchCase matchCase,
                  TSearchDirection direction) {
  if (auto* section = dynamic_cast<TSection*>(&base)) {
    return direction == TSearchDirection::Forward ? SectionFindString(*section, from, text, matchCase)
                                                  : SectionFindStringR(*section, from, text, matchCase);
  }
  std::vector<TCellBasic*> cells = base.ShownCells();
  if (direction == TSearchDirection::Backward) std::reverse(cells.begin(), cells.end());
  for (TCellBasic* cell : cells)
    if (const int at = FindInCell(*cell, from, text, matchCase, direction); at >= 0) return at;
  return -1;
}

int FindInCell(TCellBasic& cell, int from, const std::u16string& text, TMatchCase matchCase, TSearchDirection direction) {
  if (direction == TSearchDirection::Forward) {
    for (auto& item : cell.Items)
      if (const int at = FindInSection(*item, from, text, matchCase, direction); at >= 0) return at;
  } else {
    for (auto it = cell.Items.rbegin(); it != cell.Items.rend(); ++it)
      if (const int at = FindInSection(**it, from, text, matchCase, direction); at >= 0) return at;
  }
  return -1;
}

}  // namespace

int FindString(TSectionList& document, int from, const std::u16string& text, TMatchCase matchCase) {
  // An empty text would match at any start, so it is refused here. To step to the next match, pass
  // the last hit plus one; the hit itself would be found again.
  if (text.empty()) return -1;
  return FindInCell(document, from, text, matchCase, TSearchDirection::Forward);
}

int FindStringR(TSectionList& document, int from, const std::u16string& text, TMatchCase matchCase) {
  if (text.empty()) return -1;
  return FindInCell(document, from, text, matchCase, TSearchDirection::Backward);
}

std::optional<TPoint> CursorToXY(TSectionList& document, int cursor) {
  TSection* last = nullptr;
  for (TSectionBase* base : document.PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section || section->Text.empty() || section->Lines.empty()) continue;
    last = section;
    const int index = cursor - section->FirstChar;
    if (index < 0 || index >= static_cast<int>(section->Text.size())) continue;
    int top = section->LayoutY;
    for (const LineRec& line : section->Lines) {
      const int textTop = top + line.SpaceBefore;
      top += line.SpaceBefore + line.TextHeight + line.SpaceAfter;
      // The last line also takes characters beyond its own count, so an index inside the section
      // always gets a point.
      if (index >= line.LineStart + line.CharCount && &line != &section->Lines.back()) continue;
      // A character that falls between two lines is placed at the left edge of the later one.
      const int before = std::max(0, index - line.LineStart);
      return TPoint{line.PaintX + section->FindTextWidth(line.LineStart, before, TSection::TrailingSpaces::Count), textTop};
    }
  }
  const int lastChar = last ? last->FirstChar + static_cast<int>(last->Text.size()) - 1 : -1;
  // A cursor before the end that no section with lines holds gives none. The recursion below goes
  // one level only, as lastChar lies in a section that has text and lines.
  if (!last || cursor <= lastChar) return std::nullopt;
  // Past the end: the last character, a line lower.
  const std::optional<TPoint> end = CursorToXY(document, lastChar);
  if (!end) return std::nullopt;
  return TPoint{end->X, end->Y + 15};
}
