// Searching a laid-out document's text, and where a document position was laid out.
#include <gtest/gtest.h>

#include <string>

#include "render_helpers.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "html/layout/text_search.h"

namespace {

// One search with the position it should find. The table of these runs against a single rendered
// document, with the direction choosing between FindString and FindStringR; positions count
// characters through the whole document, across paragraphs and table cells. The second test uses
// the same positions to ask where a character was laid out.
struct SearchCase {
  const char* name;
  int from;
  std::u16string text;
  TMatchCase matchCase;
  TSearchDirection direction;
  int expected;  // document position; -1: not found
};

// One section "abc abc ABC" at positions 0..10, then a table cell "abc" at 11.
TEST(TextSearchTest, FindsWithinSectionsCellsAndBlocksFromAPosition) {
  TPageRender render = RenderPage("<p>abc abc ABC<table><tr><td>abc</td></tr></table>");
  TSectionList& document = render.Document();
  // A forward hit may start at from itself, while a backward hit must end no later than from,
  // counted as the position after its last character. So from 7 finds the hit at 4, which covers 4
  // to 6, but from 6 has to fall back to 0. From 12 the cell's hit would end at 14, so the search
  // without case gives ABC at 8.
  const SearchCase cases[] = {
      {"forwards from the start", 0, u"abc", TMatchCase::Yes, TSearchDirection::Forward, 0},
      {"forwards from inside a hit", 1, u"abc", TMatchCase::Yes, TSearchDirection::Forward, 4},
      {"forwards with case", 5, u"abc", TMatchCase::Yes, TSearchDirection::Forward, 11},
      {"forwards without case", 5, u"abc", TMatchCase::No, TSearchDirection::Forward, 8},
      {"forwards past the last", 13, u"abc", TMatchCase::No, TSearchDirection::Forward, -1},
      {"backwards: the hit ends at from", 7, u"abc", TMatchCase::Yes, TSearchDirection::Backward, 4},
      {"backwards: a hit past from is not taken", 6, u"abc", TMatchCase::Yes, TSearchDirection::Backward, 0},
      {"backwards from past the end", 100, u"abc", TMatchCase::Yes, TSearchDirection::Backward, 11},
      {"backwards without case", 12, u"abc", TMatchCase::No, TSearchDirection::Backward, 8},
      {"backwards before any text", 2, u"abc", TMatchCase::No, TSearchDirection::Backward, -1},
      {"empty text", 0, u"", TMatchCase::No, TSearchDirection::Forward, -1},
  };
  for (const SearchCase& c : cases) {
    const int at = c.direction == TSearchDirection::Forward ? FindString(document, c.from, c.text, c.matchCase)
                                                            : FindStringR(document, c.from, c.text, c.matchCase);
    EXPECT_EQ(at, c.expected) << c.name;
  }
}

TEST(TextSearchTest, CursorToXYPlacesAPositionOnItsLine) {
  TPageRender render = RenderPage("<p>first<p>second line");
  render.Paint();
  TSectionList& document = render.Document();
  const std::optional<TPoint> first = CursorToXY(document, 0), inside = CursorToXY(document, 1);
  ASSERT_TRUE(first && inside);
  EXPECT_EQ(inside->Y, first->Y);
  EXPECT_GT(inside->X, first->X);
  // The hit's start plus 3 is the final e of "line", the last character of the document.
  const int last = FindString(document, 0, u"line", TMatchCase::Yes) + 3;
  const std::optional<TPoint> end = CursorToXY(document, last), past = CursorToXY(document, last + 5);
  // Both optionals must hold a point before they are dereferenced below.
  ASSERT_TRUE(end && past);
  EXPECT_GT(end->Y, first->Y);
  EXPECT_EQ(*past, (TPoint{end->X, end->Y + 15})) << "past the end: the last character, 15 lower";
  // A negative position gives no point, unlike one past the end, which is held to the last
  // character.
  EXPECT_FALSE(CursorToXY(document, -1));
}

}  // namespace
