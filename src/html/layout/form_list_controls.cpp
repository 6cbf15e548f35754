// SELECT: the option list, list boxes and drop-down lists.
#include <algorithm>

#include "html/layout/form_control_kinds.h"
#include "html/layout/form_control_look.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "html/reading/wide_strings.h"
#include "platform/ascii.h"
#include "platform/font_metrics.h"
#include "platform/item_lists.h"
#include "platform/text_measure.h"

namespace {

// SIZE is held to this limit, so the row count multiplied by the font height in SetHeightWidth
// stays bounded whatever number the page gives.
constexpr int kMaxVisibleRows = 1000;
// How many items a change of a list box's selection is compared over.
constexpr int kComparedItems = 51;

}  // namespace

// An index outside the list gives an empty string, which a caller cannot tell from an option whose
// value is empty.
std::string ThtOptionStringList::GetValue(int i) const {
  return i >= 0 && i < Count() ? Options[static_cast<size_t>(i)].OptionValue : std::string();
}

bool ThtOptionStringList::GetSelected(int i) const {
  return i >= 0 && i < Count() && Options[static_cast<size_t>(i)].OptionSelected;
}

void ThtOptionStringList::SetSelected(int i, bool selected) {
  if (i >= 0 && i < Count()) Options[static_cast<size_t>(i)].OptionSelected = selected;
}

// Attribute names match without regard to case, and the value starts after the first equals sign,
// so a line "data=a=b" asked for as DATA gives "a=b". A missing attribute and a bad index both
// give an empty string.
std::string ThtOptionStringList::GetAttribute(int i, const std::string& name) const {
  if (i < 0 || i >= Count()) return {};
  for (const std::string& line : Options[static_cast<size_t>(i)].OptionAttributes) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos && ascii::EqualsNoCase(std::string_view(line).substr(0, eq), name))
      return line.substr(eq + 1);
  }
  return {};
}

TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& document, int position,
                                               const TAttributeList& attributes, TProperties& props)
    : TListBoxFormControlObj(document, position, attributes, props, ListWindow::Own) {}

// The window argument lets TComboFormControlObj reuse the attribute reading without a list box
// being made; it passes None and adopts its own control. Without a panel no control is made
// either, and FSelected and FItemIndex hold the selection.
TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& document, int position,
                                               const TAttributeList& attributes, TProperties& props,
                                               ListWindow window)
    : TFormControlObj(document, position, attributes, props) {
  Multiple = attributes.Find(MultipleSy) != nullptr;
  // A SIZE of 0 or less becomes 1 and 5000 becomes 1000. A VisibleRows still at -1 is worked out
  // from the option count in SetHeightWidth.
  if (const TAttribute* size = attributes.Find(SizeSy)) VisibleRows = std::clamp(size->Value, 1, kMaxVisibleRows);
  if (Panel() && window == ListWindow::Own) {
    FList = std::make_unique<TListBox>(nullptr);
    FList->SetFont(Font);
    FList->SetSelectionMode(Multiple ? TListBox::Selection::Multiple : TListBox::Selection::Single);
    AdoptControl(FList.get());
  }
}

TListBoxFormControlObj::~TListBoxFormControlObj() = default;

TFormWidget* TListBoxFormControlObj::GetControl() const { return FList.get(); }

// Texts and Options are parallel, so both must grow together: one index addresses the text and the
// value of the same option. The window control learns of new options only at the next
// ResetToValue.
void TListBoxFormControlObj::AddOption(const std::u16string& text, const std::string& value, bool selected,
                                       std::vector<std::string> attributes) {
  Options.Texts.push_back(text);
  Options.Options.push_back(TOptionObj{value, selected, std::move(attributes)});
  // Only the first 4096 characters are measured. WidestOption never shrinks and stops at
  // MaxLength: from 80, a width of 60 leaves 80, while 120 raises it to 120 if MaxLength allows.
  const int width = TTextMeasure::For(Font).Extent(text.data(), static_cast<int>(std::min<size_t>(text.size(), 4096)));
  WidestOption = std::clamp(width, WidestOption, MaxLength);
}

// The window control, when there is one, is the authority, because the user changes the selection
// there and FSelected and FItemIndex are not updated. The size check covers options added since
// FSelected was last sized.
bool TListBoxFormControlObj::IsSelected(int index) const {
  if (FList) return Multiple ? FList->Selected(index) : FList->ItemIndex() == index;
  if (Multiple) return index >= 0 && index < static_cast<int>(FSelected.size()) && FSelected[static_cast<size_t>(index)];
  return index == FItemIndex;
}

// Rebuilds the selection from the options' own flags. It has to run after the options are added,
// since it sizes FSelected and hands the texts to the list box.
void TListBoxFormControlObj::ResetToValue() {
  const int n = Options.Count();
  FSelected.assign(static_cast<size_t>(n), false);
  FItemIndex = -1;
  for (int i = 0; i < n; ++i) {
    if (!Options.GetSelected(i)) continue;
    FSelected[static_cast<size_t>(i)] = true;
    FItemIndex = i;  // in single mode the last selected option wins
  }
  // With none selected the first item is current; a multiple-selection list keeps it unselected,
  // so that submitting sends nothing the user did not choose.
  if (FItemIndex < 0 && n > 0) {
    FItemIndex = 0;
    if (!Multiple) FSelected[0] = true;
  }
  if (!FList) return;
  FList->SetItems(Options.Texts);
  FList->SetItemIndex(FItemIndex);
  // Clearing comes after SetItemIndex, so exactly the options flagged in FSelected end up
  // selected, whatever making an item current did to the selection.
  if (Multiple) {
    FList->ClearSelection();
    for (int i = 0; i < n; ++i)
      if (FSelected[static_cast<size_t>(i)]) FList->SetSelected(i, true);
  }
  FList->ScrollToTop();
}

// Has one slot for each option, and true means only that the slot exists. With b alone selected
// among a, b and c in a control named x, index 1 gives "x=b", indexes 0 and 2 return true with
// line untouched, and index 3 returns false. The caller must therefore empty line before each
// call.
bool TListBoxFormControlObj::GetSubmission(int index, std::string& line) {
  if (index < 0 || index >= Options.Count()) return false;
  if (IsSelected(index)) line = ControlName + "=" + Options.GetValue(index);
  return true;
}

// Restores one saved value per call. Index 0 must come first: it drops the old selection and sizes
// FSelected, and later calls add to the result. When several options share the value, a multiple
// list selects them all and a single one ends on the last.
void TListBoxFormControlObj::SetData(int index, const std::string& value) {
  const int n = Options.Count();
  if (index == 0) {
    FItemIndex = n > 0 ? 0 : -1;
    if (Multiple) FSelected.assign(static_cast<size_t>(n), false);
    if (FList) {
      if (Multiple) FList->ClearSelection();
      FList->SetItemIndex(FItemIndex);
    }
  }
  const std::u16string wanted = Wide(value);
  for (int i = 0; i < n; ++i) {
    if (!WideSameText1(Wide(Options.GetValue(i)), wanted)) continue;
    if (Multiple) {
      FSelected[static_cast<size_t>(i)] = true;
      if (FList) FList->SetSelected(i, true);
    } else {
      FItemIndex = i;
      if (FList) FList->SetItemIndex(i);
    }
  }
  if (FList) FList->ScrollToTop();
}

// An unset row count becomes the option count held to 1 to 8 (3 options give 3, 20 give 8, none
// gives 1) and is kept for later layouts. With a font height of 16, 4 rows take 16 * 4 + 4 = 68
// pixels. Style sizes below 10 are ignored, as is a percent width.
void TListBoxFormControlObj::SetHeightWidth() {
  if (VisibleRows == -1) VisibleRows = std::clamp(Options.Count(), 1, 8);
  const int bar = Panel() ? TFormWidget::ScrollBarWidth() : 16;
  ImageHeight = StyleHeight >= 10 ? StyleHeight : MeasureFont(Font).Height * VisibleRows + 2 * kControlFrame;
  ImageWidth = StyleWidth >= 10 && !WidthIsPercent ? StyleWidth : bar + WidestOption + 10 + 2 * kControlFrame;
}

// Takes the state DoOnChange compares with. SavedSelection gets the full 51 entries even for a
// shorter list, so the comparison can index it without a further check.
void TListBoxFormControlObj::SaveContents() {
  SavedCount = Options.Count();
  SavedSelection.assign(kComparedItems, false);
  for (int i = 0; i < std::min(SavedCount, kComparedItems); ++i) SavedSelection[static_cast<size_t>(i)] = IsSelected(i);
}

// A different option count is a change in itself and skips the comparison of items, which covers
// the first 51.
void TListBoxFormControlObj::DoOnChange() {
  auto& change = Document->Forms.Events.OnObjectChange;
  if (!change) return;
  bool changed = Options.Count() != SavedCount;
  for (int i = 0; !changed && i < std::min(Options.Count(), kComparedItems); ++i)
    changed = IsSelected(i) != SavedSelection[static_cast<size_t>(i)];
  if (changed) change(this, ChangeScript);
}

// The likeness starts at the first option, as it has no scroll position. One row can be
// highlighted, so with several selected the last one among the visible rows is taken.
void TListBoxFormControlObj::PaintLook(TCanvas& canvas, const TRect& box) {
  const int rows = std::max(1, VisibleRows);
  std::vector<std::u16string> shown(Options.Texts.begin(),
                                    Options.Texts.begin() + std::min(rows, Options.Count()));
  int highlighted = -1;
  for (int i = 0; i < static_cast<int>(shown.size()); ++i)
    if (IsSelected(i)) highlighted = i;
  form_look::Field(canvas, *Document, box, Font, shown, highlighted);
  form_look::ScrollTrough(canvas, box, 16);
}

TComboFormControlObj::TComboFormControlObj(TSectionList& document, int position, const TAttributeList& attributes,
                                           TProperties& props)
    : TListBoxFormControlObj(document, position, attributes, props, ListWindow::None) {
  // Overrides what the base constructor read from MULTIPLE, since a drop-down list holds a single
  // choice in FItemIndex.
  Multiple = false;
  if (Panel()) {
    FCombo = std::make_unique<TDropDownList>(nullptr);
    FCombo->SetFont(Font);
    AdoptControl(FCombo.get());
  }
}

TComboFormControlObj::~TComboFormControlObj() = default;

TFormWidget* TComboFormControlObj::GetControl() const { return FCombo.get(); }

int TComboFormControlObj::ItemIndex() const { return FCombo ? FCombo->ItemIndex() : FItemIndex; }

// The last option marked selected wins, the first is taken when none is marked, and an empty list
// leaves -1.
void TComboFormControlObj::ResetToValue() {
  FItemIndex = -1;
  for (int i = 0; i < Options.Count(); ++i)
    if (Options.GetSelected(i)) FItemIndex = i;
  if (FItemIndex < 0 && Options.Count() > 0) FItemIndex = 0;
  if (FCombo) {
    FCombo->SetItems(Options.Texts);
    FCombo->SetItemIndex(FItemIndex);
  }
}

// There is one slot, for the chosen option. A list without options still returns true but leaves
// line as it was.
bool TComboFormControlObj::GetSubmission(int index, std::string& line) {
  if (index != 0) return false;
  if (const int chosen = ItemIndex(); chosen >= 0) line = ControlName + "=" + Options.GetValue(chosen);
  return true;
}

// The index is ignored. A value that matches no option keeps the present choice.
void TComboFormControlObj::SetData(int, const std::string& value) {
  const std::u16string wanted = Wide(value);
  for (int i = 0; i < Options.Count(); ++i) {
    if (!WideSameText1(Wide(Options.GetValue(i)), wanted)) continue;
    FItemIndex = i;
    if (FCombo) FCombo->SetItemIndex(i);
  }
}

// Without a window control, a font height of 16 gives 24 pixels and one of 10 gives the minimum of
// 20. A widest option of 100 with a 16 pixel bar gives 16 + 100 + 10 + 4 + 8 = 138.
void TComboFormControlObj::SetHeightWidth() {
  if (StyleHeight > 9) ImageHeight = StyleHeight;
  else ImageHeight = FCombo ? std::max(FCombo->DefaultHeight(), 20) : std::max(20, MeasureFont(Font).Height + 8);
  const int bar = Panel() ? TFormWidget::ScrollBarWidth() : 16;
  ImageWidth = StyleWidth < 10 || WidthIsPercent ? bar + WidestOption + 10 + 2 * kControlFrame + 8 : StyleWidth;
}

void TComboFormControlObj::SaveContents() { SavedIndex = ItemIndex(); }

// Only the index at SaveContents and the present one are compared, so choosing another item and
// then going back reports nothing.
void TComboFormControlObj::DoOnChange() {
  auto& change = Document->Forms.Events.OnObjectChange;
  if (change && ItemIndex() != SavedIndex) change(this, ChangeScript);
}

// An index of -1 or past the options draws an empty field instead of reading outside Texts.
void TComboFormControlObj::PaintLook(TCanvas& canvas, const TRect& box) {
  const int chosen = ItemIndex();
  form_look::DropDown(canvas, *Document, box, Font,
                      chosen >= 0 && chosen < Options.Count() ? Options.Texts[static_cast<size_t>(chosen)] : u"");
}
