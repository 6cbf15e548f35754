// The launcher's pane: a click on a link in its page goes to the owner first; the pane follows
// a local link itself only when the owner leaves it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/test_application.h"
#include "html/viewers/frame_viewer.h"
#include "html/viewers/page_viewer.h"

namespace {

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
    Write("sub/next.htm", "<p>next</p>");
    FPane = std::make_unique<TFrameViewer>(nullptr);
    FPane->SetBounds(0, 0, 300, 200);
    FPane->LoadFromFile(FFolder + "/start.htm");
    FPane->PaintToBitmap();  // lines are found where they were painted
  }
  void TearDown() override {
    FPane.reset();
    std::filesystem::remove_all(FFolder);
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(FFolder + "/" + name, std::ios::binary) << text;
  }
  // A click at a point of the pane's page.
  void Click(int x, int y) {
    FPane->ActiveViewer().MouseDown(TMouseButton::Left, x, y);
    FPane->ActiveViewer().MouseUp(TMouseButton::Left, x, y);
  }
  // A point inside the first link's letters, and one inside the second link's.
  static constexpr int kFirstX = 20, kFirstY = 20;
  int SecondY() {
    TUrlTarget url;
    std::string title;
    for (int y = 40; y < 200; ++y)
      if (FPane->ActiveViewer().GetURL(kFirstX, y, url, title) && url.Url != "sub/next.htm") return y;
    return -1;
  }

  std::string FFolder;
  std::unique_ptr<TFrameViewer> FPane;
};

TEST_F(FrameViewerTest, OwnerGetsTheLinkAndKeepsThePane) {
  std::vector<std::string> seen;
  FPane->OnHotSpotTargetClick = [&](TControl* sender, const std::string& target, const std::string& url, bool& handled) {
    EXPECT_EQ(sender, FPane.get());
    seen.push_back(target + "|" + url);
    handled = true;
  };
  Click(kFirstX, kFirstY);
  EXPECT_EQ(seen, std::vector<std::string>{"body|sub/next.htm"});
  EXPECT_EQ(FPane->CurrentFile(), FFolder + "/start.htm");
}

TEST_F(FrameViewerTest, PaneFollowsALocalLinkTheOwnerLeaves) {
  const int second = SecondY();
  ASSERT_GT(second, 0);
  FPane->OnHotSpotTargetClick = [](TControl*, const std::string&, const std::string&, bool& handled) { handled = false; };
  Click(kFirstX, second);  // a web address: not a file, the pane stays
  EXPECT_EQ(FPane->CurrentFile(), FFolder + "/start.htm");
  Click(kFirstX, kFirstY);
  EXPECT_EQ(FPane->CurrentFile(), FFolder + "/sub/next.htm");
  EXPECT_FALSE(FPane->HotSpotTargetClick("", "missing.htm")) << "a missing file keeps the page";
  EXPECT_EQ(FPane->CurrentFile(), FFolder + "/sub/next.htm");
}

}  // namespace
