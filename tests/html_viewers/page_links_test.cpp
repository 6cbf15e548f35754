// The page viewer's own link handling: anchors, following a link the owner leaves, the visited
// links and the back/forward history.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <string>
#include <vector>

#include "viewer_fixture.h"
#include "html/layout/font_runs.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"

namespace {

// Drives a page viewer over small pages, mostly written to the fixture's folder, and checks where
// it ends up: scroll position, current file, visited links and history. LongPage supplies pages
// tall enough to scroll. ClickLink goes through the viewer's hit test and mouse calls, so it finds
// only links in the present view, and a test has to scroll before it clicks. In the history, index
// 0 is the newest entry and larger indices are older.
class PageLinksTest : public PageViewerFixture {
 protected:
  // A long page with anchors "top" and "sec2" far down, and a link to "#top" at its end.
  std::string LongPage(const std::string& name) {
    std::string page = "<a name=\"top\"></a><p>start";
    for (int i = 0; i < 60; ++i) page += "<p>Line " + std::to_string(i);
    page += "<h2><a name=\"sec2\">Second</a></h2>";
    // Text below the anchor leaves room to scroll "sec2" up without running into the end of the
    // page.
    for (int i = 0; i < 60; ++i) page += "<p>More " + std::to_string(i);
    return Write(name, page);
  }
  // Clicks the first link of the page whose URL is url (its run is found where it was painted).
  void ClickLink(const std::string& url) {
    FViewer->PaintToBitmap();
    // Every second pixel each way is tried, a quarter of the points, which still hits any link
    // painted at least two pixels wide and high.
    for (int y = 0; y < FViewer->Height(); y += 2)
      for (int x = 0; x < FViewer->Width(); x += 2) {
        TUrlTarget link;
        std::string title;
        if (FViewer->GetURL(x, y, link, title) && link.Url == url) {
          FViewer->MouseDown(TMouseButton::Left, x, y);
          FViewer->MouseUp(TMouseButton::Left, x, y);
          // Stops at once, because the click may have loaded another page and the sweep would go
          // on over that one.
          return;
        }
      }
    ADD_FAILURE() << "no link " << url << " on screen";
  }
};

TEST_F(PageLinksTest, AnchorsScrollThePage) {
  const std::string page = LongPage("page.htm");
  FViewer->LoadFromFile(page + "#sec2");
  const int sec2 = FViewer->Position();
  EXPECT_GT(sec2, 500);
  EXPECT_TRUE(FViewer->PositionTo("#top"));
  // A bound rather than 0, since the anchor's place may lie a little below the page's top edge.
  EXPECT_LT(FViewer->Position(), 40);
  EXPECT_TRUE(FViewer->PositionTo("SEC2")) << "names compare without case";
  EXPECT_EQ(FViewer->Position(), sec2);
  EXPECT_FALSE(FViewer->PositionTo("#nowhere"));
  EXPECT_EQ(FViewer->Position(), sec2);
  FViewer->LoadFromFile(page + "#nowhere");
  EXPECT_EQ(FViewer->Position(), sec2) << "the same file again keeps its place";
  // A different file has no place to keep, so an unknown anchor leaves it at the top.
  FViewer->LoadFromFile(Write("other.htm", "<p>x") + "#nowhere");
  EXPECT_EQ(FViewer->Position(), 0);
}

TEST_F(PageLinksTest, LinksTheOwnerLeavesAreFollowed) {
  Write("next.htm", "<title>Next</title><p><a href=\"index.htm#sec2\">back</a>");
  const std::string index = LongPage("index.htm");
  // The temporary stream closes at the end of this statement, so the added links are on disk
  // before the page is loaded. They stand at the end of the page, together in view once it is
  // scrolled down.
  std::ofstream(index, std::ios::app) << "<p><a href=\"#top\">to top</a><p><a href=\"next.htm\">next</a>"
                                         "<p><a href=\"doc.pdf\">pdf</a>";
  FViewer->SetHistoryMaxCount(10);
  FViewer->LoadFromFile(index);
  // The full height is more than can be scrolled; the position read back is the one the viewer
  // settled on, and it is compared again after the history steps.
  FViewer->SetPosition(FViewer->DocumentHeight());
  const int bottom = FViewer->Position();
  ClickLink("doc.pdf");
  EXPECT_EQ(FViewer->CurrentFile(), index) << "a document is the owner's to open";
  ClickLink("#top");
  EXPECT_LT(FViewer->Position(), 40);
  // One entry for the load and one for the jump inside the page; the click on the PDF added none.
  EXPECT_EQ(FViewer->HistoryCount(), 2);
  EXPECT_EQ(FViewer->VisitedList().Items().front(), index + "#top");
  FViewer->SetPosition(bottom);
  ClickLink("next.htm");
  EXPECT_EQ(FViewer->DocumentTitle(), "Next");
  EXPECT_EQ(FViewer->VisitedList().Items().front(), FFolder + "/next.htm");
  ClickLink("index.htm#sec2");
  EXPECT_EQ(FViewer->CurrentFile(), index);
  EXPECT_GT(FViewer->Position(), 500);
  // The visited link shows as visited in the page that links to it.
  FViewer->SetHistoryIndex(1);
  // The entries are now 0 index.htm#sec2, 1 next.htm, 2 index.htm as it was left for next.htm, and
  // 3 index.htm as it was left for #top. Step 2 therefore has to bring back the bottom position
  // set just before the click.
  EXPECT_EQ(FViewer->CurrentFile(), FFolder + "/next.htm");
  FViewer->SetHistoryIndex(2);
  EXPECT_EQ(FViewer->CurrentFile(), index);
  EXPECT_EQ(FViewer->Position(), bottom);
  // Starts as false, so the check also fails if the link is not in the list at all.
  bool nextVisited = false;
  for (TFontObj* link : FViewer->Document().LinkList)
    if (link->Url.Url == "next.htm") nextVisited = link->Visited;
  EXPECT_TRUE(nextVisited);
}

TEST_F(PageLinksTest, HistoryKeepsTheNewestEntries) {
  FViewer->SetHistoryMaxCount(3);
  // Five loads with room for three: p0 and p1 fall out, leaving p4, p3 and p2 at indices 0, 1 and
  // 2.
  for (int i = 0; i < 5; ++i) FViewer->LoadFromFile(Write("p" + std::to_string(i) + ".htm", "<p>page"));
  ASSERT_EQ(FViewer->HistoryCount(), 3);
  EXPECT_EQ(FViewer->HistoryName(0), FFolder + "/p4.htm");
  EXPECT_EQ(FViewer->HistoryName(2), FFolder + "/p2.htm");
  FViewer->SetHistoryIndex(2);
  EXPECT_EQ(FViewer->CurrentFile(), FFolder + "/p2.htm");
  // Loading from index 2 starts a new branch: p4 and p3 go, and the new page stands in front of
  // p2.
  FViewer->LoadFromFile(Write("new.htm", "<p>new"));
  ASSERT_EQ(FViewer->HistoryCount(), 2) << "the two newer entries are dropped";
  EXPECT_EQ(FViewer->HistoryName(0), FFolder + "/new.htm");
  EXPECT_EQ(FViewer->HistoryName(1), FFolder + "/p2.htm");
  FViewer->SetHistoryMaxCount(0);
  EXPECT_EQ(FViewer->HistoryCount(), 0);
}

TEST_F(PageLinksTest, AHistoryStepToAFileThatHasGoneKeepsThePageAndSaysSo) {
  FViewer->SetHistoryMaxCount(5);
  const std::string gone = Write("gone.htm", "<title>Gone</title><p>gone");
  FViewer->LoadFromFile(gone);
  FViewer->LoadFromFile(Write("here.htm", "<title>Here</title><p>here"));
  std::filesystem::remove(gone);
  int changes = 0;
  // Set after both loads, so it counts only what the failed step reports.
  FViewer->OnHistoryChange = [&](TPageViewer*) { ++changes; };
  EXPECT_ANY_THROW(FViewer->SetHistoryIndex(1));
  EXPECT_EQ(FViewer->DocumentTitle(), "Here");
  EXPECT_EQ(FViewer->HistoryIndex(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(PageLinksTest, AMetaRefreshDelayIsHeldToWhatATimerTakes) {
  int seen = 0;
  FViewer->OnMetaRefresh = [&](TPageViewer*, int delay, const std::string&) { seen = delay; };
  FViewer->LoadFromString("<meta http-equiv=\"refresh\" content=\"999999999; url=x.htm\"><p>c");
  EXPECT_EQ(seen, TPageViewer::MaxRefreshSeconds);
  // A timer counting milliseconds in a signed 32-bit int holds at most 2147483647, that is 2147483
  // whole seconds. The product is taken in 64 bits so that the check itself cannot overflow.
  EXPECT_LT(int64_t{seen} * 1000, int64_t{INT32_MAX});
}

TEST_F(PageLinksTest, IncludesAreCommentsWithoutAHandlerAndGoToOneThatIsSet) {
  // The file really exists, so the missing text shows that the viewer left it alone, not that it
  // failed to find it.
  Write("part.htm", "<p>PART");
  const std::string page = Write("page.htm", "<p>before<!--#include file=\"part.htm\" --><p>after");
  FViewer->LoadFromFile(page);
  FViewer->SelectAll();
  EXPECT_EQ(FViewer->SelText().find(u"PART"), std::u16string::npos);
  FViewer->OnInclude = [](TPageViewer*, const std::string& command, const std::vector<std::string>& params,
                          std::string& text) {
    if (command == "include" && params.size() == 1) text = "<p>HANDLED";
  };
  // Includes are resolved while the page is read, so the new handler has an effect only after
  // another load.
  FViewer->Reload();
  FViewer->SelectAll();
  EXPECT_NE(FViewer->SelText().find(u"HANDLED"), std::u16string::npos);
}

TEST_F(PageLinksTest, MetaRefreshIsReportedOnce) {
  std::vector<std::string> seen;
  FViewer->OnMetaRefresh = [&](TPageViewer*, int delay, const std::string& url) {
    seen.push_back(std::to_string(delay) + "|" + url);
  };
  FViewer->LoadFromFile(Write("a.htm", "<meta http-equiv=\"Refresh\" content=\"0; URL=next.htm\"><p>a"));
  FViewer->LoadFromFile(Write("b.htm", "<meta http-equiv=\"refresh\" content=\"abc\"><p>b"));
  FViewer->LoadFromString("<meta http-equiv=\"refresh\" content=\"5\"><p>c");
  // Three loads give two reports: a delay of 0 is raised to 1, "abc" is no number and reports
  // nothing, and a delay without an address comes with an empty one.
  EXPECT_EQ(seen, (std::vector<std::string>{"1|next.htm", "5|"}));
}

}  // namespace
