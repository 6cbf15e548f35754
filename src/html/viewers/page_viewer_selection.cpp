// The page viewer's selection: from where the left button went down to where the pointer is, a
// word by a double click, or everything; copied to the desktop's clipboard as text.
#include <algorithm>

#include "html/layout/hit_test.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/clipboard.h"

namespace {

// Word characters: ASCII letters and digits, and every character from 192 up.
bool IsWordCharacter(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 192;
}

}  // namespace

int TPageViewer::CharacterAt(int x, int y) const {
  const int clampedY = std::clamp(y, FPaintArea.Top, std::max(FPaintArea.Top, FPaintArea.Bottom - 1));
  return CharacterPositionAt(*FDocument, x, clampedY + FDocument->YOffset);
}

void TPageViewer::SetNoSelect(bool noSelect) {
  FNoSelect = noSelect;
  if (!noSelect) return;
  FDocument->SelStart = FDocument->SelEnd = -1;
  Invalidate();
}

void TPageViewer::StartSelection(int x, int y) {
  const bool hadSelection = FDocument->SelStart < FDocument->SelEnd;
  FSelAnchor = FNoSelect ? -1 : CharacterAt(x, y);
  FSelecting = FSelAnchor >= 0;
  FDocument->SelStart = FDocument->SelEnd = std::max(FSelAnchor, 0);
  if (hadSelection) Invalidate();
}

void TPageViewer::ExtendSelection(int x, int y) {
  if (!FSelecting || FSelAnchor < 0 || FNoSelect) return;
  const int position = CharacterAt(x, y);
  if (position < 0) return;
  const int start = std::min(FSelAnchor, position), end = std::max(FSelAnchor, position);
  if (start == FDocument->SelStart && end == FDocument->SelEnd) return;
  FDocument->SelStart = start;
  FDocument->SelEnd = end;
  Invalidate();
}

// A double click selects the word under the pointer, unless its first click followed a link.
void TPageViewer::MouseDoubleClick(TMouseButton button, int x, int y) {
  if (button != TMouseButton::Left || FNoSelect || FLinkClicked) return;
  const int position = CharacterAt(x, y);
  if (position < 0) return;
  for (TSectionBase* base : FDocument->PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section) continue;
    const std::u16string& text = section->Text;
    const int index = position - section->FirstChar;
    if (index < 0 || index >= static_cast<int>(text.size())) continue;
    if (!IsWordCharacter(text[static_cast<size_t>(index)])) return;
    int start = index, end = index + 1;
    while (start > 0 && IsWordCharacter(text[static_cast<size_t>(start) - 1])) --start;
    while (end < static_cast<int>(text.size()) && IsWordCharacter(text[static_cast<size_t>(end)])) ++end;
    FDocument->SelStart = section->FirstChar + start;
    FDocument->SelEnd = section->FirstChar + end;
    break;
  }
  FSelecting = false;
  FLeftDown = false;
  Invalidate();
}

bool TPageViewer::KeyCommand(TKeyCommand command) {
  switch (command) {
    case TKeyCommand::Copy:
      CopyToClipboard();
      return true;
    case TKeyCommand::SelectAll:
      SelectAll();
      return true;
  }
  return false;
}

void TPageViewer::SelectAll() {
  if (FNoSelect) return;
  const std::vector<TSectionBase*>& sections = FDocument->PositionList();
  if (sections.empty()) return;
  int end = 0;
  for (TSectionBase* s : sections) end = std::max(end, s->FirstChar + s->CharCount);
  FDocument->SelStart = 0;
  FDocument->SelEnd = end;
  Invalidate();
}

int TPageViewer::SelStart() const { return FDocument->SelStart; }
int TPageViewer::SelLength() const { return std::max(0, FDocument->SelEnd - FDocument->SelStart); }

std::u16string TPageViewer::SelText() const {
  if (FDocument->SelStart >= FDocument->SelEnd) return {};
  return DocumentText(*FDocument, FDocument->SelStart, FDocument->SelEnd);
}

void TPageViewer::CopyToClipboard() const {
  const std::u16string text = SelText();
  if (!text.empty()) SetClipboardText(text);
}
