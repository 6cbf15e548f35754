#pragma once
// The tag and attribute name tables of the scanner, and the look-ups the document builder makes
// over them (tag names for the property stack and the style cascade).
#include <cstddef>
#include <string_view>

#include "html/reading/symbols.h"

enum class TagKind { Start, End };

// The symbol of an upper-cased tag name: CommandSy when the name is unknown, or for an end tag
// of an element that has no end symbol (BR, IMG, ...). "H" stands for the headings H1..H6.
Symb LookUpTag(std::string_view upperName, TagKind kind);
// The symbol of an upper-cased attribute name, OtherAttribute when unknown.
Symb LookUpAttribute(std::string_view upperName);

// The lower-case tag name of a start symbol / of an end symbol; empty for other symbols.
std::string_view StartTagName(Symb start);
std::string_view EndTagName(Symb end);
// The end symbol belonging to a start symbol; CommandSy when it has none.
Symb EndSymbolOf(Symb start);

size_t TagTableSize();
size_t AttributeTableSize();
