// The page viewer's scroll bars and settings: sideways scrolling of wide pages, when the vertical
// bar appears, the position kept across a new width, the clamped settings, pictures of the page
// and its full size.
#include <gtest/gtest.h>

#include <string>

#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/scroll_bar.h"
#include "platform/streams.h"
#include "solid_bmp.h"
#include "viewer_fixture.h"

namespace {

using PageScrollingTest = PageViewerFixture;

// A page 3000 pixels wide: a red block at its left edge, a blue one at its right.
const char* const kWidePage =
    "<body style=\"margin:0\" bgcolor=\"#ffffff\"><table width=3000 cellspacing=0 cellpadding=0><tr>"
    "<td width=100 height=50 bgcolor=\"#ff0000\"></td><td width=2800></td>"
    "<td width=100 bgcolor=\"#0000ff\"></td></tr></table>";

TEST_F(PageScrollingTest, WidePageScrollsSideways) {
  Viewer().LoadFromString(kWidePage);
  ASSERT_TRUE(Viewer().HScrollBarVisible());
  EXPECT_GE(Viewer().DocumentWidth(), 3000);
  const TRect area = Viewer().PaintArea();
  EXPECT_EQ(area.Bottom, 200 - 1 - TScrollBar::DefaultWidth());  // the bar takes its room
  // The range is the largest position, not the page's width: at that position the page's right
  // edge meets the right edge of the paint area.
  EXPECT_EQ(Viewer().GetHScrollBarRange(), Viewer().DocumentWidth() - area.Width());

  // The arrow keys move 15 pixels. Each end of the range gets a jump beyond it and then a key
  // press at it: 99999 and -5 must be clamped, and a key that cannot move the page further must
  // still count as handled.
  const struct {
    const char* name;
    int key;  // 0: SetHScrollPos(x)
    int x;
    int expected;
  } steps[] = {
      {"Right", VK_RIGHT, 0, 15},
      {"Right again", VK_RIGHT, 0, 30},
      {"Left", VK_LEFT, 0, 15},
      {"to 100", 0, 100, 100},
      {"beyond the end", 0, 99999, Viewer().GetHScrollBarRange()},
      {"Right at the end", VK_RIGHT, 0, Viewer().GetHScrollBarRange()},
      {"before the start", 0, -5, 0},
      {"Left at the start", VK_LEFT, 0, 0},
  };
  for (const auto& s : steps) {
    if (s.key) EXPECT_TRUE(Viewer().KeyDown(s.key)) << s.name;
    else Viewer().SetHScrollPos(s.x);
    EXPECT_EQ(Viewer().GetHScrollPos(), s.expected) << s.name;
  }
  // Row 20 lies inside the blocks, which are 50 pixels tall. TColor keeps red in its lowest byte,
  // so the page's #ff0000 reads back as 0x0000FF and its #0000ff as 0xFF0000.
  const int y = area.Top + 20;
  EXPECT_EQ(Viewer().PaintToBitmap().PixelColor(area.Left + 50, y), TColor{0x0000FF});
  // Column 50 of the view now shows page column 60 + 50 = 110, just past the red block that ends
  // at 100.
  Viewer().SetHScrollPos(60);
  EXPECT_EQ(Viewer().PaintToBitmap().PixelColor(area.Left + 50, y), TColor{0xFFFFFF});
  Viewer().SetHScrollPos(Viewer().GetHScrollBarRange());
  EXPECT_EQ(Viewer().PaintToBitmap().PixelColor(area.Right - 50, y), TColor{0xFF0000});

  // A wider viewer needs less of the page scrolled: the position stays in range.
  Viewer().SetBounds(0, 0, 2000, 200);
  // The position was the old maximum. Widening the viewer lowers the maximum, so a position left
  // alone would show empty space right of the page.
  EXPECT_EQ(Viewer().GetHScrollPos(), Viewer().GetHScrollBarRange());
  Viewer().SetBounds(0, 0, 3100, 200);
  EXPECT_FALSE(Viewer().HScrollBarVisible());
  EXPECT_EQ(Viewer().GetHScrollPos(), 0);
}

TEST_F(PageScrollingTest, BackgroundPictureScrollsSidewaysWithThePage) {
  // Tiles of 20 pixels: the left half green, the right half red.
  Write("stripes.bmp", BmpOf(20, 20, [](int x, int) { return x < 10 ? 0x00C800u : 0xFF0000u; }));
  Viewer().LoadFromFile(Write("wide.htm", "<body background=\"stripes.bmp\" style=\"margin:0\">"
                                          "<table width=3000><tr><td>x</td></tr></table>"));
  ASSERT_TRUE(Viewer().HScrollBarVisible());
  const TRect area = Viewer().PaintArea();
  const int y = area.Top + 30;
  EXPECT_EQ(Viewer().PaintToBitmap().PixelColor(area.Left + 5, y), TColor{0x00C800});
  // Scrolled by 5, the view's column 0 shows tile column 5, still green, and column 5 shows tile
  // column 10, the first red one. A background fixed to the view would leave column 5 green.
  Viewer().SetHScrollPos(5);
  const TBitmap shifted = Viewer().PaintToBitmap();
  EXPECT_EQ(shifted.PixelColor(area.Left, y), TColor{0x00C800});
  EXPECT_EQ(shifted.PixelColor(area.Left + 5, y), TColor{0x0000FF});
  Viewer().SetHScrollPos(45);  // two tiles and a quarter
  EXPECT_EQ(Viewer().PaintToBitmap().PixelColor(area.Left + 5, y), TColor{0x0000FF});
}

TEST_F(PageScrollingTest, ExtentIsCappedAt6000) {
  Viewer().LoadFromString("<body style=\"margin:0\"><table width=9000><tr><td>x</td></tr></table>");
  EXPECT_EQ(Viewer().DocumentWidth(), TPageViewer::MaxDocWidth);
}

TEST_F(PageScrollingTest, VerticalBarFromAPageAsTallAsTheClientArea) {
  Viewer().MarginHeight = 0;
  auto load = [&](int height) {
    Viewer().LoadFromString("<div style=\"height:" + std::to_string(height) + "px\"></div>");
  };
  load(100);
  // What the layout adds around the block is measured, not assumed. Subtracting it in the loop
  // gives pages of exactly 198, 197 and 199 pixels, and the assertion on the height stops the test
  // if the addition is not constant.
  const int extra = Viewer().DocumentHeight() - 100;
  const int client = 200 - 2;  // less the border
  const struct {
    int documentHeight;
    bool bar;
  } cases[] = {{client, true}, {client - 1, false}, {client + 1, true}};
  for (const auto& c : cases) {
    load(c.documentHeight - extra);
    ASSERT_EQ(Viewer().DocumentHeight(), c.documentHeight);
    EXPECT_EQ(Viewer().VScrollBarVisible(), c.bar) << c.documentHeight;
    EXPECT_FALSE(Viewer().HScrollBarVisible()) << c.documentHeight;
  }
  Viewer().SethtOptions({htOptionEnum::htShowVScroll});
  load(10);
  EXPECT_TRUE(Viewer().VScrollBarVisible()) << "htShowVScroll keeps the bar";
  EXPECT_LT(Viewer().PaintArea().Right, 300 - 10);
}

TEST_F(PageScrollingTest, NewWidthKeepsTheSameTextAtTheTop) {
  std::string page, words;
  for (int i = 0; i < 30; ++i) words += "word ";
  for (int i = 0; i < 40; ++i) page += "<p><a name=\"p" + std::to_string(i) + "\">" + words + "</a></p>";
  Viewer().LoadFromString(page);
  ASSERT_TRUE(Viewer().PositionTo("p20"));
  // The packed position holds a section number in its upper 16 bits and the distance into that
  // section in the lower 16. Unlike a pixel offset, it still means the same text after the page is
  // laid out anew.
  const int packed = Viewer().GetPosition();
  EXPECT_GT(packed >> 16, 0) << "a section and the distance into it";
  // The place is looked up at each call, because a new layout moves it. The name is found in upper
  // case although the page writes it in lower case.
  auto anchorY = [&] { return Viewer().Document().IDNameList.Find("P20")->YPosition(); };
  const int wideY = anchorY();
  Viewer().SetBounds(0, 0, 200, 200);
  ASSERT_GT(anchorY(), wideY) << "narrower, the paragraph moves down the page";
  EXPECT_EQ(Viewer().Position(), anchorY());
  EXPECT_EQ(Viewer().GetPosition(), packed);

  const int before = Viewer().Position();
  Viewer().SetPackedPosition((9999 << 16) | 5);  // no such section: nothing happens
  EXPECT_EQ(Viewer().Position(), before);
  Viewer().SetPackedPosition(37);  // a plain offset
  EXPECT_EQ(Viewer().Position(), 37);
}

TEST_F(PageScrollingTest, LatePictureKeepsTheSameTextAtTheTop) {
  std::string page = "<p><img src=\"tall.bmp\">";
  for (int i = 0; i < 40; ++i) page += "<p><a name=\"p" + std::to_string(i) + "\">line</a></p>";
  Viewer().OnImageRequest = [](const std::string&, TStream*& stream) { stream = &WaitStream(); };
  Viewer().LoadFromString(page);
  ASSERT_TRUE(Viewer().PositionTo("p20"));
  auto anchorY = [&] { return Viewer().Document().IDNameList.Find("P20")->YPosition(); };
  const int waitingY = anchorY();
  const std::string bmp = SolidBmp(20, 400, 0, 200, 0);
  TMemoryStream picture(std::vector<uint8_t>(bmp.begin(), bmp.end()));
  // The name ties these bytes to the waiting image. The taller picture pushes p20 down, and the
  // viewer has to move its position by the same amount on its own, as the test does not scroll
  // again.
  Viewer().InsertImage("tall.bmp", picture);
  ASSERT_GT(anchorY(), waitingY) << "the picture is taller than its placeholder";
  EXPECT_EQ(Viewer().Position(), anchorY());
}

TEST_F(PageScrollingTest, SettersKeepTheirValuesInRange) {
  const struct {
    double set, stored;
  } scales[] = {{10, 4}, {0.1, 0.25}, {2, 2}};
  for (const auto& s : scales) {
    Viewer().SetPrintScale(s.set);
    EXPECT_EQ(Viewer().PrintScale(), s.stored) << s.set;
  }
  const struct {
    int set, stored;
  } counts[] = {{50, 20}, {-3, 0}, {7, 7}};
  for (const auto& c : counts) {
    Viewer().SetImageCacheCount(c.set);
    EXPECT_EQ(Viewer().ImageCacheCount(), c.stored) << c.set;
  }
  // Surrounding blanks go first, which leaves the backslash at the end, and then one trailing
  // backslash is dropped. It is just one: two backslashes become one. A path without blanks or a
  // trailing backslash is stored unchanged.
  const struct {
    const char *set, *stored;
  } roots[] = {{"  C:\\disc\\www\\  ", "C:\\disc\\www"}, {"\\\\", "\\"}, {"/srv/www", "/srv/www"}};
  for (const auto& r : roots) {
    Viewer().SetServerRoot(r.set);
    EXPECT_EQ(Viewer().ServerRoot(), r.stored) << r.set;
  }
}

TEST_F(PageScrollingTest, LinkSettingsReachThePageShown) {
  Viewer().LoadFromString("<p><a href=\"x.htm\">link</a>");
  // The setters run after the load, so the checks below prove that they reach the document already
  // shown and not just the viewer's own settings.
  Viewer().SetDefHotSpotColor(0x0000FF);
  Viewer().SetDefVisitedLinkColor(0x00FF00);
  Viewer().SetDefOverLinkColor(0xFF0000);
  Viewer().SetDefPreFontName("Liberation Mono");
  Viewer().SethtOptions({htOptionEnum::htOverLinksActive});
  TSectionList& document = Viewer().Document();
  EXPECT_EQ(document.LinkColor, TColor{0x0000FF});
  EXPECT_EQ(document.VisitedColor, TColor{0x00FF00});
  EXPECT_EQ(document.HoverColor, TColor{0xFF0000});
  EXPECT_EQ(document.PreFontName, "Liberation Mono");
  EXPECT_TRUE(document.LinksActive);
  // And the next page starts from them.
  Viewer().LoadFromString("<p>next");
  EXPECT_EQ(Viewer().Document().LinkColor, TColor{0x0000FF});
  EXPECT_TRUE(Viewer().Document().LinksActive);
  EXPECT_TRUE(Viewer().Document().Defaults().Style.LinkUnderline);
  Viewer().SethtOptions({htOptionEnum::htNoLinkUnderline});
  Viewer().LoadFromString("<p>next");
  EXPECT_FALSE(Viewer().Document().Defaults().Style.LinkUnderline);
}

TEST_F(PageScrollingTest, PictureOfThePageAndItsFullSize) {
  Viewer().LoadFromString(kWidePage);
  EXPECT_THROW(
      {
        try {
          // 4001 is one more than the height allowed. The exception is caught to read its message
          // and then thrown on, because EXPECT_THROW needs it to leave the block.
          Viewer().MakeBitmap(0, 400, 200, 4001);
        } catch (const EExcessiveSizeError& e) {
          EXPECT_STREQ(e.what(), "Vertical Height exceeds 4000");
          throw;
        }
      },
      EExcessiveSizeError);
  const std::unique_ptr<TBitmap> picture = Viewer().MakeBitmap(0, 3000, 200, 100);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 200);
  EXPECT_EQ(picture->Height(), 100);
  EXPECT_EQ(picture->PixelColor(50, 20), TColor{0x0000FF});
  EXPECT_EQ(picture->PixelColor(150, 20), TColor{0xFFFFFF});

  // Asked for a width of 200, the size is still at least 3000 wide, since the table's fixed width
  // does not shrink. A width of 0 gives an empty size.
  const TSize full = Viewer().FullDisplaySize(200);
  EXPECT_GE(full.cx, 3000);
  EXPECT_GE(full.cy, 50);
  const TSize none = Viewer().FullDisplaySize(0);
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.cy, 0);
  EXPECT_TRUE(Viewer().HScrollBarVisible()) << "the page shown is laid out as before";
}

}  // namespace
