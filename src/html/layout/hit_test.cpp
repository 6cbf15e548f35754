#include "html/layout/hit_test.h"

#include <algorithm>

#include "html/layout/image_hit_test.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"

namespace {

// The index of the character of the line under x (relative to the line's painted left), or -1.
int CharacterUnder(const TSection& section, const LineRec& line, int dx) {
  if (dx < 0 || line.CharCount <= 0) return -1;
  // The most characters from the line start that end at or left of dx: widths only grow.
  int low = 0, high = line.CharCount;
  while (low < high) {
    const int mid = (low + high + 1) / 2;
    if (section.FindTextWidth(line.LineStart, mid, TSection::TrailingSpaces::Count) <= dx) low = mid;
    else high = mid - 1;
  }
  return low < line.CharCount ? line.LineStart + low : -1;
}

// The line of a section under document y, or nullptr. The lines' tops are computed as painting
// does: a line whose recorded top differs was not painted since the last layout, so its recorded
// left is not to be trusted.
const LineRec* LineAt(const TSection& section, int y) {
  int top = section.LayoutY;
  for (const LineRec& line : section.Lines) {
    const int textTop = top + line.SpaceBefore;
    top += line.SpaceBefore + line.TextHeight + line.SpaceAfter;
    if (y <= textTop || y > textTop + line.TextHeight) continue;
    return line.PaintY == textTop ? &line : nullptr;
  }
  return nullptr;
}

}  // namespace

int CharacterPositionAt(TSectionList& document, int x, int y) {
  int beside = -1;
  for (TSectionBase* base : document.PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section || section->Text.empty() || y <= section->LayoutY || y > section->LayoutY + section->PaintHeight) continue;
    const LineRec* line = LineAt(*section, y);
    if (!line) continue;
    const int dx = x - line->PaintX;
    const int index = CharacterUnder(*section, *line, dx);
    if (index >= 0) return section->FirstChar + index;
    if (beside < 0) beside = section->FirstChar + line->LineStart + (dx < 0 ? 0 : line->CharCount);
  }
  return beside;
}

std::u16string DocumentText(TSectionList& document, int start, int end) {
  std::u16string text;
  for (TSectionBase* base : document.PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section || section->Text.empty()) continue;
    const int first = section->FirstChar, last = first + static_cast<int>(section->Text.size());
    if (last <= start || first >= end) continue;
    if (!text.empty()) text += u"\n";
    for (int i = std::max(start, first); i < std::min(end, last); ++i) {
      const char16_t c = section->Text[static_cast<size_t>(i - first)];
      if (c == ImageChar || c == FormControlChar) continue;
      text += c == BreakChar ? u'\n' : c;
    }
  }
  return text;
}

bool GetURL(TSectionList& document, int x, int y, TUrlTarget& url, std::string& title, TFontObj** linkRun) {
  if (linkRun) *linkRun = nullptr;
  if (const TImageHit hit = GetImageURL(document, x, y, url, title, linkRun); hit != TImageHit::None)
    return hit == TImageHit::Link;
  for (TSectionBase* base : document.PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section || section->Text.empty() || y <= section->LayoutY || y > section->LayoutY + section->PaintHeight) continue;
    const LineRec* line = LineAt(*section, y);
    if (!line) continue;
    const int index = CharacterUnder(*section, *line, x - line->PaintX);
    // Beside this line (table cells and floats put text side by side) another may be hit.
    if (index < 0) continue;
    if (section->Text[static_cast<size_t>(index)] == ImageChar) return false;
    int runIndex = 0;
    TFontObj* run = section->Fonts.GetFontObjAt(index, runIndex);
    if (!run || !run->IsLink()) return false;
    url = run->Url;
    title = run->Title;
    if (linkRun) *linkRun = run;
    return true;
  }
  return false;
}
