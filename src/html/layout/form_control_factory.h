#pragma once
// Making the form control of an INPUT, SELECT or TEXTAREA tag in a text section.
#include <cstdint>

class TAttributeList;
class TFormControlObj;
class TProperties;
class TSection;

// The kind follows the tag (symbol) and its TYPE, SIZE and MULTIPLE. A shown control takes a
// placeholder in the section; a file input takes two (its edit box and browse button, with no
// break after either) and returns the edit box. Hidden and image inputs take none (an image
// input shows as a picture): their form owns them.
TFormControlObj& AddFormControlTo(TSection& section, int symbol, const TAttributeList& attributes,
                                  TProperties& props, int32_t sourcePos);
