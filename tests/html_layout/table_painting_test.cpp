// Painting tables: the raised frame of BORDER, the sunken frames of cells with content (none for
// empty cells), BORDERCOLOR, cell borders from style, and backgrounds taken from the cell, its
// row or the table.
#include <gtest/gtest.h>

#include "html/layout/hit_test.h"
#include "platform/colors.h"
#include "render_helpers.h"

namespace {

constexpr TColor kSilver = 0xC0C0C0;  // the light side of frames on a white page
// TColor keeps blue in its high byte.
constexpr TColor kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF, kMagenta = 0xFF00FF;

// Boxes (from the layout dump): the first table's border box is (10, 5) 153 x 68 with a 3-pixel
// frame; its cells' outer boxes are "full" (17, 12)-(79, 36), the empty one (83, 12)-(111, 36),
// "green" (115, 12)-(156, 36); second row "blue row" (17, 40)-(79, 66), "red" (83, 40)-(111, 66).
// The second table's border box is (10, 73) 63 x 28.
const char* const kPage =
    "<body bgcolor=white>"
    "<table border=3 cellspacing=4 cellpadding=2><tr><td>full<td></td><td bgcolor=#00ff00>green</tr>"
    "<tr bgcolor=#0000ff><td>blue row<td style=\"border:2px solid #ff0000\">red"
    "<td style=\"background-color:#ffff00\">y</table>"
    "<table bgcolor=#ff00ff bordercolor=#008000 border=1><tr><td>magenta</table>";

struct PixelCase {
  const char* name;
  int x, y;
  TColor expected;  // clBtnShadow stands for the platform's shadow colour
};

class TablePixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TablePixels, HaveTheirColour) {
  static const TBitmap picture = RenderPage(kPage, 300, 110).Paint();
  const PixelCase& c = GetParam();
  const TColor expected = c.expected == clBtnShadow ? ColorToRGB(clBtnShadow) : c.expected;
  EXPECT_EQ(picture.PixelColor(c.x, c.y), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TablePixels,
    ::testing::Values(PixelCase{"table_frame_left_is_light", 11, 30, kSilver},
                      PixelCase{"table_frame_top_is_light", 80, 6, kSilver},
                      PixelCase{"table_frame_right_is_dark", 161, 30, clBtnShadow},
                      PixelCase{"table_frame_bottom_is_dark", 80, 71, clBtnShadow},
                      PixelCase{"cell_frame_left_is_dark", 17, 20, clBtnShadow},
                      PixelCase{"cell_frame_right_is_light", 78, 20, kSilver},
                      PixelCase{"empty_cell_has_no_frame", 83, 20, kWhite},
                      PixelCase{"spacing_shows_the_page", 81, 20, kWhite},
                      PixelCase{"cell_background", 152, 33, kGreen},
                      PixelCase{"row_background", 76, 63, kBlue},
                      PixelCase{"styled_border", 84, 50, kRed},
                      PixelCase{"row_background_inside_styled_border", 108, 63, kBlue},
                      PixelCase{"style_background", 152, 63, kYellow},
                      PixelCase{"table_background_in_spacing", 12, 90, kMagenta},
                      PixelCase{"bordercolor_frame", 10, 90, 0x008000}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

TEST(TableLinks, ALinkInANestedCellAnswersAClickOnIt) {
  // The inner cell's text starts at x 17 (body 10, two spacings of 2, two paddings of 1, the
  // inner table's offset), on the line from y 11 to 29.
  TPageRender render = RenderPage("<table><tr><td>x<td><table><tr><td><a href=\"in.htm\">inner link</a></table></table>");
  render.Paint();
  TUrlTarget url;
  std::string title;
  const std::string dump = render.Dump();
  ASSERT_TRUE(GetURL(render.Document(), 40, 20, url, title)) << dump;
  EXPECT_EQ(url.Url, "in.htm");
  EXPECT_FALSE(GetURL(render.Document(), 40, 60, url, title));
}

}  // namespace
