#include "html/layout/form_control_names.h"

#include <string>

#include "html/layout/form_control_kinds.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/codepages.h"
#include "platform/form_widget.h"

namespace {

enum class TSide { Before, After };

// The words beside the character at pos, up to the next object or break, spaces collapsed.
std::u16string TextBeside(const TSection& section, int pos, TSide side) {
  const int step = side == TSide::After ? 1 : -1;
  std::u16string text;
  for (int i = pos + step; i >= 0 && i < static_cast<int>(section.Text.size()); i += step) {
    char16_t c = section.Text[static_cast<size_t>(i)];
    if (c == ImageChar || c == FormControlChar || c == BreakChar) break;
    if (c == u'\t' || c == 160) c = u' ';
    if (c == u' ' && (text.empty() || text.back() == u' ')) continue;
    text += c;
  }
  while (!text.empty() && text.back() == u' ') text.pop_back();
  if (side == TSide::Before) text.assign(text.rbegin(), text.rend());
  return text;
}

std::string FieldName(const TSection& section, const TFormControlObj& field) {
  const bool toggle = dynamic_cast<const TCheckBoxFormControlObj*>(&field) ||
                      dynamic_cast<const TRadioButtonFormControlObj*>(&field);
  std::u16string text = TextBeside(section, field.CharPos, toggle ? TSide::After : TSide::Before);
  if (text.empty()) text = TextBeside(section, field.CharPos, toggle ? TSide::Before : TSide::After);
  if (!text.empty()) return Utf16ToUtf8(text);
  for (const std::string& name : {field.GetAttribute("TITLE"), field.ControlName})
    if (!name.empty()) return CodePageToUtf8(field.CodePage, name);
  return {};
}

}  // namespace

void NameFormFields(TSectionList& document) {
  for (TSectionBase* base : document.PositionList()) {
    const auto* section = dynamic_cast<const TSection*>(base);
    if (!section) continue;
    for (const auto& item : section->Images.Items) {
      const auto* field = dynamic_cast<const TFormControlObj*>(item.get());
      TFormWidget* widget = field ? field->GetControl() : nullptr;
      if (!widget || dynamic_cast<const TButtonFormControlObj*>(field)) continue;
      widget->SetAccessibleName(FieldName(*section, *field));
    }
  }
}
