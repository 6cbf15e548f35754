// The launcher's pane: one page or a frame set of pages. A click on a link in any frame goes to
// the owner first; left to the pane, the link is followed into its target frame.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../support/test_application.h"
#include "html/viewers/frame_set.h"
#include "html/viewers/frame_viewer.h"
#include "html/viewers/page_viewer.h"
#include "platform/clock.h"

namespace {

// Builds a small site on disk: a plain page, a two-column frame set with the frames "contents" and
// "body", and a page in a subfolder. The pane is 304 by 204, which leaves 300 by 200 inside its
// 2-pixel bevel; the coordinates in the tests follow from that.
class FrameViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    char pattern[] = "/tmp/discmenu-pane-XXXXXX";
    FFolder = mkdtemp(pattern);
    std::filesystem::create_directories(FFolder + "/sub");
    Write("start.htm",
          "<body style=\"margin:0\"><a href=\"sub/next.htm\" target=\"body\"><font size=7>MMMM</font></a>"
          "<p><a href=\"https://www.example.org/\"><font size=7>WWWW</font></a>");
    Write("sub/next.htm", "<title>Next</title><p>next</p>");
    Write("contents.htm",
          "<body style=\"margin:0\"><a href=\"sub/next.htm\" target=\"body\">Next</a><br>"
          "<a href=\"./sub/next.htm\" target=\"_top\">Top</a><br><a href=\"x.htm\" target=\"_blank\">Blank</a><br>"
          "<a href=\"body.htm#end\">End</a>");
    // The margin pushes the anchor far down, so a jump to "#end" shows as a scroll position above
    // 1000.
    Write("body.htm", "<title>Body</title><p>body<p style=\"margin-top:2000px\"><a name=\"end\">end</a>");
    Write("frames.htm",
          "<title>Frames</title><frameset cols=\"100,*\"><frame src=\"contents.htm\" name=\"contents\">"
          "<frame src=\"body.htm\" name=\"body\"></frameset>");
    FPane = std::make_unique<TFrameViewer>(nullptr);
    FPane->SetBounds(0, 0, 304, 204);
  }
  void TearDown() override {
    FPane.reset();
    std::filesystem::remove_all(FFolder);
  }
  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(FFolder + "/" + name, std::ios::binary) << text;
    return FFolder + "/" + name;
  }
  // Loads and then paints each viewer, because links are hit-tested where they were last painted.
  void Load(const std::string& name) {
    FPane->LoadFromFile(FFolder + "/" + name);
    for (int i = 0; i < FPane->GetCurViewerCount(); ++i) FPane->GetCurViewer(i)->PaintToBitmap();
  }
  // Finds the viewer by frame name on each call, since a load may put another viewer in the frame.
  TPageViewer* Frame(const std::string& name) { return FPane->ViewerFromTarget(name); }
  // Clicks the first link with that URL in a viewer, where it was painted.
  static void ClickLink(TPageViewer& viewer, const std::string& url) {
    // Lays the page out and paints it again, so that the hit test below sees the page as it is
    // now.
    viewer.PaintToBitmap();
    // Tries the points row by row and clicks the first one whose link has exactly this URL, as
    // written in the page. Two links to the same file can therefore be told apart by spelling,
    // such as "sub/next.htm" and "./sub/next.htm".
    for (int y = 0; y < viewer.Height(); ++y)
      for (int x = 0; x < viewer.Width(); x += 2) {
        TUrlTarget link;
        std::string title;
        if (viewer.GetURL(x, y, link, title) && link.Url == url) {
          viewer.MouseDown(TMouseButton::Left, x, y);
          viewer.MouseUp(TMouseButton::Left, x, y);
          // The click may have loaded another page into this viewer or replaced the whole frame
          // set, so the viewer is not touched again.
          return;
        }
      }
    ADD_FAILURE() << "no link " << url << " on screen";
  }
  void LeaveLinksToThePane() {
    FPane->OnHotSpotTargetClick = [](TControl*, const std::string&, const std::string&, bool& handled) {
      handled = false;
    };
  }

  std::string FFolder;
  std::unique_ptr<TFrameViewer> FPane;
};

TEST_F(FrameViewerTest, APlainPageIsOneFrame) {
  Load("start.htm");
  ASSERT_EQ(FPane->GetCurViewerCount(), 1);
  EXPECT_EQ(FPane->CurrentFile(), FFolder + "/start.htm");
  TPageViewer* page = FPane->GetActiveViewer();
  // Inside the pane's bevel and the frame's.
  EXPECT_EQ(page->BoundsRect(), Rect(2, 2, 298, 198));
  // A failed load throws and leaves the pane on the page it had.
  EXPECT_THROW(FPane->LoadFromFile(FFolder + "/missing.htm"), EfvLoadError);
  EXPECT_EQ(FPane->CurrentFile(), FFolder + "/start.htm");
}

TEST_F(FrameViewerTest, OwnerGetsEveryLinkAsWrittenAndKeepsThePane) {
  std::vector<std::string> seen;
  // Setting handled to true keeps the pane from following the link. The checks after the clicks
  // confirm it: the body frame has not changed and the history holds just the two loads.
  FPane->OnHotSpotTargetClick = [&](TControl* sender, const std::string& target, const std::string& url, bool& handled) {
    EXPECT_EQ(sender, FPane.get());
    seen.push_back(target + "|" + url);
    handled = true;
  };
  Load("start.htm");
  ClickLink(*FPane->GetActiveViewer(), "sub/next.htm");
  Load("frames.htm");
  ClickLink(*Frame("contents"), "sub/next.htm");
  ClickLink(*Frame("contents"), "body.htm#end");
  // The last entry has an empty target because that link names none; the URL keeps its "#end".
  EXPECT_EQ(seen, (std::vector<std::string>{"body|sub/next.htm", "body|sub/next.htm", "|body.htm#end"}));
  EXPECT_EQ(Frame("body")->CurrentFile(), FFolder + "/body.htm");
  EXPECT_EQ(FPane->VisitedList().Items().size(), 2u) << "only the two loads";
}

TEST_F(FrameViewerTest, FrameSetSplitsThePane) {
  // "right" has no source and so gets no viewer, which makes the expected count two. The 30% row
  // is measured on the pane as resized below: 30% of 200 is 60, hence the top frame from 2 to 62.
  Write("nested.htm",
        "<frameset rows=\"30%,*\"><frame src=\"body.htm\" name=\"top\" noresize scrolling=no>"
        "<frameset cols=\"*,*\"><frame src=\"contents.htm\"><frame name=\"right\"></frameset></frameset>");
  Load("frames.htm");
  ASSERT_EQ(FPane->GetCurViewerCount(), 2);
  EXPECT_EQ(FPane->DocumentTitle(), "Frames");
  EXPECT_EQ(Frame("contents")->CurrentFile(), FFolder + "/contents.htm");
  EXPECT_EQ(Frame("body")->CurrentFile(), FFolder + "/body.htm");
  TfvFrame* contents = TFrameViewer::FrameOf(Frame("contents"));
  TfvFrame* body = TFrameViewer::FrameOf(Frame("body"));
  EXPECT_EQ(contents->BoundsRect(), Rect(2, 2, 102, 202));
  EXPECT_EQ(body->BoundsRect(), Rect(102, 2, 302, 202));
  // The pane grows by 100 pixels, and all of them go to the star column.
  FPane->SetBounds(0, 0, 404, 204);
  EXPECT_EQ(body->BoundsRect(), Rect(102, 2, 402, 202)) << "the pixel column keeps its width";

  Load("nested.htm");
  EXPECT_EQ(FPane->GetCurViewerCount(), 2) << "an empty frame has no viewer";
  TfvFrame* top = TFrameViewer::FrameOf(Frame("top"));
  EXPECT_EQ(top->BoundsRect(), Rect(2, 2, 402, 62));
  EXPECT_FALSE(Frame("top")->VScrollBarVisible()) << "SCROLLING=NO";
  // One entry per line, outer edges included. NORESIZE on the first row fixes the lines on both
  // sides of it, 0 and 1, and leaves the last one free.
  EXPECT_EQ(FPane->TopSet().FFixedLines, (std::vector<bool>{true, true, false}));
}

// Mouse positions are relative to the contents frame, which starts at x 2 of the pane. The line
// follows the pointer itself, not the distance moved: a drag from 99 to 147 gives a width of 147,
// not 148.
TEST_F(FrameViewerTest, LinesBetweenFramesAreDragged) {
  Load("frames.htm");
  TfvFrame* contents = TFrameViewer::FrameOf(Frame("contents"));
  // The line lies on the frames' bevels, at x 102 of the pane.
  contents->MouseMove(99, 50);
  contents->MouseDown(TMouseButton::Left, 99, 50);
  contents->MouseMove(147, 50);
  contents->MouseUp(TMouseButton::Left, 147, 50);
  EXPECT_EQ(contents->Width(), 147);
  // Grabs the line again at its new place, 2 pixels inside the frame's edge at 147.
  contents->MouseDown(TMouseButton::Left, 145, 50);
  contents->MouseMove(600, 50);
  contents->MouseUp(TMouseButton::Left, 600, 50);
  EXPECT_EQ(contents->Width(), 299) << "stops a pixel before the pane's edge";
}

TEST_F(FrameViewerTest, LinksFollowTheirTargets) {
  LeaveLinksToThePane();
  std::vector<std::string> windows;
  Load("frames.htm");
  // Kept as a pointer so the test can check later that a load into "body" leaves this viewer in
  // place.
  TPageViewer* contents = Frame("contents");
  ClickLink(*contents, "x.htm");
  EXPECT_EQ(FPane->GetCurViewerCount(), 2) << "_blank without a window to open: nothing";
  FPane->OnBlankWindowRequest = [&](TControl*, const std::string& target, const std::string& url) {
    windows.push_back(target + "|" + url);
  };
  ClickLink(*contents, "x.htm");
  EXPECT_EQ(windows, std::vector<std::string>{"_blank|x.htm"});

  ClickLink(*contents, "sub/next.htm");
  EXPECT_EQ(Frame("body")->DocumentTitle(), "Next");
  EXPECT_EQ(Frame("contents"), contents) << "the contents frame stays";
  ClickLink(*contents, "body.htm#end");  // no target: into its own frame
  EXPECT_EQ(Frame("contents")->CurrentFile(), FFolder + "/body.htm");
  EXPECT_GT(Frame("contents")->Position(), 1000);

  EXPECT_TRUE(FPane->BackButtonEnabled());
  // History so far: body went to Next, then contents went to body.htm. Going back undoes them in
  // reverse order, and after two steps nothing is left.
  FPane->GoBack();  // the frame that changed last steps back first
  EXPECT_EQ(Frame("contents")->CurrentFile(), FFolder + "/contents.htm");
  EXPECT_EQ(Frame("body")->DocumentTitle(), "Next");
  FPane->GoBack();
  EXPECT_EQ(Frame("body")->DocumentTitle(), "Body");
  EXPECT_FALSE(FPane->BackButtonEnabled());
  // Redoes the older of the two changes, the one in body. The change in contents is still ahead,
  // so the forward button stays enabled.
  FPane->GoFwd();
  EXPECT_EQ(Frame("body")->DocumentTitle(), "Next");
  EXPECT_TRUE(FPane->FwdButtonEnabled());

  ClickLink(*Frame("contents"), "./sub/next.htm");  // target _top: the whole pane
  EXPECT_EQ(FPane->GetCurViewerCount(), 1);
  EXPECT_EQ(FPane->DocumentTitle(), "Next");
}

// The return value says whether the target page was really shown, not just whether a frame of that
// name was found. A frame set without frames counts as a failed load.
TEST_F(FrameViewerTest, ATargetClickThatEndsOnTheErrorPageSaysSo) {
  std::filesystem::create_directories(FFolder + "/disc");
  Write("empty.htm", "<frameset cols=\"*\"></frameset>");
  Write("secret.htm", "<p>outside");
  Write("disc/frames.htm", "<frameset cols=\"*,*\"><frame name=a src=\"../secret.htm\"><frame name=b src=\"x.htm\"></frameset>");
  Write("disc/x.htm", "<p>x");
  Load("frames.htm");
  EXPECT_TRUE(FPane->HotSpotTargetClick("body", "sub/next.htm"));
  EXPECT_FALSE(FPane->HotSpotTargetClick("body", "empty.htm")) << "the frame shows the \"Can't load\" page";
  // A frame source outside the disc's root folder is not read, as if missing.
  FPane->RootFolder = FFolder + "/disc";
  Load("disc/frames.htm");
  EXPECT_TRUE(Frame("a")->CurrentFile().empty()) << Frame("a")->CurrentFile();
  EXPECT_EQ(Frame("b")->CurrentFile(), FFolder + "/disc/x.htm");
}

TEST_F(FrameViewerTest, BadFrameSetsStayBounded) {
  // Each level shows body.htm once and loads itself once more. Four levels make four viewers;
  // without the limit the nesting would never end.
  Write("self.htm", "<frameset rows=\"*,*\"><frame src=\"self.htm\"><frame src=\"body.htm\"></frameset>");
  // chain1 and chain2 load each other, so the limit must also hold when no file names itself
  // directly.
  Write("chain1.htm", "<frameset cols=\"*,*\"><frame src=\"chain2.htm\"><frame src=\"gone.htm\"></frameset>");
  Write("chain2.htm", "<frameset cols=\"*\"><frame src=\"chain1.htm\"></frameset>");
  std::string many = "<frameset cols=\"*\">";
  for (int i = 0; i < 5000; ++i) many += "<frame src=\"body.htm\">";
  Write("many.htm", many + "</frameset>");

  Load("self.htm");
  EXPECT_EQ(FPane->GetCurViewerCount(), 4) << "four levels of frame loads, the fifth stays empty";
  Load("chain1.htm");
  bool errorPage = false;
  // The error page has no file behind it, so an empty CurrentFile gives it away.
  for (int i = 0; i < FPane->GetCurViewerCount(); ++i)
    errorPage = errorPage || FPane->GetCurViewer(i)->CurrentFile().empty();
  EXPECT_TRUE(errorPage) << "the missing frame source shows the error page";
  // Written out instead of using EXPECT_THROW because the message is compared too; it has to name
  // the file and the limit.
  try {
    FPane->LoadFromFile(FFolder + "/many.htm");
    ADD_FAILURE() << "5000 frames were shown";
  } catch (const EfvLoadError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Too many frames in " + FFolder + "/many.htm: a pane shows at most 100 frames and frame sets");
  }
  EXPECT_EQ(FPane->CurrentFile(), FFolder + "/chain1.htm") << "the pane keeps what it showed";
}

// Bytes this process has read from files and pipes so far.
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// Telling a frame set from a page must not cost a second read of a big page: each file a
// navigation shows is read once, whether the pane, a frame set or a link into a frame loads it.
TEST_F(FrameViewerTest, EachFileIsReadOnce) {
  const std::string padding = "<!--" + std::string(1 << 20, '.') + "-->";  // 1 MiB
  Write("big.htm", "<title>Big</title>" + padding + "<p>big");
  Write("big2.htm", padding + "<p>big2");
  Write("bigframes.htm", "<frameset cols=\"*,*\"><frame src=\"big.htm\" name=\"left\"><frame src=\"body.htm\" name=\"body\">"
                         "</frameset>" + padding);
  // Loads and paints one page before measuring, so that what is read only on first use does not
  // count against the first case.
  Load("start.htm");
  const struct {
    const char* what;
    std::function<void()> load;
    long long files;  // MiB of files the navigation shows
  } cases[] = {
      {"a page", [&] { Load("big.htm"); }, 1},
      {"a frame set and its frames", [&] { Load("bigframes.htm"); }, 2},
      {"a page into a frame", [&] { FPane->LoadTargetFromFile("body", FFolder + "/big2.htm"); }, 1},
  };
  for (const auto& c : cases) {
    const long long before = BytesRead();
    c.load();
    const long long read = BytesRead() - before;
    EXPECT_GE(read, c.files << 20) << c.what;
    // The margin is half a MiB. It covers the small pages and the reading of the counter itself,
    // while a second read of a big file would add a full MiB and exceed it.
    EXPECT_LT(read, (c.files << 20) + (1 << 19)) << c.what << " read a file twice";
  }
  EXPECT_EQ(Frame("body")->CurrentFile(), FFolder + "/big2.htm");
  EXPECT_EQ(Frame("left")->DocumentTitle(), "Big");
}

// The refresh has to read the file again: again.htm is rewritten after its first load, so the
// title "Two" can only come from a real reload. The new text has no refresh of its own, so the
// page then stays.
TEST_F(FrameViewerTest, MetaRefreshWaitsAtLeastASecond) {
  Write("again.htm", "<title>One</title><meta http-equiv=refresh content=0><p>x");
  Write("away.htm", "<title>Away</title><meta http-equiv=refresh content=\"0; url=sub/next.htm\"><p>x");
  FPane->SetOptions({fvMetaRefresh});
  // Delivers events until the page shown has the title given, for at most 20 s however busy the
  // machine; returns when that was, or -1.
  auto waitForTitle = [&](const std::string& title) -> int64_t {
    const int64_t start = TickCountMs();
    // Asks for the active viewer on each pass, because a refresh may replace it while events are
    // processed.
    while (FPane->GetActiveViewer()->DocumentTitle() != title) {
      if (TickCountMs() - start > 20000) return -1;
      TestApplication().ProcessMessages();
    }
    return TickCountMs();
  };
  const int64_t loaded = TickCountMs();
  Load("again.htm");
  Write("again.htm", "<title>Two</title><p>x");
  const int64_t reloaded = waitForTitle("Two");
  ASSERT_NE(reloaded, -1) << "the page reloads";
  EXPECT_GE(reloaded - loaded, 900) << "0 seconds count as one (less the timer's few percent of slack)";
  Load("away.htm");
  EXPECT_NE(waitForTitle("Next"), -1) << "the refresh follows its URL";
  EXPECT_EQ(FPane->DocumentTitle(), "Next");
}

}  // namespace
