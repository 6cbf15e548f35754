// Inline backgrounds and borders: a styled element left open in a table cell or a PRE ends with
// it, and a background does not cover the space where its line breaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "html/layout/section_list.h"
#include "render_helpers.h"

namespace {

constexpr TColor kSpanBackground = 0x00FFFF;  // red in the low byte

// Every inline record ends before the text that follows the element holding it.
TEST(InlineScopes, AnElementLeftOpenEndsWithItsCellOrPre) {
  struct Case {
    const char* name;
    std::string page;
  } cases[] = {
      {"cell", "<table><tr><td><span style=\"background:yellow\">x</td><td>y</td></tr></table><p>z"},
      {"nested in a cell", "<table><tr><td><b><span style=\"border:1px solid red\"><i>x</td></tr></table><p>z"},
      {"pre", "<pre><span style=\"background:yellow\">x</pre><p>z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPageRender render = RenderPage(c.page);
    const TSectionList& document = render.Document();
    ASSERT_EQ(document.InlineList.size(), 1u);
    const InlineRec& r = document.InlineList[0];
    EXPECT_NE(r.EndB, 999999) << "left open to the end of the page";
    EXPECT_LT(r.EndB, static_cast<int32_t>(c.page.find('z')));
  }
}

TEST(InlineScopes, ThePaintOfLaterCellsAndParagraphsHasNoYellow) {
  TPageRender render =
      RenderPage("<table><tr><td><span style=\"background:yellow\">x</td><td>yyyyyyyy</td></tr></table><p>zzzzzzzz", 400);
  const TBitmap picture = render.Paint();
  int yellow = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) yellow += picture.PixelColor(x, y) == kSpanBackground;
  // Only the "x" of the first cell is yellow: a few pixels wide, one line high.
  EXPECT_GT(yellow, 0);
  EXPECT_LT(yellow, 20 * 20);
}

// A span broken over two lines: its background on the first line ends where the line's text
// ends, not over the trailing space.
TEST(InlineScopes, ABackgroundStopsAtTheLastCharacterDrawnOnALine) {
  const std::string words = "<span style=\"background:yellow\">MMMM MMMM</span>";
  TPageRender broken = RenderPage("<div style=\"width:60px\">" + words + "</div>", 300);
  TPageRender alone = RenderPage("<div style=\"width:60px\"><span style=\"background:yellow\">MMMM</span></div>", 300);
  const TBitmap a = broken.Paint(), b = alone.Paint();
  // The rightmost yellow pixel of the first line's row, in both pictures.
  const auto rightmostYellow = [](const TBitmap& p) {
    int right = -1;
    for (int y = 0; y < std::min(p.Height(), 20); ++y)
      for (int x = 0; x < p.Width(); ++x)
        if (p.PixelColor(x, y) == kSpanBackground) right = std::max(right, x);
    return right;
  };
  ASSERT_GE(rightmostYellow(b), 0);
  EXPECT_EQ(rightmostYellow(a), rightmostYellow(b));
}

}  // namespace
