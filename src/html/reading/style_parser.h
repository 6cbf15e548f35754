#pragma once
// Reading style sheets (STYLE elements, linked sheets) into a document's style list, and the
// declarations of a STYLE attribute into one property set. Nothing in a sheet is an error:
// what does not read is passed over or stored as text for the getters to ignore.
#include <functional>
#include <string>

class TStyleList;
class TProperties;

// The character that ends a linked sheet or the document.
constexpr char StyleEndOfText = 26;

// Gives the next character of the sheet each call; StyleEndOfText (or "<") at its end. Line ends
// may come in any form (CR LF, LF, CR, LF CR) and read as one space.
using StyleCharReader = std::function<char()>;

// Reads one style sheet. On entry ch is the first character to consider (for a STYLE element,
// the ">" of its tag); on return it is the character that ended the sheet ("<" or
// StyleEndOfText), upper-cased. Image addresses are made absolute against base when one is given
// (a folder of the disc, or an address with "://").
// An @import rule's address, as written, handed over where the rule stands (imported rules come
// before the rules after them).
using StyleImportHandler = std::function<void(const std::string& address)>;
void DoStyle(TStyleList& styles, char& ch, const StyleCharReader& reader, const std::string& base,
             const StyleImportHandler& onImport = {});

// Adds every declaration of a STYLE attribute's text to props.
void ParsePropertyStr(const std::string& text, TProperties& props);

// A reader over a whole sheet (a linked sheet): its characters as they are, StyleEndOfText at
// the end. Line ends of any kind separate words in the sheet, as spaces do.
StyleCharReader StringStyleReader(const std::string& text);
