/*
 * Turns the symbols after a SELECT tag into list options, and the content of a TEXTAREA into the
 * box's initial text. An option stays pending while its text arrives; Finish hands it to the list
 * when another OPTION tag, an OPTION end tag or the end of the list comes. Both readers call
 * ResetToValue last, once the content is in place.
 */
#include "html/building/form_reading.h"

#include <string>
#include <vector>

#include "html/building/html_builder.h"
#include "html/layout/form_control_kinds.h"
#include "html/reading/scanner.h"
#include "html/reading/wide_strings.h"

// GCC 12 reports overlapping copies inside std::u16string concatenation here that cannot happen
// (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

const SymbSet& OptionListEnds() {
  // EofSy has to be in the set: the reading loop has no other exit at the end of the page.
  static const SymbSet ends = MakeSymbSet({PSy, EofSy, TableEndSy, TDSy, TDEndSy, TRSy, TREndSy, THSy, THEndSy,
                                           CaptionSy, CaptionEndSy, InputSy, SelectEndSy, ColSy, ColGroupSy});
  return ends;
}

struct PendingOption {
  std::u16string Text;
  std::string Value;
  bool HasValue = false;
  bool Selected = false;
  std::vector<std::string> Attributes;
};

void Finish(PendingOption& option, TListBoxFormControlObj& list, int codePage) {
  std::u16string text = WideTrim(option.Text);
  // Taken before the blank is put in, so an empty option without VALUE shows a space while its
  // value comes from the empty text.
  const std::string value = option.HasValue ? option.Value : WideStringToMultibyte(codePage, text);
  if (text.empty()) text = u" ";
  list.AddOption(text, value, option.Selected, std::move(option.Attributes));
}

}  // namespace

void ReadSelectOptions(THtmlScanner& scanner, TListBoxFormControlObj& list) {
  const int codePage = scanner.CodePage;
  PendingOption option;
  bool inOption = false;
  for (scanner.ReadNextSymbol(); !OptionListEnds().test(scanner.CurrentSym); scanner.ReadNextSymbol()) {
    const Symb sym = scanner.CurrentSym;
    if (sym == TextSy && inOption) {
      option.Text += scanner.TextToken.GetString();
    } else if (sym == OptionSy || sym == OptionEndSy) {
      if (inOption) Finish(option, list, codePage);
      inOption = sym == OptionSy;
      option = PendingOption{};
      if (inOption) {
        const TAttributeList& a = scanner.TagAttributes;
        if (const TAttribute* value = a.Find(ValueSy)) {
          option.Value = value->Text;
          option.HasValue = true;
        }
        option.Selected = a.Find(SelectedSy) != nullptr;
        option.Attributes = a.CreateStringList();
      }
    }
  }
  // The last option may have no end tag, so it is still pending here.
  if (inOption) Finish(option, list, codePage);
  list.ResetToValue();
}

void ReadTextAreaText(THtmlScanner& scanner, TTextAreaFormControlObj& box) {
  box.InitialText = MultibyteToWideString(scanner.CodePage, scanner.ReadTextAreaContent(scanner.CodePage));
  box.ResetToValue();
}
