/*
 * Chooses the control class for a form tag, builds the object and gives it an owner. Controls that
 * stand in the text go through Place, which stores them in the section's Images and adds a
 * placeholder character; hidden and image inputs go to the form that their base constructor
 * joined. Construction already registers a control with the document's form state, so this code
 * settles its kind, its owner and its place in the text. The returned reference is to an object
 * that the section or the form now owns.
 */
#include "html/layout/form_control_factory.h"

#include <memory>
#include <string>

#include "html/layout/form_control_kinds.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "platform/ascii.h"

namespace {

// TYPE is cut to this length before it is compared. The longest names tested, such as "checkbox"
// and "password", have 8 characters, so the cut cannot lose a match.
constexpr size_t kTypeLength = 20;

// The reference is taken before the pointer is moved; the move changes the owner, not the object's
// address, so it stays valid.
TFormControlObj& Place(TSection& section, std::unique_ptr<TFormControlObj> control, int32_t sourcePos, BreakMode mode) {
  TFormControlObj& ref = *control;
  section.Images.Items.push_back(std::move(control));
  section.AddChar(FormControlChar, sourcePos, mode);
  return ref;
}

}  // namespace

TFormControlObj& AddFormControlTo(TSection& section, int symbol, const TAttributeList& attributes, TProperties& props,
                                  int32_t sourcePos) {
  TSectionList& document = *section.ParentList;
  // Read before the placeholder is added, so it is the index that character will take: with 7
  // characters in the text, the control gets position 7.
  const int position = static_cast<int>(section.Text.size());
  if (symbol == SelectSy) {
    const TAttribute* size = attributes.Find(SizeSy);
    // MULTIPLE makes a list box whatever its value. Without it SIZE=4 gives a list box, while
    // SIZE=1 or no SIZE falls through to the drop-down list.
    if (attributes.Find(MultipleSy) || (size && size->Value > 1))
      return Place(section, std::make_unique<TListBoxFormControlObj>(document, position, attributes, props), sourcePos,
                   BreakMode::Normal);
    return Place(section, std::make_unique<TComboFormControlObj>(document, position, attributes, props), sourcePos,
                 BreakMode::Normal);
  }
  if (symbol == TextAreaSy)
    return Place(section, std::make_unique<TTextAreaFormControlObj>(document, position, attributes, props), sourcePos,
                 BreakMode::Normal);

  const TAttribute* typeAttribute = attributes.Find(TypeSy);
  const std::string type = typeAttribute ? ascii::ToLower(typeAttribute->Text.substr(0, kTypeLength)) : "";
  if (type == "hidden" || type == "image") {
    std::unique_ptr<TFormControlObj> owned;
    if (type == "hidden") {
      owned = std::make_unique<THiddenFormControlObj>(document, attributes, props);
    } else {
      // The picture has to exist first, because the control keeps a reference to it.
      TImageObj& image = section.AddImage(attributes, sourcePos);
      owned = std::make_unique<TImageFormControlObj>(document, attributes, props, image);
    }
    TFormControlObj& ref = *owned;
    // Form is already set here: the base constructor added the control to a form.
    ref.Form->AddOwnedControl(std::move(owned));
    return ref;
  }
  if (type == "submit" || type == "reset" || type == "button") {
    const auto kind = type == "submit" ? TButtonFormControlObj::Kind::Submit
                      : type == "reset" ? TButtonFormControlObj::Kind::Reset
                                        : TButtonFormControlObj::Kind::Button;
    return Place(section, std::make_unique<TButtonFormControlObj>(document, position, attributes, props, kind),
                 sourcePos, BreakMode::Normal);
  }
  if (type == "checkbox")
    return Place(section, std::make_unique<TCheckBoxFormControlObj>(document, position, attributes, props), sourcePos,
                 BreakMode::Normal);
  if (type == "radio")
    return Place(section, std::make_unique<TRadioButtonFormControlObj>(document, position, attributes, props, clNone),
                 sourcePos, BreakMode::Normal);
  if (type == "file") {
    auto& edit = static_cast<TEditFormControlObj&>(
        Place(section,
              std::make_unique<TEditFormControlObj>(document, position, attributes, props, TEditFormControlObj::Kind::File),
              sourcePos, BreakMode::NoBreak));
    // The button takes the character after the edit box, so an edit box at 7 puts it at 8. It is
    // built from the same attributes and so registers the same ID too.
    auto& browse = static_cast<TButtonFormControlObj&>(
        Place(section,
              std::make_unique<TButtonFormControlObj>(document, position + 1, attributes, props,
                                                      TButtonFormControlObj::Kind::Browse),
              sourcePos, BreakMode::NoBreak));
    browse.EditFor = &edit;
    // The ID names the edit box, not the button made from the same tag.
    if (!edit.IdText.empty()) document.IDNameList.AddObject(edit.IdText, &edit);
    return edit;
  }
  // A missing or unknown TYPE ends here as a plain text box.
  const auto kind = type == "password" ? TEditFormControlObj::Kind::Password : TEditFormControlObj::Kind::Text;
  return Place(section, std::make_unique<TEditFormControlObj>(document, position, attributes, props, kind), sourcePos,
               BreakMode::Normal);
}
