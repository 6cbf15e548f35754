// Push buttons (submit, reset, plain, the browse button of a file input), check boxes, radio
// buttons and image inputs.
#include <algorithm>
#include <string>

#include "html/layout/form_control_kinds.h"
#include "html/layout/form_control_look.h"
#include "html/layout/layout_types.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "html/reading/wide_strings.h"
#include "platform/font_metrics.h"
#include "platform/form_buttons.h"
#include "platform/messages.h"
#include "platform/text_measure.h"

namespace {

constexpr int kCheckSide = 13;
constexpr int kRadioWidth = 13, kRadioHeight = 14;

bool CheckedGiven(const TAttributeList& attributes) { return attributes.Find(CheckedSy) != nullptr; }

}  // namespace

TButtonFormControlObj::TButtonFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                                             TProperties& props, Kind kind)
    : TFormControlObj(document, position, attributes, props), ButtonKind(kind) {
  // The value serves as both caption and submitted text, so a named submit button without a value
  // sends "Submit".
  switch (ButtonKind) {
    case Kind::Submit: if (InitialValue.empty()) InitialValue = "Submit"; break;
    case Kind::Reset: if (InitialValue.empty()) InitialValue = "Reset"; break;
    case Kind::Button: if (InitialValue.empty()) InitialValue = "Button"; break;
    case Kind::Browse:
      // It shows a caption of its own and never submits anything.
      InitialValue = "Browse...";
      ControlName.clear();
      IdText.clear();
      break;
  }
  // The native button exists only when there is a panel to hold it. Without one FButton stays null
  // and GetControl returns nullptr, which callers have to allow for.
  if (Panel()) {
    FButton = std::make_unique<TPushButton>(nullptr);
    FButton->SetFont(Font);
    FButton->SetCaption(Wide(InitialValue));
    FButton->OnClick = [this](TControl*) { Press(); };
    AdoptControl(FButton.get());
  }
}

TButtonFormControlObj::~TButtonFormControlObj() = default;

TFormWidget* TButtonFormControlObj::GetControl() const { return FButton.get(); }

// Runs the click handling common to all controls first, then the action of this kind of button.
// Reset and submit do nothing for a button outside a form.
void TButtonFormControlObj::Press() {
  FormControlClick();
  switch (ButtonKind) {
    case Kind::Reset:
      if (Form) Form->ResetControls();
      break;
    case Kind::Submit:
      // A button named "go" with the value "Search" passes "go=Search"; an unnamed one passes an
      // empty string, so the form is still submitted but without a pair for the button.
      if (Form) Form->SubmitTheForm(ControlName.empty() ? std::string() : ControlName + "=" + InitialValue);
      break;
    case Kind::Browse: {
      auto& browse = Document->Forms.Events.OnFileBrowse;
      if (!browse || !EditFor) break;
      // The handler starts from the edit's present text, converted to the edit's own code page.
      // The edit is written only when the handler returns true, so a refused choice leaves it as
      // it was.
      std::string text = WideStringToMultibyte(EditFor->CodePage, EditFor->Text());
      if (browse(EditFor, text)) EditFor->SetData(0, text);
      break;
    }
    case Kind::Button:
      break;
  }
}

void TButtonFormControlObj::SetHeightWidth() {
  const int textHeight = MeasureFont(Font).Height;
  // A style height too small for the text, including zero, is replaced by the text height plus 8:
  // for text 16 high, 10 becomes 24 while 20 is kept.
  ImageHeight = StyleHeight < textHeight ? textHeight + 8 : StyleHeight;
  // Widths under 10 and percentages are not used as pixels; the button then takes its caption's
  // width plus 20. At most 4096 characters of the caption are measured.
  if (StyleWidth < 10 || WidthIsPercent) {
    const std::u16string caption = Wide(InitialValue);
    ImageWidth = TTextMeasure::For(Font).Extent(caption.data(), static_cast<int>(std::min<size_t>(caption.size(), 4096))) + 20;
  } else {
    ImageWidth = StyleWidth;
  }
}

void TButtonFormControlObj::PaintLook(TCanvas& canvas, const TRect& box) {
  form_look::Button(canvas, *Document, box, Font, Wide(InitialValue));
}

TCheckBoxFormControlObj::TCheckBoxFormControlObj(TSectionList& document, int position,
                                                 const TAttributeList& attributes, TProperties& props)
    : TFormControlObj(document, position, attributes, props) {
  // Tests whether the attribute is present, not whether it is empty: an explicit empty VALUE does
  // not become "on".
  if (!attributes.Find(ValueSy)) InitialValue = "on";
  ObjAlign = ABaseline;
  InitiallyChecked = CheckedGiven(attributes);
  FChecked = InitiallyChecked;
  ImageWidth = ImageHeight = kCheckSide;
  if (Panel()) {
    FBox = std::make_unique<TCheckBox>(nullptr);
    FBox->SetChecked(FChecked);
    FBox->OnClick = [this](TControl*) { FormControlClick(); };
    AdoptControl(FBox.get());
  }
}

TCheckBoxFormControlObj::~TCheckBoxFormControlObj() = default;

TFormWidget* TCheckBoxFormControlObj::GetControl() const { return FBox.get(); }

// The user's clicks change the native box without touching FChecked, so the box is asked whenever
// it exists. FChecked answers only for a control without one.
bool TCheckBoxFormControlObj::Checked() const { return FBox ? FBox->Checked() : FChecked; }

void TCheckBoxFormControlObj::SetChecked(bool checked) {
  FChecked = checked;
  if (FBox) FBox->SetChecked(checked);
}

void TCheckBoxFormControlObj::ResetToValue() { SetChecked(InitiallyChecked); }

bool TCheckBoxFormControlObj::GetSubmission(int index, std::string& line) {
  // A check box has a single entry, at index 0. That index returns true even when the box is off,
  // with line left as the caller passed it.
  if (index != 0) return false;
  if (Checked()) line = ControlName + "=" + InitialValue;
  return true;
}

// SetData can only switch the box on, so restoring must begin here with it off; otherwise a box
// the user had cleared would come back in its earlier state.
void TCheckBoxFormControlObj::SetDataInit() { SetChecked(false); }

void TCheckBoxFormControlObj::SetData(int, const std::string& value) {
  if (WideSameText1(Wide(value), Wide(InitialValue))) SetChecked(true);
}

void TCheckBoxFormControlObj::SetHeightWidth() { ImageWidth = ImageHeight = kCheckSide; }

void TCheckBoxFormControlObj::SaveContents() { SavedChecked = Checked(); }

void TCheckBoxFormControlObj::DoOnChange() {
  auto& change = Document->Forms.Events.OnObjectChange;
  // Compares with the state SaveContents stored, so a box switched on and off again in between
  // reports no change.
  if (change && Checked() != SavedChecked) change(this, ChangeScript);
}

void TCheckBoxFormControlObj::PaintLook(TCanvas& canvas, const TRect& box) {
  form_look::CheckBox(canvas, *Document, box, Checked());
}

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TSectionList& document, int position,
                                                       const TAttributeList& attributes, TProperties& props,
                                                       TColor cellBackground)
    : TFormControlObj(document, position, attributes, props) {
  ObjAlign = ABaseline;
  InitiallyChecked = CheckedGiven(attributes);
  FChecked = InitiallyChecked;
  ImageWidth = kRadioWidth;
  ImageHeight = kRadioHeight;
  if (Panel()) {
    FRadio = std::make_unique<TRadioButton>(nullptr);
    FRadio->SetChecked(FChecked);
    // clNone means the cell has no colour of its own, and the radio button then keeps its default
    // background.
    if (cellBackground != clNone) FRadio->SetBackgroundColor(cellBackground);
    FRadio->OnClick = [this](TControl*) { RadioClick(); };
    FRadio->OnKeyDown = [this](TFormWidget*, int key) { return ArrowKey(key); };
    AdoptControl(FRadio.get());
  }
}

TRadioButtonFormControlObj::~TRadioButtonFormControlObj() = default;

TFormWidget* TRadioButtonFormControlObj::GetControl() const { return FRadio.get(); }

bool TRadioButtonFormControlObj::Checked() const { return FRadio ? FRadio->Checked() : FChecked; }

void TRadioButtonFormControlObj::SetChecked(bool checked) {
  FChecked = checked;
  if (FRadio) FRadio->SetChecked(checked);
}

// Makes this button the one checked in its group, then runs the common click handling. That comes
// last so that whatever it calls sees the group already settled. A button without a form or a name
// has no group and affects no other.
void TRadioButtonFormControlObj::RadioClick() {
  // A click never turns a radio button off: only another of its group does.
  SetChecked(true);
  // The tab stop moves along with the check: this button gains it and the one switched off below
  // loses it, so Tab reaches the group at its checked button.
  if (FRadio) FRadio->SetTabStop(true);
  if (Form && !ControlName.empty()) {
    for (TRadioButtonFormControlObj* other : Form->RadioGroup(ControlName)) {
      if (other == this || !other->Checked()) continue;
      other->SetChecked(false);
      if (other->FRadio) other->FRadio->SetTabStop(false);
      // Only a button that was on and carries a change script gets here, and DoOnChange still
      // compares with its saved state before reporting.
      if (!other->ChangeScript.empty()) other->DoOnChange();
    }
  }
  FormControlClick();
}

// Moves the focus to the neighbouring button of the group, stopping at either end without
// wrapping: Down on the last of three stays there. Every arrow key returns true, even when the
// focus has nowhere to go; other keys return false.
bool TRadioButtonFormControlObj::ArrowKey(int key) {
  if (key != VK_LEFT && key != VK_UP && key != VK_RIGHT && key != VK_DOWN) return false;
  if (!Form || ControlName.empty()) return true;
  const std::vector<TRadioButtonFormControlObj*> group = Form->RadioGroup(ControlName);
  const auto at = std::find(group.begin(), group.end(), this);
  if (at == group.end()) return true;
  const bool back = key == VK_LEFT || key == VK_UP;
  if (back && at != group.begin()) {
    // A neighbour without a native control has nothing to focus, and the focus then stays where it
    // is.
    if (TFormWidget* w = (*(at - 1))->GetControl()) w->SetFocus();
  } else if (!back && at + 1 != group.end()) {
    if (TFormWidget* w = (*(at + 1))->GetControl()) w->SetFocus();
  }
  return true;
}

void TRadioButtonFormControlObj::ResetToValue() { SetChecked(InitiallyChecked); }

// Restoring starts from all off, as check boxes do: a group restores to the one button that was
// on when its values were saved (or none), never to that one and its initial one together.
void TRadioButtonFormControlObj::SetDataInit() { SetChecked(false); }

bool TRadioButtonFormControlObj::GetSubmission(int index, std::string& line) {
  if (index != 0) return false;
  if (Checked()) line = ControlName + "=" + InitialValue;
  return true;
}

void TRadioButtonFormControlObj::SetData(int, const std::string& value) {
  // Buttons of a group share a name, so the value decides which one is restored; those that do not
  // match stay off from SetDataInit.
  if (WideSameText1(Wide(value), Wide(InitialValue))) SetChecked(true);
}

void TRadioButtonFormControlObj::SetHeightWidth() {
  ImageWidth = kRadioWidth;
  ImageHeight = kRadioHeight;
}

void TRadioButtonFormControlObj::SaveContents() { SavedChecked = Checked(); }

void TRadioButtonFormControlObj::DoOnChange() {
  auto& change = Document->Forms.Events.OnObjectChange;
  if (change && Checked() != SavedChecked) change(this, ChangeScript);
}

void TRadioButtonFormControlObj::PaintLook(TCanvas& canvas, const TRect& box) {
  // The width is used for both sides, which gives the drawing a 13 by 13 square although the
  // control is 14 high.
  form_look::RadioButton(canvas, Rect(box.Left, box.Top, box.Left + kRadioWidth, box.Top + kRadioWidth), Checked());
}

TImageFormControlObj::TImageFormControlObj(TSectionList& document, const TAttributeList& attributes,
                                           TProperties& props, TImageObj& image)
    : TFormControlObj(document, 0, attributes, props), Image(image) {
  if (Panel()) {
    // Keyboard focus only: the picture is what the user sees and clicks.
    FButton = std::make_unique<TPushButton>(nullptr);
    FButton->OnClick = [this](TControl*) { ImageClick(); };
    AdoptControl(FButton.get());
    // One pixel placed off the screen lets the button take the focus without being seen.
    FButton->SetBounds(OffScreenX, 0, 1, 1);
  }
}

TImageFormControlObj::~TImageFormControlObj() = default;

TFormWidget* TImageFormControlObj::GetControl() const { return FButton.get(); }

void TImageFormControlObj::ImageClick() {
  if (FButton && FButton->Enabled()) FButton->SetFocus();
  FormControlClick();
  // The click position has to be copied before the form is submitted, because GetSubmission takes
  // its coordinates from SubmitX and SubmitY.
  SubmitX = ClickX;
  SubmitY = ClickY;
  if (!IsDisabled && Form) Form->SubmitTheForm("");
}

bool TImageFormControlObj::GetSubmission(int index, std::string& line) {
  // A negative SubmitX means there is no click to send, so an image input that was not clicked
  // contributes nothing.
  if (SubmitX < 0 || index > 1) return false;
  // A click at (12, 7) on an input named "go" gives "go.x=12" at index 0 and "go.y=7" at index 1;
  // without a name the lines are "x=12" and "y=7".
  const std::string prefix = ControlName.empty() ? std::string() : ControlName + ".";
  if (index == 0) {
    line = prefix + "x=" + std::to_string(SubmitX);
  } else {
    line = prefix + "y=" + std::to_string(SubmitY);
    // Reading the second line uses up the click, so a later submission by another button does not
    // send it again. Index 0 must therefore be read before index 1.
    SubmitX = -1;
  }
  return true;
}
