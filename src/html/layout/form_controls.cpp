// The base of every form control, the form, and the document's form state. Controls with a
// window control follow it (its text, state and focus); without one they keep their own values.
#include "html/layout/form_controls.h"

#include <algorithm>
#include <cstdio>

#include "html/layout/form_control_kinds.h"
#include "html/layout/layout_types.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "html/reading/properties.h"
#include "html/reading/wide_strings.h"
#include "platform/ascii.h"
#include "platform/form_widget.h"

// Registers the new control in the document's control list, in a form and, where it applies, in
// the tab order and ID list. They keep its raw address, so the object must not move and has to be
// withdrawn, or the lists cleared, before it is destroyed. If no form is open, FormForNewControl
// makes one, so Form is set once this returns.
TFormControlObj::TFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                                 TProperties& props)
    : Document(&document) {
  CharPos = position;
  ObjAlign = ABottom;
  CodePage = props.CodePage;
  Font = props.GetFont();
  Attributes = attributes.CreateStringList();
  ThtmlForm& form = document.Forms.FormForNewControl();
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Sym) {
      case NameSy: ControlName = a.Text; break;
      case ValueSy: InitialValue = a.Text; break;
      case OnClickSy: ClickScript = a.Text; break;
      case OnFocusSy: FocusScript = a.Text; break;
      case OnBlurSy: BlurScript = a.Text; break;
      case OnChangeSy: ChangeScript = a.Text; break;
      case DisabledSy: IsDisabled = true; break;
      case IDSy:
        IdText = a.Text;
        break;
      case TabIndexSy:
        // A control with a tab index of 0 or less, or none, is not listed; ApplyTabOrder puts it
        // after the listed ones.
        if (a.Value >= 1) {
          // Tab index, then arrival; past 999 arrivals the stable sort keeps their order.
          auto& list = document.Forms.TabOrderList;
          char key[32];
          // Fixed widths make string order equal number order. Tab index 2 arriving first gives
          // "00002000" and 10 arriving next gives "00010001"; without the zeros "10" would sort
          // before "2".
          std::snprintf(key, sizeof key, "%.5d%.3d", std::min(a.Value, 99999),
                        static_cast<int>(std::min<size_t>(list.size(), 999)));
          list.emplace_back(key, this);
        }
        break;
      default:
        break;
    }
  }
  if (!IdText.empty()) document.IDNameList.AddObject(IdText, this);
  document.Forms.FormControlList.Add(this);
  form.AddControl(*this);
}

TFormControlObj::~TFormControlObj() = default;

// Reads lines of the form name=value, ignores case in the name and returns the first match. Only
// the first equals sign splits the line, so a value may contain others. A missing attribute and an
// empty one both give an empty string.
std::string TFormControlObj::GetAttribute(const std::string& name) const {
  for (const std::string& line : Attributes) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && ascii::EqualsNoCase(std::string_view(line).substr(0, eq), name))
      return line.substr(eq + 1);
  }
  return {};
}

std::u16string TFormControlObj::Wide(const std::string& text) const { return MultibyteToWideString(CodePage, text); }

std::string TFormControlObj::Narrow(const std::u16string& text) const { return WideStringToMultibyte(CodePage, text); }

TControl* TFormControlObj::Panel() const { return Document->Forms.PaintPanel; }

// The window control waits off screen until Draw places it, with a size of at least 1 by 1 because
// layout may not have run yet. The handlers capture this object's address, so they must be cleared
// with Detach if the widget could still fire after the control is gone.
void TFormControlObj::AdoptControl(TFormWidget* control) {
  control->SetParent(Panel());
  control->SetBounds(OffScreenX, 0, std::max(1, ImageWidth), std::max(1, ImageHeight));
  control->SetEnabled(!IsDisabled);
  control->OnEnter = [this](TFormWidget*) { EnterEvent(); };
  control->OnExit = [this](TFormWidget*) { ExitEvent(); };
}

void TFormControlObj::ProcessProperties(const TProperties& props) {
  TVMarginArray vm;
  props.GetVMarginArray(vm);
  TMarginArray m;
  ConvInlineMargArray(vm, 100, 200, props.EmSize, props.ExSize, m);
  // NotSet leaves the spacing as it was; a negative margin becomes 0.
  if (m[PropIndices::MarginLeft] != NotSet) HSpaceL = std::clamp(m[PropIndices::MarginLeft], 0, MaxLength);
  if (m[PropIndices::MarginRight] != NotSet) HSpaceR = std::clamp(m[PropIndices::MarginRight], 0, MaxLength);
  const TPropValue& width = vm[PropIndices::Width];
  // The converted array holds bare numbers, so the percent sign has to be found in the original
  // text. For a percentage StyleWidth keeps the number itself, and DrawLogic turns it into pixels
  // once the line's width is known.
  const bool percent = width.IsText() && width.Text().find('%') != std::string::npos;
  const int w = m[PropIndices::Width];
  if (w > 0 && w != AutoValue && w != NotSet) {
    // A percentage above 100 is ignored and StyleWidth is left alone.
    if (percent && w > 100) {
      WidthIsPercent = false;
    } else {
      StyleWidth = std::min(w, MaxLength);
      WidthIsPercent = percent;
    }
  }
  const int h = m[PropIndices::Height];
  if (h > 0 && h != AutoValue && h != NotSet) StyleHeight = std::min(h, MaxLength);
  AlignmentType align;
  if (props.GetVertAlign(align)) ObjAlign = align;
}

// SetHeightWidth must run first, as it sets the size that a percentage then overrides. With
// StyleWidth 50, 400 available and 5 of space on both sides the width is 200 - 10 = 190. The
// product is taken in 64 bits because a large width times the percentage could overflow an int.
void TFormControlObj::DrawLogic(TSectionList&, const TFontObj*, int availWidth, int) {
  SetHeightWidth();
  if (WidthIsPercent) {
    // The control's share of the line it stands in.
    ImageWidth = std::max(PercentWidthDefault(),
                          static_cast<int>(int64_t{std::max(0, availWidth)} * StyleWidth / 100) - HSpaceL - HSpaceR);
  }
  ImageWidth = std::clamp(ImageWidth, 0, MaxLength);
  ImageHeight = std::clamp(ImageHeight, 0, MaxLength);
  // Only the size changes here; the position is not known until Draw.
  if (TFormWidget* control = GetControl()) control->SetBounds(control->Left(), control->Top(), ImageWidth, ImageHeight);
}

// With the line's top at 100, its baseline at 130 and a control 20 high, ATop gives 100, AMiddle
// 105 and the default 110.
int TFormControlObj::DrawTop(int topY, int yBaseline, const TFontObj*) const {
  switch (ObjAlign) {
    case ATop:
      return topY;
    case AMiddle:
      return topY + (yBaseline - topY - ImageHeight) / 2;
    default:  // bottom, baseline, and the script shifts: on the baseline, where layout made room
      return yBaseline - ImageHeight;
  }
}

void TFormControlObj::Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline,
                           const TFontObj* fontRun) {
  const int top = DrawTop(topY, yBaseline, fontRun);
  PaintX = x;
  // PaintY is kept in document coordinates, while the window control is placed in view
  // coordinates. With top at 40 and YOffset at 1000, PaintY is 1040 and the widget goes to 40.
  PaintY = top + document.YOffset;
  // Printing takes the painted likeness even when a window control exists. That path leaves
  // PlacedThisPaint alone, since no widget was put in place.
  if (TFormWidget* control = GetControl(); control && !document.Printing) {
    control->SetBounds(x, top, ImageWidth, ImageHeight);
    control->SetVisible(true);
    PlacedThisPaint = true;
    return;
  }
  PaintLook(canvas, Bounds(x, top, ImageWidth, ImageHeight));
}

// Moves the widget aside without changing its visible flag; the next Draw sets its full bounds
// again.
void TFormControlObj::HideOffScreen() {
  if (TFormWidget* control = GetControl()) control->SetLeft(OffScreenX);
}

void TFormControlObj::EnterEvent() {
  HasFocus = true;
  TFormEvents& events = Document->Forms.Events;
  if (events.FormControlEnter) events.FormControlEnter(this);
  if (events.OnObjectFocus && !FocusScript.empty()) events.OnObjectFocus(this, FocusScript);
  // Comes after the focus script, so anything the script put into the control is there when the
  // contents are saved.
  if (!ChangeScript.empty()) SaveContents();
}

void TFormControlObj::ExitEvent() {
  HasFocus = false;
  // The change check comes before the blur script, so a value altered by that script is not part
  // of it.
  if (!ChangeScript.empty()) DoOnChange();
  TFormEvents& events = Document->Forms.Events;
  if (events.OnObjectBlur && !BlurScript.empty()) events.OnObjectBlur(this, BlurScript);
}

void TFormControlObj::FormControlClick() {
  TFormEvents& events = Document->Forms.Events;
  // Unlike the focus and blur events, this one fires even when the script is empty, so the handler
  // must accept an empty string.
  if (events.OnObjectClick) events.OnObjectClick(this, ClickScript);
}

// Null attributes mean a form made for controls outside any FORM tag; its fields keep their
// defaults.
ThtmlForm::ThtmlForm(TSectionList& document, const TAttributeList* attributes) : Document(document) {
  if (!attributes) return;
  for (int i = 0; i < attributes->Count(); ++i) {
    const TAttribute& a = (*attributes)[i];
    switch (a.Sym) {
      // Keeps at most four characters, enough for "get" and "post". The case is left as written.
      case MethodSy: Method = a.Text.substr(0, 4); break;
      case ActionSy: Action = a.Text; break;
      case TargetSy: Target = a.Text; break;
      case EncTypeSy: EncType = a.Text; break;
      default: break;
    }
  }
}

ThtmlForm::~ThtmlForm() = default;

// Called from the control's base constructor, so Controls is in order of creation, and values are
// submitted and restored in that order. The pointers do not own the controls.
void ThtmlForm::AddControl(TFormControlObj& control) {
  control.Form = this;
  Controls.push_back(&control);
  if (control.CountsAsVisible()) ++VisibleCount;
}

// Takes over ownership and nothing else. The control joined Controls when it was built; adding it
// again would submit it twice.
void ThtmlForm::AddOwnedControl(std::unique_ptr<TFormControlObj> control) { FOwned.push_back(std::move(control)); }

void ThtmlForm::ResetControls() {
  for (TFormControlObj* control : Controls) control->ResetToValue();
}

namespace {

// Asks each control for lines until it returns false. An empty line is dropped without ending the
// loop, so a control can skip an index and still give later ones. Clearing the line keeps one
// answer from leaking into the next.
std::vector<std::string> CollectValues(ThtmlForm& form, bool skipDisabled) {
  std::vector<std::string> lines;
  for (TFormControlObj* control : form.Controls) {
    if (skipDisabled && control->IsDisabled) continue;
    std::string line;
    for (int index = 0; control->GetSubmission(index, line); ++index) {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    }
  }
  return lines;
}

}  // namespace

// Does nothing without a hook. Disabled controls are left out, and extra, if not empty, comes
// after all the controls' lines.
void ThtmlForm::SubmitTheForm(const std::string& extra) {
  const auto& hook = Document.Forms.Events.SubmitHook;
  if (!hook) return;
  TFormSubmission submission{Action, Target, EncType, Method, CollectValues(*this, true)};
  if (!extra.empty()) submission.Results.push_back(extra);
  hook(std::move(submission));
}

// Includes disabled controls, unlike a submission, so SetFormData can give them their values back.
std::vector<std::string> ThtmlForm::GetFormSubmission() { return CollectValues(*this, false); }

// Gives every control the values of all lines that carry its name, numbered from 0. For
// "color=red", "size=2", "color=blue" the control named color gets red as 0 and blue as 1.
// Controls that share a name each see all of its lines, and lines without an equals sign are
// skipped.
void ThtmlForm::SetFormData(const std::vector<std::string>& lines) {
  for (TFormControlObj* control : Controls) {
    control->SetDataInit();
    const std::u16string name = MultibyteToWideString(control->CodePage, control->ControlName);
    int n = 0;
    for (const std::string& line : lines) {
      const size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      if (!WideSameText1(MultibyteToWideString(control->CodePage, line.substr(0, eq)), name)) continue;
      control->SetData(n++, line.substr(eq + 1));
    }
  }
}

std::vector<TRadioButtonFormControlObj*> ThtmlForm::RadioGroup(const std::string& name) {
  std::vector<TRadioButtonFormControlObj*> group;
  for (TFormControlObj* control : Controls) {
    auto* radio = dynamic_cast<TRadioButtonFormControlObj*>(control);
    if (radio && ascii::EqualsNoCase(radio->ControlName, name)) group.push_back(radio);
  }
  return group;
}

// Starts a paint pass: Draw then marks the controls it places, and HideUnplaced moves the rest off
// screen. Without this reset, a control scrolled out of view would still count as placed and stay
// where it was.
void TFormControlList::BeginPaint() {
  for (TFormControlObj* control : Items) control->PlacedThisPaint = false;
}

void TFormControlList::HideUnplaced() {
  for (TFormControlObj* control : Items)
    if (!control->PlacedThisPaint) control->HideOffScreen();
}

// Moves the placed widgets along with a scroll, without a repaint. In a view from 0 to 400, a
// widget 20 high at 10 moved by -30 ends at 0 and is hidden. Its flag is cleared too, so later
// scrolls pass it by until Draw places it again.
void TFormControlList::ScrolledBy(int dy, const TRect& view) {
  for (TFormControlObj* control : Items) {
    TFormWidget* widget = control->GetControl();
    if (!widget || !control->PlacedThisPaint) continue;
    const int top = widget->Top() + dy;
    if (top + widget->Height() <= view.Top || top >= view.Bottom) {
      control->HideOffScreen();
      control->PlacedThisPaint = false;
    } else {
      widget->SetTop(top);
    }
  }
}

// Clears the handlers that capture a control's address, so that a focus change during teardown
// cannot call into it.
void TFormControlList::Detach() {
  for (TFormControlObj* control : Items) {
    if (TFormWidget* widget = control->GetControl()) {
      widget->OnEnter = nullptr;
      widget->OnExit = nullptr;
    }
  }
}

TDocumentForms::~TDocumentForms() = default;

void TFormControlObj::WithdrawFrom(TSectionList& document) { document.Forms.Forget(*this); }

// Removes the raw pointers to the control from the document's list, the tab order and its form,
// but does not delete the object. A second call finds nothing left to remove and changes nothing.
void TDocumentForms::Forget(TFormControlObj& control) {
  std::erase(FormControlList.Items, &control);
  std::erase_if(TabOrderList, [&](const auto& entry) { return entry.second == &control; });
  if (!control.Form) return;
  std::vector<TFormControlObj*>& controls = control.Form->Controls;
  if (std::find(controls.begin(), controls.end(), &control) == controls.end()) return;
  std::erase(controls, &control);
  if (control.CountsAsVisible()) --control.Form->VisibleCount;
}

// The lists of raw pointers are emptied before the forms, because destroying a form also destroys
// the hidden and image inputs it owns.
void TDocumentForms::Clear() {
  CurrentForm = nullptr;
  TabOrderList.clear();
  FormControlList.Clear();
  FormList.clear();
  FLabels.clear();
}

void TDocumentForms::AddLabel(const std::string& forId, const std::u16string& text) {
  // An entry already stored for the same ID is not replaced.
  FLabels.emplace(forId, text);
}

// Null when the ID has no label. The pointer leads into the stored labels, so it must not be kept
// past Clear.
const std::u16string* TDocumentForms::LabelFor(const std::string& id) const {
  const auto found = FLabels.find(id);
  return found == FLabels.end() ? nullptr : &found->second;
}

// Controls made from now on join this form. FormList holds pointers, so its growth does not move
// the forms, and CurrentForm and each control's Form stay valid.
void TDocumentForms::BeginForm(const TAttributeList& attributes) {
  FormList.push_back(std::make_unique<ThtmlForm>(FDocument, &attributes));
  CurrentForm = FormList.back().get();
}

ThtmlForm& TDocumentForms::FormForNewControl() {
  if (!CurrentForm) {
    FormList.push_back(std::make_unique<ThtmlForm>(FDocument, nullptr));
    CurrentForm = FormList.back().get();
  }
  return *CurrentForm;
}

void TDocumentForms::ApplyTabOrder() {
  if (TabOrderList.empty()) return;
  // With A without a tab index, B at 2 and C at 1, the final order is C, B, A.
  std::stable_sort(TabOrderList.begin(), TabOrderList.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // The listed controls first, in key order, then the others in document order.
  std::vector<TFormWidget*> order;
  std::vector<const TFormControlObj*> listed;
  for (auto& [key, control] : TabOrderList) {
    listed.push_back(control);
    if (TFormWidget* widget = control->GetControl()) order.push_back(widget);
  }
  // Sorted by address just for the binary search below. The tab sequence is already in order by
  // now, so this does not disturb it.
  std::sort(listed.begin(), listed.end());
  for (TFormControlObj* control : FormControlList.Items) {
    TFormWidget* widget = control->GetControl();
    if (widget && !std::binary_search(listed.begin(), listed.end(), control)) order.push_back(widget);
  }
  // Links each widget to the one after it; with fewer than two there is nothing to link.
  for (size_t i = 1; i < order.size(); ++i) TFormWidget::SetTabOrder(order[i - 1], order[i]);
  // Emptied once used, so a second call returns at once and leaves the order as set.
  TabOrderList.clear();
}

// Finds the image input under a point and also stores the click offset in it. docY is a document
// coordinate, like PaintY. The right and bottom edges are outside: a picture at 10 and 50 wide
// takes x from 10 to 59. If pictures overlap, the control created first wins.
TImageFormControlObj* TDocumentForms::ImageInputAt(int x, int docY) {
  for (TFormControlObj* control : FormControlList.Items) {
    auto* input = dynamic_cast<TImageFormControlObj*>(control);
    if (!input) continue;
    const TImageObj& image = input->Image;
    if (x < image.PaintX || x >= image.PaintX + image.ImageWidth || docY < image.PaintY ||
        docY >= image.PaintY + image.ImageHeight)
      continue;
    input->ClickX = x - image.PaintX;
    input->ClickY = docY - image.PaintY;
    return input;
  }
  return nullptr;
}

std::vector<std::vector<std::string>> TDocumentForms::GetFormcontrolData() {
  std::vector<std::vector<std::string>> data;
  for (auto& form : FormList) data.push_back(form->GetFormSubmission());
  return data;
}

// Forms are matched by position alone, so the data fits only a document whose forms come in the
// same order as when GetFormcontrolData read them. Surplus entries on either side are ignored.
void TDocumentForms::SetFormcontrolData(const std::vector<std::vector<std::string>>& data) {
  const size_t n = std::min(data.size(), FormList.size());
  for (size_t i = 0; i < n; ++i) FormList[i]->SetFormData(data[i]);
}
