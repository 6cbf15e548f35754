#pragma once
// Searching the text of a laid-out document, and where a document position was laid out.
// Positions are document character positions (section FirstChar + index in its text).
#include <optional>
#include <string>

#include "platform/geometry.h"

class TSectionList;

enum class TMatchCase { No, Yes };
enum class TSearchDirection { Forward, Backward };

// The first occurrence of text at or after from; -1 when none. Without MatchCase the page text is
// compared lower-cased and text must already be lower-cased. Sections are searched in document
// order; a block shown with display: none is skipped.
int FindString(TSectionList& document, int from, const std::u16string& text, TMatchCase matchCase);
// The last occurrence of text that ends at or before from; -1 when none. Sections are searched
// from the last to the first.
int FindStringR(TSectionList& document, int from, const std::u16string& text, TMatchCase matchCase);

// Where the character at cursor is: x as last painted (its line's painted left plus the width of
// the characters before it on the line), y the top of its line's text in document coordinates. A
// cursor at or past the document's end gives the last character 15 pixels lower; none for a
// document without text.
std::optional<TPoint> CursorToXY(TSectionList& document, int cursor);
