// The page viewer's selection: from where the left button went down (or from the caret, with
// Shift) to where the pointer is, a word by a double click, or everything; set and read through
// the caret and a signed length; copied to the desktop's clipboard as text.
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

// One past the last position of the document.
int DocumentEnd(TSectionList& document) {
  int end = 0;
  for (TSectionBase* s : document.PositionList()) end = std::max(end, s->FirstChar + s->CharCount);
  return end;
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

// A press off the text (or with NoSelect) selects nothing; with Shift the selection runs from
// the caret, which stays, and a drag goes on from there.
void TPageViewer::StartSelection(int x, int y, TShiftState shift) {
  const bool hadSelection = FDocument->SelStart < FDocument->SelEnd;
  const int position = FNoSelect ? -1 : CharacterAt(x, y);
  FSelecting = position >= 0;
  if (position >= 0 && shift.Shift) {
    FSelAnchor = FCaret;
    FDocument->SelStart = std::min(FCaret, position);
    FDocument->SelEnd = std::max(FCaret, position);
    Invalidate();
    return;
  }
  FSelAnchor = position;
  FDocument->SelStart = FDocument->SelEnd = std::max(position, 0);
  if (position >= 0) FCaret = position;
  if (hadSelection) Invalidate();
}

void TPageViewer::DoHilite(int x, int y) {
  if (!FSelecting || FSelAnchor < 0) return;
  const int position = CharacterAt(x, y);
  if (position < 0) return;
  FCaret = position;
  if (FNoSelect) return;
  const int start = std::min(FSelAnchor, position), end = std::max(FSelAnchor, position);
  if (start == FDocument->SelStart && end == FDocument->SelEnd) return;
  FDocument->SelStart = start;
  FDocument->SelEnd = end;
  Invalidate();
}

// The word ends at a character of another section, as at a space.
std::optional<TWordAtCursor> TPageViewer::GetWordAtCursor(int x, int y) {
  const int position = CharacterAt(x, y);
  if (position < 0) return std::nullopt;
  FCaret = position;
  for (TSectionBase* base : FDocument->PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section) continue;
    const std::u16string& text = section->Text;
    const int index = position - section->FirstChar;
    if (index < 0 || index >= static_cast<int>(text.size())) continue;
    if (!IsWordCharacter(text[static_cast<size_t>(index)])) return std::nullopt;
    int start = index, end = index + 1;
    while (start > 0 && IsWordCharacter(text[static_cast<size_t>(start) - 1])) --start;
    while (end < static_cast<int>(text.size()) && IsWordCharacter(text[static_cast<size_t>(end)])) ++end;
    return TWordAtCursor{section->FirstChar + start, section->FirstChar + end,
                         text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start))};
  }
  return std::nullopt;
}

// A double click selects the word under the pointer, unless its first click followed a link.
void TPageViewer::MouseDoubleClick(TMouseButton button, int x, int y) {
  if (FBusy) return;
  if (button != TMouseButton::Left) return;
  if (!FLinkClicked && !FNoSelect) {
    if (const std::optional<TWordAtCursor> word = GetWordAtCursor(x, y)) {
      FDocument->SelStart = word->Start;
      FDocument->SelEnd = word->End;
      FCaret = word->Start;
      Invalidate();
    }
  }
  FSelecting = false;
  FLeftDown = false;
  if (OnMouseDouble) OnMouseDouble(this, button, InputShiftState(), x, y);
}

bool TPageViewer::KeyCommand(TKeyCommand command) {
  if (FBusy) return false;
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
  if (FNoSelect || FDocument->PositionList().empty()) return;
  FDocument->SelStart = 0;
  FDocument->SelEnd = DocumentEnd(*FDocument);
  Invalidate();
}

void TPageViewer::SetSelStart(int position) {
  FCaret = std::max(0, position);
  FDocument->SelStart = FDocument->SelEnd = FCaret;
  Invalidate();
}

int TPageViewer::SelLength() const {
  const int start = FDocument->SelStart, end = FDocument->SelEnd;
  if (start < 0 || end < 0) return 0;
  return start == FCaret ? end - start : start - end;
}

void TPageViewer::SetSelLength(int length) {
  const int end = std::clamp(FCaret + length, 0, std::max(FCaret, DocumentEnd(*FDocument)));
  FDocument->SelStart = std::min(FCaret, end);
  FDocument->SelEnd = std::max(FCaret, end);
  Invalidate();
}

void TPageViewer::SetCaretPos(int position) {
  if (position >= 0) FCaret = position;
}

std::u16string TPageViewer::SelText() const {
  if (FDocument->SelStart >= FDocument->SelEnd) return {};
  return DocumentText(*FDocument, FDocument->SelStart, FDocument->SelEnd);
}

int TPageViewer::GetSelTextBuf(char16_t* buffer, int bufSize) const {
  if (!buffer || bufSize <= 0) return 0;
  const std::u16string text = SelText();
  const size_t count = std::min(text.size(), static_cast<size_t>(bufSize) - 1);
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = 0;
  return static_cast<int>(count) + 1;
}

void TPageViewer::CopyToClipboard() const {
  const std::u16string text = SelText();
  if (!text.empty()) SetClipboardText(text);
}
