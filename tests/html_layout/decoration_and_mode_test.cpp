// Text decoration lines and the defaults a page's DOCTYPE chooses, read from painted pixels.
#include <gtest/gtest.h>

#include <string>

#include "html/reading/rendering_mode.h"
#include "render_helpers.h"

namespace {

// Renders small pages to a bitmap and probes exact pixels to check text decoration lines and the
// defaults that go with each rendering mode. The decoration tests count matching rows in one
// column through RowsWithColor. The mode table passes page text to RenderingModeOfPage and paints
// nothing, while the last two tests paint the same div with and without a DOCTYPE. Colours keep
// red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr TColor kDecoRed = 0x0000FF;
constexpr TColor kDecoBlue = 0xFF0000;

// The rows of x = column that hold the colour.
int RowsWithColor(const TBitmap& b, int column, TColor color) {
  int rows = 0;
  // Each exact match adds 1, so a line one pixel thick counts as 1 and a blended shade does not
  // count.
  for (int y = 0; y < b.Height(); ++y) rows += b.PixelColor(column, y) == color;
  return rows;
}

TEST(TextDecoration, EachKeywordOfAValueDrawsItsLine) {
  // The lines run under the spaces too: a column between the letters shows only the lines.
  const auto lines = [](const std::string& value) {
    // Non-breaking spaces keep their full width; ordinary ones would collapse into one and leave
    // too narrow a gap for column 20.
    TBitmap b = RenderPage("<body bgcolor=white><span style=\"color:red; text-decoration:" + value +
                               "\">i&nbsp;&nbsp;&nbsp;&nbsp;i</span>", 200, 40)
                    .Paint();
    return RowsWithColor(b, 20, kDecoRed);  // inside the spaces
  };
  EXPECT_EQ(lines("none"), 0);
  EXPECT_EQ(lines("underline"), 1);
  EXPECT_EQ(lines("overline"), 1);
  EXPECT_EQ(lines("underline overline"), 2);
  // Three is reached only if each line is one pixel thick and has a row of its own, since lines
  // sharing a row would count once.
  EXPECT_EQ(lines("underline overline line-through"), 3);
}

TEST(TextDecoration, KeepsTheColourOfTheElementThatSetIt) {
  TBitmap b = RenderPage("<body bgcolor=white><span style=\"color:red; text-decoration:underline\">"
                         "<span style=\"color:blue\">i&nbsp;&nbsp;&nbsp;&nbsp;i</span></span>", 200, 40)
                  .Paint();
  // The inner span turns the letters blue but sets no decoration, so the single line stays red and
  // no blue one is added.
  EXPECT_EQ(RowsWithColor(b, 20, kDecoRed), 1);
  EXPECT_EQ(RowsWithColor(b, 20, kDecoBlue), 0);
}

TEST(RenderingModes, TheDoctypeChoosesTheMode) {
  struct Case {
    const char* Name;
    const char* Page;
    RenderingMode Mode;
  };
  // Neighbouring rows often differ in one part: HTML 4.01 Transitional is Standards with a system
  // identifier and Classic without one, while 4.0 Transitional is Classic even with one.
  const Case cases[] = {
      {"no doctype", "<p>x", RenderingMode::Classic},
      {"html5", "<!DOCTYPE html><p>x", RenderingMode::Standards},
      {"html5 after a comment", "  <!-- c --> <!doctype HTML>", RenderingMode::Standards},
      {"html 4.01 strict", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">",
       RenderingMode::Standards},
      {"html 4.01 strict without system id", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">", RenderingMode::Standards},
      {"transitional with system id",
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">",
       RenderingMode::Standards},
      {"transitional without system id", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">",
       RenderingMode::Classic},
      {"frameset without system id", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">", RenderingMode::Classic},
      {"xhtml after an xml declaration",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"x.dtd\">",
       RenderingMode::Standards},
      {"html 3.2", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\">", RenderingMode::Classic},
      {"html 4.0 transitional", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\" \"x.dtd\">",
       RenderingMode::Classic},
      {"doctype after an element", "<p>x<!DOCTYPE html>", RenderingMode::Classic},
      {"html 4.0 strict with system id",
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">",
       RenderingMode::Standards},
      {"empty public id", "<!DOCTYPE html PUBLIC \"\">", RenderingMode::Standards},
      {"ietf html 2.0", "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">", RenderingMode::Classic},
      {"public keyword without id", "<!DOCTYPE html PUBLIC>", RenderingMode::Classic},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderingModeOfPage(c.Page), c.Mode) << c.Name;
}

TEST(RenderingModes, StandardsPagesGetTheBrowsersDefaults) {
  // White page, 8 pixel body margin, a medium border of 3 pixels in the element's colour.
  TBitmap b = RenderPage("<!DOCTYPE html><div style=\"color:red; border:medium solid; width:40px; height:20px\"></div>",
                         100, 60)
                  .Paint();
  // The margin fills columns 0 to 7 and the border 8 to 10, so column 11 is already inside the
  // div. Row 15 lies below the top border and crosses just the left one; row 50 is below the whole
  // box.
  EXPECT_EQ(b.PixelColor(2, 50), kWhite);
  EXPECT_EQ(b.PixelColor(8, 15), kDecoRed);
  EXPECT_EQ(b.PixelColor(10, 15), kDecoRed);
  EXPECT_EQ(b.PixelColor(11, 15), kWhite);
  EXPECT_EQ(b.PixelColor(7, 15), kWhite);
}

TEST(RenderingModes, PagesWithoutADoctypeKeepTheEngineValues) {
  // The viewer's grey page, body margins 10 and 5, a medium border of 4 pixels in black.
  TBitmap b = RenderPage("<div style=\"color:red; border:medium solid; width:40px; height:20px\"></div>", 100, 60).Paint();
  EXPECT_NE(b.PixelColor(2, 50), kWhite);
  // Here the border starts after a left margin of 10 and covers columns 10 to 13, so 14 is the
  // first column inside.
  EXPECT_EQ(b.PixelColor(10, 15), 0x000000);
  EXPECT_EQ(b.PixelColor(13, 15), 0x000000);
  EXPECT_NE(b.PixelColor(14, 15), 0x000000);
}

}  // namespace
