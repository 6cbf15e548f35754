/*
 * Gives the window controls of form fields a name for accessibility. NameFormFields walks the
 * sections in the document's position list and the controls in their Images, and FieldName tries
 * the sources in turn until one yields text. Text beside a field is found from its CharPos, so the
 * section's text and the controls' positions must still agree when this runs. The result is passed
 * on as UTF-8.
 */
#include "html/layout/form_control_names.h"

#include <algorithm>
#include <string>

#include "html/layout/form_control_kinds.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/ascii.h"
#include "platform/codepages.h"
#include "platform/form_widget.h"

namespace {

enum class TSide { Before, After };

// The text with its runs of spaces made one and trimmed.
std::u16string Collapsed(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    // Tabs, line ends and the no-break space (160) become plain spaces first, so mixed runs shrink
    // to one. A space at the start is dropped because out is still empty.
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == 160) c = u' ';
    if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == u' ') out.pop_back();
  return out;
}

// The words beside the character at pos, up to the next object or break.
std::u16string TextBeside(const TSection& section, int pos, TSide side) {
  if (pos < 0 || pos >= static_cast<int>(section.Text.size())) return {};
  const int step = side == TSide::After ? 1 : -1;
  int i = pos + step;
  for (; i >= 0 && i < static_cast<int>(section.Text.size()); i += step) {
    const char16_t c = section.Text[static_cast<size_t>(i)];
    if (c == ImageChar || c == FormControlChar || c == BreakChar) break;
  }
  // Leaves out both the field's character and the one that stopped the search. For a field at 5,
  // stopping at 9 gives characters 6 to 8 and stopping at 1 gives 2 to 4; running off the start
  // leaves i at -1 and from at 0.
  const int from = std::min(pos, i) + 1;
  const int to = std::max(pos, i);
  return Collapsed(section.Text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

std::string FieldName(const TDocumentForms& forms, const TSection& section, const TFormControlObj& field) {
  // Labels are looked up by lower-case ID, so AddLabel must be given its key in lower case. A
  // label with nothing but spaces counts as none.
  if (const std::string id = ascii::ToLower(field.GetAttribute("ID")); !id.empty()) {
    if (const std::u16string* label = forms.LabelFor(id); label && !Collapsed(*label).empty())
      return Utf16ToUtf8(Collapsed(*label));
  }
  const bool toggle = dynamic_cast<const TCheckBoxFormControlObj*>(&field) ||
                      dynamic_cast<const TRadioButtonFormControlObj*>(&field);
  std::u16string text = TextBeside(section, field.CharPos, toggle ? TSide::After : TSide::Before);
  // If the usual side has no text, the other side is tried before TITLE and NAME.
  if (text.empty()) text = TextBeside(section, field.CharPos, toggle ? TSide::Before : TSide::After);
  if (!text.empty()) return Utf16ToUtf8(text);
  // Attribute values are bytes in the page's code page, unlike the UTF-16 label and section text,
  // so they need a different conversion.
  for (const std::string& name : {field.GetAttribute("TITLE"), field.ControlName})
    if (!name.empty()) return CodePageToUtf8(field.CodePage, name);
  return {};
}

}  // namespace

void NameFormFields(TSectionList& document) {
  for (TSectionBase* base : document.PositionList()) {
    const auto* section = dynamic_cast<const TSection*>(base);
    if (!section) continue;
    // Images holds pictures as well as controls, hence the cast. Hidden and image inputs are owned
    // by their form and are not met here.
    for (const auto& item : section->Images.Items) {
      const auto* field = dynamic_cast<const TFormControlObj*>(item.get());
      TFormWidget* widget = field ? field->GetControl() : nullptr;
      if (!widget || dynamic_cast<const TButtonFormControlObj*>(field)) continue;
      widget->SetAccessibleName(FieldName(document.Forms, *section, *field));
    }
  }
}
