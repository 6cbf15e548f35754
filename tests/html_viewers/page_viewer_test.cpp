// The page viewer on Qt's offscreen platform: loading pages and text, painting the page and its
// background, laying out again at a new width, scrolling by keys and wheel, and links under the
// mouse.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "viewer_fixture.h"
#include "html/viewers/page_viewer.h"
#include "platform/errors.h"
#include "platform/messages.h"

namespace {

using PageViewerTest = PageViewerFixture;

bool IsDark(TColor c) { return (c & 0xFF) < 100 && ((c >> 8) & 0xFF) < 100 && ((c >> 16) & 0xFF) < 100; }
bool IsBlue(TColor c) { return (c & 0xFF) < 120 && ((c >> 8) & 0xFF) < 120 && ((c >> 16) & 0xFF) > 180; }

// Pixels of a kind inside a rectangle of the picture.
int Count(const TBitmap& b, const TRect& r, bool (*kind)(TColor)) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += kind(b.PixelColor(x, y)) ? 1 : 0;
  return n;
}

std::string Paragraphs(int count) {
  std::string page = "<body bgcolor=\"#ffffff\"><div style=\"background-color:#ff0000; height:40px\"></div>";
  for (int i = 0; i < count; ++i) page += "<p>Line " + std::to_string(i) + "</p>";
  return page;
}

TEST_F(PageViewerTest, HtmlFileShowsItsTextOnItsBackground) {
  Viewer().LoadFromFile(Write("page.htm", "<title>Welcome</title><body bgcolor=\"#00ff00\"><p>Hello there</p>"));
  EXPECT_EQ(Viewer().DocumentTitle(), "Welcome");
  EXPECT_EQ(Viewer().CurrentFile(), FFolder + "/page.htm");
  EXPECT_FALSE(Viewer().VScrollBarVisible());
  const TBitmap shown = Viewer().PaintToBitmap();
  EXPECT_EQ(shown.PixelColor(150, 190), TColor{0x00FF00});  // the page's background
  EXPECT_EQ(shown.PixelColor(290, 5), TColor{0x00FF00});
  EXPECT_GT(Count(shown, Rect(0, 0, 150, 60), IsDark), 20);  // the text, top left
  EXPECT_EQ(Count(shown, Rect(0, 100, 300, 199), IsDark), 0);
}

TEST_F(PageViewerTest, TextFileShowsMarkUpAsText) {
  Viewer().LoadFromFile(Write("notes.TXT", "<b>not bold</b>\nsecond line\n"));
  EXPECT_EQ(Viewer().DocumentTitle(), "");
  const TBitmap shown = Viewer().PaintToBitmap();
  // Two lines of text, the first starting with "<": more ink than one line holds.
  EXPECT_GT(Count(shown, Rect(0, 0, 300, 60), IsDark), 40);
  EXPECT_GT(Viewer().DocumentHeight(), 2 * 12);
}

TEST_F(PageViewerTest, MissingFileRaisesAndKeepsThePage) {
  const std::string page = Write("page.htm", "<p>kept</p>");
  Viewer().LoadFromFile(page);
  EXPECT_THROW(Viewer().LoadFromFile(FFolder + "/missing.htm"), EFOpenError);
  EXPECT_EQ(Viewer().CurrentFile(), page);
  EXPECT_GT(Count(Viewer().PaintToBitmap(), Rect(0, 0, 150, 60), IsDark), 10);
}

TEST_F(PageViewerTest, NarrowerViewerLaysThePageOutAgain) {
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word ";
  Viewer().LoadFromString("<p>" + words + "</p>");
  const int wide = Viewer().DocumentHeight();
  Viewer().SetBounds(0, 0, 120, 200);
  EXPECT_GT(Viewer().DocumentHeight(), wide);
  Viewer().SetBounds(0, 0, 300, 200);
  EXPECT_EQ(Viewer().DocumentHeight(), wide);
}

TEST_F(PageViewerTest, KeysWheelAndBarScrollThePage) {
  Viewer().LoadFromString(Paragraphs(60));
  ASSERT_TRUE(Viewer().VScrollBarVisible());
  const TRect area = Viewer().PaintArea();
  EXPECT_LT(area.Right, 300 - 10);  // the bar takes its room
  const int last = Viewer().DocumentHeight() - area.Height();
  ASSERT_GT(last, 400);

  // The red block at the page's top shows until the page scrolls past it.
  EXPECT_EQ(Viewer().PaintToBitmap().PixelColor(area.Left + 20, area.Top + 20), TColor{0x0000FF});
  // An arrow key moves a line, a page key the view less a line, a wheel notch three lines.
  const int line = TPageViewer::SmallChange, page = area.Height() - line, notch = 3 * line;
  const struct {
    const char* name;
    int key;     // 0: the wheel
    int delta;
    int expected;
  } steps[] = {
      {"Down", VK_DOWN, 0, line},
      {"wheel towards the user", 0, -120, line + notch},
      {"Page Down", VK_NEXT, 0, line + notch + page},
      {"Up", VK_UP, 0, notch + page},
      {"wheel away", 0, 120, page},
      {"Page Up", VK_PRIOR, 0, 0},
      {"Up at the top", VK_UP, 0, 0},
      {"End", VK_END, 0, last},
      {"Down at the end", VK_DOWN, 0, last},
      {"Home", VK_HOME, 0, 0},
  };
  for (const auto& s : steps) {
    EXPECT_TRUE(s.key ? Viewer().KeyDown(s.key) : Viewer().MouseWheel(s.delta, 10, 10)) << s.name;
    EXPECT_EQ(Viewer().Position(), s.expected) << s.name;
  }
  EXPECT_FALSE(Viewer().KeyDown(13)) << "Enter is left to the window";

  Viewer().SetPosition(notch);
  const TBitmap scrolled = Viewer().PaintToBitmap();
  EXPECT_EQ(scrolled.PixelColor(area.Left + 20, area.Top + 20), TColor{0xFFFFFF});
}

// Where the painted link text is: the columns of blue pixels in a band of rows, as runs.
std::vector<std::pair<int, int>> BlueRuns(const TBitmap& b, int top, int bottom) {
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < b.Width(); ++x) {
    bool blue = false;
    for (int y = top; y < bottom && !blue; ++y) blue = IsBlue(b.PixelColor(x, y));
    if (!blue) continue;
    if (!runs.empty() && x - runs.back().second <= 6) runs.back().second = x;
    else runs.emplace_back(x, x);
  }
  return runs;
}

TEST_F(PageViewerTest, LinksAreFoundWherePainted) {
  Viewer().LoadFromString(
      "<body bgcolor=\"#ffffff\" text=\"#000000\" link=\"#0000ff\"><p><a href=\"one.htm\" title=\"First\">One</a>"
      " plain words <a href=\"dir/two.htm#part\" target=\"body\">Two</a></p><p>Only text here</p>");
  const TBitmap shown = Viewer().PaintToBitmap();
  const auto runs = BlueRuns(shown, 0, 40);
  ASSERT_EQ(runs.size(), 2u);
  // The row through the first line's letters.
  int row = -1;
  for (int y = 0; y < 40 && row < 0; ++y)
    if (IsBlue(shown.PixelColor((runs[0].first + runs[0].second) / 2, y))) row = y;
  ASSERT_GE(row, 0);
  row += 3;
  const struct {
    const char* name;
    int x, y;
    const char* url;  // nullptr: no link
    const char* target;
  } cases[] = {
      {"first link", (runs[0].first + runs[0].second) / 2, row, "one.htm", ""},
      {"second link", (runs[1].first + runs[1].second) / 2, row, "dir/two.htm#part", "body"},
      {"plain words between", (runs[0].second + runs[1].first) / 2, row, nullptr, ""},
      {"right of the line", 280, row, nullptr, ""},
      {"left margin", 3, row, nullptr, ""},
      {"second paragraph", 30, row + 30, nullptr, ""},
      {"below the page", (runs[0].first + runs[0].second) / 2, 190, nullptr, ""},
  };
  for (const auto& c : cases) {
    TUrlTarget url;
    std::string title;
    const bool found = Viewer().GetURL(c.x, c.y, url, title);
    EXPECT_EQ(found, c.url != nullptr) << c.name;
    if (found && c.url) {
      EXPECT_EQ(url.Url, c.url) << c.name;
      EXPECT_EQ(url.Target, c.target) << c.name;
    }
  }

  // A click on a link is offered to the owner with the URL as written; elsewhere nothing is.
  std::vector<std::string> clicked;
  Viewer().OnHotSpotClick = [&](TPageViewer*, const std::string& url, bool& handled) {
    clicked.push_back(url);
    handled = true;
  };
  Viewer().MouseDown(TMouseButton::Left, (runs[1].first + runs[1].second) / 2, row);
  Viewer().MouseUp(TMouseButton::Left, (runs[1].first + runs[1].second) / 2, row);
  Viewer().MouseDown(TMouseButton::Left, 280, row);
  Viewer().MouseUp(TMouseButton::Left, 280, row);
  Viewer().MouseUp(TMouseButton::Left, (runs[0].first + runs[0].second) / 2, row);  // no press before
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], "dir/two.htm#part");
  EXPECT_EQ(Viewer().HotSpotTarget(), "body");
}

}  // namespace
