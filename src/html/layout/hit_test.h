#pragma once
// Hit tests on a laid-out document that has been painted: painting records where each line went,
// and only painted lines can be under the mouse.
#include <string>

#include "html/layout/layout_types.h"

class TFontObj;
class TSectionList;

// The link under (x, y), in document coordinates (y counts from the document top, scroll offset
// included). A character of a line is under the point when y lies in the line's text band (below
// its top, down to and including its bottom) and x in the character's width. Fills url and the
// link's title and returns true when the character belongs to a link. A picture under the point
// wins (image_hit_test.h). linkRun, when given, receives the font run that holds the link.
bool GetURL(TSectionList& document, int x, int y, TUrlTarget& url, std::string& title, TFontObj** linkRun = nullptr);

// The document position of the character under (x, y) in document coordinates: on a painted
// line, the character under x (the line's first left of its text, one past its last right of
// it); -1 when the point is on no line of text. Of lines side by side (table cells, text beside
// a float) the one with a character under x answers, else the first in document order.
int CharacterPositionAt(TSectionList& document, int x, int y);
// The text of the document positions from start to end (end excluded); pictures and form controls
// are left out, and a section starts on a new line.
std::u16string DocumentText(TSectionList& document, int start, int end);
