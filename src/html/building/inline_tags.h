#pragma once
// The inline elements that only change the font or decoration of the text they hold, and the
// element name a tag symbol stands for.
#include <string>

#include "html/reading/symbols.h"

// Teletype elements (TT, CODE, KBD, SAMP) are inline elements in the flow; inside PRE, whose font
// is fixed-pitch already, they are passed over.
enum class TeletypeTags { Inline, PassedOver };

bool IsInlineTag(Symb s, TeletypeTags teletype);
// The element name of a start or end tag symbol.
std::string TagName(Symb s);
bool IsEndTag(Symb s);
