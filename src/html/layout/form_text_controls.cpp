// Hidden inputs, edit boxes (text, password, file) and text boxes (TEXTAREA).
#include <algorithm>

#include "html/layout/form_control_kinds.h"
#include "html/layout/form_control_look.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "platform/ascii.h"
#include "platform/font_metrics.h"
#include "platform/text_boxes.h"
#include "platform/text_measure.h"

namespace {

// The size of a field's frame on each side.
// Rows and columns beyond these would make a control larger than any page.
constexpr int kMaxChars = 1000;

int CharWidth(const TFont& font, char16_t c) { return TTextMeasure::For(font).Advance(c); }

// Text box lines end in CR LF in pages; the box keeps LF.
std::u16string WithoutCR(const std::u16string& text) {
  // Drops every CR, not just those before LF: "a\r\nb" becomes "a\nb", and a lone CR vanishes
  // without breaking the line.
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text)
    if (c != u'\r') out.push_back(c);
  return out;
}

// The result has at least one line, even for empty text. Splitting stops at the line end that
// would exceed maxLines, so "a\nb\nc" with a limit of 2 gives "a" and "b".
std::vector<std::u16string> SplitLines(const std::u16string& text, size_t maxLines) {
  std::vector<std::u16string> lines(1);
  for (char16_t c : text) {
    if (c == u'\n') {
      if (lines.size() >= maxLines) break;
      lines.emplace_back();
    } else if (c != u'\r') {
      lines.back().push_back(c);
    }
  }
  return lines;
}

}  // namespace

bool THiddenFormControlObj::GetSubmission(int index, std::string& line) {
  if (index != 0) return false;
  line = ControlName + "=" + InitialValue;
  return true;
}

// Overwrites the field GetSubmission reads, so a restored value is also the one submitted.
void THiddenFormControlObj::SetData(int, const std::string& value) { InitialValue = value; }

TEditFormControlObj::TEditFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                                         TProperties& props, Kind kind)
    : TFormControlObj(document, position, attributes, props), FKind(kind) {
  int maxLength = 0;
  if (const TAttribute* size = attributes.Find(SizeSy)) {
    if (size->Value >= 1) SizeChars = std::min(size->Value, kMaxChars);
  }
  // A missing MAXLENGTH and a negative one both reach the edit box as 0.
  if (const TAttribute* max = attributes.Find(MaxLengthSy)) maxLength = std::max(0, max->Value);
  // This must come before FText is set: neither the first text nor a later ResetToValue then shows
  // a file name supplied by the page.
  if (FKind == Kind::File) InitialValue.clear();
  FText = Wide(InitialValue);
  ImageHeight = 20;
  if (Panel()) {
    FEdit = std::make_unique<TEditBox>(nullptr);
    FEdit->SetFont(Font);
    FEdit->SetMaxLength(maxLength);
    FEdit->SetEcho(FKind == Kind::Password ? TEditBox::Echo::Password : TEditBox::Echo::Normal);
    FEdit->SetText(FText);
    // Enter submits with no button line. Form is looked up when the key is pressed, and may be
    // null. Capturing this relies on the object owning the edit box through FEdit.
    FEdit->OnEnterKey = [this](TEditBox*) {
      if (Form) Form->SubmitTheForm("");
    };
    AdoptControl(FEdit.get());
  }
}

TEditFormControlObj::~TEditFormControlObj() = default;

TFormWidget* TEditFormControlObj::GetControl() const { return FEdit.get(); }

// What the user types lives in the window control; FText holds only the last text set by code, so
// readers should go through here.
std::u16string TEditFormControlObj::Text() const { return FEdit ? FEdit->Text() : FText; }

void TEditFormControlObj::SetText(const std::u16string& text) {
  FText = text;
  if (FEdit) FEdit->SetText(text);
}

void TEditFormControlObj::ResetToValue() { SetText(Wide(InitialValue)); }

bool TEditFormControlObj::GetSubmission(int index, std::string& line) {
  if (index != 0) return false;
  line = ControlName + "=" + Narrow(Text());
  return true;
}

void TEditFormControlObj::SetData(int, const std::string& value) { SetText(Wide(value)); }

// With a zero 8 pixels wide, 20 characters give 8 * 20 + 20 = 180. The height is the largest of
// three values, so a style height can enlarge the box but not cut its font: a font height of 30
// needs 30 + 4 + 2 = 36.
void TEditFormControlObj::SetHeightWidth() {
  ImageWidth = StyleWidth >= 10 && !WidthIsPercent ? StyleWidth : CharWidth(Font, u'0') * SizeChars + 20;
  // The box fits its font (a larger font than the usual one needs more than 20 pixels).
  ImageHeight = std::max({20, MeasureFont(Font).Height + 2 * kControlFrame + 2, StyleHeight});
}

void TEditFormControlObj::SaveContents() { SavedText = Text(); }

void TEditFormControlObj::DoOnChange() {
  auto& change = Document->Forms.Events.OnObjectChange;
  if (change && Text() != SavedText) change(this, ChangeScript);
}

void TEditFormControlObj::PaintLook(TCanvas& canvas, const TRect& box) {
  std::u16string shown = Text();
  // The mask has one asterisk for each UTF-16 unit, so the text itself never reaches the drawing
  // code.
  if (FKind == Kind::Password) shown.assign(shown.size(), u'*');
  form_look::Field(canvas, *Document, box, Font, {shown});
}

TTextAreaFormControlObj::TTextAreaFormControlObj(TSectionList& document, int position,
                                                 const TAttributeList& attributes, TProperties& props)
    : TFormControlObj(document, position, attributes, props) {
  if (const TAttribute* cols = attributes.Find(ColsSy)) Cols = std::clamp(cols->Value, 1, kMaxChars);
  if (const TAttribute* rows = attributes.Find(RowsSy)) Rows = std::clamp(rows->Value, 1, kMaxChars);
  // Any other WRAP value leaves the default mode. On screen, hard and default wrapping are the
  // same; they differ in GetSubmission.
  if (const TAttribute* wrap = attributes.Find(WrapSy)) {
    if (ascii::EqualsNoCase(wrap->Text, "off")) WrapMode = WrapOff;
    else if (ascii::EqualsNoCase(wrap->Text, "hard")) WrapMode = WrapHard;
  }
  if (Panel()) {
    FMemo = std::make_unique<TMemoBox>(nullptr);
    FMemo->SetFont(Font);
    FMemo->SetWrap(WrapMode == WrapOff ? TMemoBox::Wrap::Off : TMemoBox::Wrap::Words);
    AdoptControl(FMemo.get());
  }
}

TTextAreaFormControlObj::~TTextAreaFormControlObj() = default;

TFormWidget* TTextAreaFormControlObj::GetControl() const { return FMemo.get(); }

std::u16string TTextAreaFormControlObj::Text() const { return FMemo ? FMemo->Text() : FText; }

// CR is removed before the text is stored, so the memo and FText get the same LF-only text and
// GetSubmission can add a CR at each line end without doubling it.
void TTextAreaFormControlObj::SetText(const std::u16string& text) {
  FText = WithoutCR(text);
  if (FMemo) {
    FMemo->SetText(FText);
    FMemo->CaretToStart();
  }
}

void TTextAreaFormControlObj::ResetToValue() { SetText(InitialText); }

bool TTextAreaFormControlObj::GetSubmission(int index, std::string& line) {
  if (index != 0) return false;
  std::u16string text;
  // Hard wrapping sends the lines as displayed, so "one" and "two" on separate rows become
  // "one\r\ntwo" even if typed as one line. Only the memo knows its rows; without it the text goes
  // out as entered.
  if (WrapMode == WrapHard && FMemo) {
    const std::vector<std::u16string> lines = FMemo->DisplayedLines();
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += u"\r\n";
      text += lines[i];
    }
  } else {
    // As entered: line ends as a page writes them.
    for (char16_t c : Text()) {
      if (c == u'\n') text += u'\r';
      text += c;
    }
  }
  line = ControlName + "=" + Narrow(text);
  return true;
}

void TTextAreaFormControlObj::SetData(int, const std::string& value) { SetText(Wide(value)); }

// With a font height of 16, 4 rows take 64 + 5 + 4 = 73 pixels, and with wrapping off a bar's
// thickness more. With an s 7 pixels wide, 40 columns and a 16 pixel bar take 280 + 5 + 4 + 16 =
// 305. A percent width also uses this column-based value.
void TTextAreaFormControlObj::SetHeightWidth() {
  const int bar = Panel() ? TFormWidget::ScrollBarWidth() : 16;
  if (StyleHeight < 10) ImageHeight = MeasureFont(Font).Height * Rows + 5 + 2 * kControlFrame + (WrapMode == WrapOff ? bar : 0);
  else ImageHeight = StyleHeight;
  if (StyleWidth < 10 || WidthIsPercent) ImageWidth = CharWidth(Font, u's') * Cols + 5 + 2 * kControlFrame + bar;
  else ImageWidth = StyleWidth;
}

void TTextAreaFormControlObj::SaveContents() { SavedText = Text(); }

// Compares with the text kept by SaveContents, so an edit that is undone before this call reports
// nothing.
void TTextAreaFormControlObj::DoOnChange() {
  auto& change = Document->Forms.Events.OnObjectChange;
  if (change && Text() != SavedText) change(this, ChangeScript);
}

void TTextAreaFormControlObj::PaintLook(TCanvas& canvas, const TRect& box) {
  // The lower bound of 1 guards the division below against a zero font height. A box 70 pixels
  // high with 16 pixel lines shows 4 of them, and a box lower than one line still gets one.
  const int lineHeight = std::max(1, MeasureFont(Font).Height);
  const size_t maxLines = static_cast<size_t>(std::max(1, box.Height() / lineHeight));
  form_look::Field(canvas, *Document, box, Font, SplitLines(Text(), maxLines));
  form_look::ScrollTrough(canvas, box, 16);
}
