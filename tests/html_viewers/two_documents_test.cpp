// Two page viewers side by side (two panes) each keep their document's own reading state: the
// default font and size, the FONT SIZE scale, CSS size keywords and how decimal character
// references are read. Loading one page never changes how the other lays out.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../support/test_application.h"
#include "html/layout/layout_dump.h"
#include "html/viewers/page_viewer.h"

namespace {

struct PaneLook {
  const char* fontName;
  int fontSize;
};

// Each page reads a decimal reference before its first FONT tag (a page byte there) and ends
// with a FONT tag that leaves the reading of later references different from the other page's.
constexpr const char* kPageA =
    "<p>dash &#150; here</p><p><font size=5>five</font> <font size=1>one</font></p>"
    "<p style='font-size:large'>large <span style='font-size:x-small'>x-small</span></p>"
    "<pre>pre <font size=6>six</font></pre><p><font face='Symbol'>s</font></p>";
constexpr const char* kPageB =
    "<h2>head &#151;</h2><p>text <font size=7>seven</font> <big>big</big></p>"
    "<p style='font-size:xx-large'>xx-large</p><p><font size=2>two</font></p>";

std::unique_ptr<TPageViewer> Pane(const PaneLook& look) {
  auto viewer = std::make_unique<TPageViewer>(nullptr);
  viewer->SetBounds(0, 0, 360, 240);
  viewer->DefFontName = look.fontName;
  viewer->DefFontSize = look.fontSize;
  return viewer;
}

// The page laid out in a pane of its own that loaded it twice, so that whatever came before
// in the program meets only the page itself.
std::string Alone(const PaneLook& look, const char* page) {
  auto viewer = Pane(look);
  viewer->LoadFromString(page);
  viewer->LoadFromString(page);
  return DumpLayout(viewer->Document());
}

TEST(TwoDocuments, EachPaneLaysOutAsItDoesAlone) {
  TestApplication();
  const PaneLook lookA{"Arial", 10};
  const PaneLook lookB{"Times New Roman", 15};
  const std::string aloneA = Alone(lookA, kPageA);
  const std::string aloneB = Alone(lookB, kPageB);
  ASSERT_NE(aloneA, aloneB);

  auto paneA = Pane(lookA);
  auto paneB = Pane(lookB);
  paneA->LoadFromString(kPageA);
  paneB->LoadFromString(kPageB);
  paneA->Layout();
  EXPECT_EQ(DumpLayout(paneA->Document()), aloneA) << "pane A laid out again after pane B loaded";
  EXPECT_EQ(DumpLayout(paneB->Document()), aloneB) << "pane B loaded after pane A";
  paneA->LoadFromString(kPageA);
  paneB->Layout();
  EXPECT_EQ(DumpLayout(paneA->Document()), aloneA) << "pane A loaded again after pane B";
  EXPECT_EQ(DumpLayout(paneB->Document()), aloneB) << "pane B laid out again after pane A loaded";
}

}  // namespace
