// What a pane gives the page viewers of its frames: one picture cache (a picture shown in two
// frames is read and decoded once), its cache count and its options; and a frame given a picture
// file shows the picture.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/test_application.h"
#include "html/viewers/frame_viewer.h"
#include "html/viewers/page_viewer.h"
#include "images/image_cache.h"
#include "solid_bmp.h"

namespace {

// Gives each test a 400 by 200 pane and a temporary folder of its own, into which the test writes
// its pages before loading them.
class FramePageViewersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the pane, which is a control, is created.
    TestApplication();
    // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/discmenu-pane-viewers-XXXXXX";
    FFolder = mkdtemp(pattern);
    FPane = std::make_unique<TFrameViewer>(nullptr);
    FPane->SetBounds(0, 0, 400, 200);
  }
  void TearDown() override {
    // The pane goes first, while the files its viewers loaded still exist.
    FPane.reset();
    std::filesystem::remove_all(FFolder);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // load reads it. Binary mode keeps the picture bytes as they are.
    std::ofstream(FFolder + "/" + name, std::ios::binary) << text;
  }
  std::string FFolder;
  std::unique_ptr<TFrameViewer> FPane;
};

TEST_F(FramePageViewersTest, FramesShareOneCacheAndItsCount) {
  Write("green.bmp", SolidBmp(20, 20, 0, 200, 0));
  Write("left.htm", "<p>left <img src=\"green.bmp\">");
  // Written in capitals and with a trailing space, the name must still lead to the same file and
  // the same cache key as in left.htm. Otherwise the cache would hold two pictures.
  Write("right.htm", "<p>right <img src=\"GREEN.BMP \">");
  Write("frames.htm", "<frameset cols=\"50%,*\"><frame src=\"left.htm\"><frame src=\"right.htm\"></frameset>");
  // The count is set while there are no viewers yet, so it has to be handed on as the frames are
  // created. The viewers report 20 for the 50 asked for.
  FPane->SetImageCacheCount(50);
  FPane->LoadFromFile(FFolder + "/frames.htm");
  ASSERT_EQ(FPane->GetCurViewerCount(), 2);
  for (int i = 0; i < 2; ++i) {
    TPageViewer* viewer = FPane->GetCurViewer(i);
    EXPECT_EQ(viewer->StringBitmapList(), &FPane->ImageCache()) << i;
    EXPECT_EQ(viewer->ImageCacheCount(), 20) << i;
  }
  // One picture decoded, used by both pages.
  ASSERT_EQ(FPane->ImageCache().Count(), 1);
  // Looks the picture up by the key made from its full path, not by the spelling used in either
  // page.
  TBitmapItem* item = FPane->ImageCache().Find(TStringBitmapList::KeyOf(FFolder + "/green.bmp"));
  ASSERT_NE(item, nullptr);
  // One use for each page that shows the picture.
  EXPECT_EQ(item->UseCount, 2);

  // A negative count is taken as 0 and also reaches viewers that already exist. Shrinking the
  // cache must not drop a picture that a page still uses.
  FPane->SetImageCacheCount(-3);
  EXPECT_EQ(FPane->ImageCacheCount(), 0);
  EXPECT_EQ(FPane->GetCurViewer(0)->ImageCacheCount(), 0);
  EXPECT_EQ(FPane->ImageCache().Count(), 1) << "a picture in use stays";
}

TEST_F(FramePageViewersTest, PaneOptionsReachEveryPageViewer) {
  Write("left.htm", "<p>left");
  Write("frames.htm", "<frameset cols=\"50%,*\"><frame src=\"left.htm\"><frame src=\"left.htm\"></frameset>");
  // Set before loading, so the options must reach viewers that are created later; the second call
  // below covers viewers already on screen.
  FPane->SetOptions({fvShowVScroll, fvNoLinkUnderline, fvPrintBackground});
  FPane->LoadFromFile(FFolder + "/frames.htm");
  const TPageViewerOptions expected{htOptionEnum::htShowVScroll, htOptionEnum::htNoLinkUnderline,
                                    htOptionEnum::htPrintBackground};
  ASSERT_EQ(FPane->GetCurViewerCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(FPane->GetCurViewer(i)->htOptions(), expected) << i;
    // One word does not fill the frame, so the scroll bar is there only because of fvShowVScroll.
    EXPECT_TRUE(FPane->GetCurViewer(i)->VScrollBarVisible()) << i << ": the bar is kept";
  }
  // The new set replaces the old one: the three earlier options must be gone, not joined by a
  // fourth.
  FPane->SetOptions({fvOverLinksActive});
  EXPECT_EQ(FPane->GetCurViewer(0)->htOptions(), TPageViewerOptions{htOptionEnum::htOverLinksActive});
}

TEST_F(FramePageViewersTest, FrameGivenAPictureShowsIt) {
  Write("green.bmp", SolidBmp(20, 20, 0, 200, 0));
  Write("left.htm", "<p>left");
  Write("frames.htm", "<frameset cols=\"50%,*\"><frame src=\"left.htm\"><frame src=\"green.bmp\"></frameset>");
  FPane->LoadFromFile(FFolder + "/frames.htm");
  ASSERT_EQ(FPane->GetCurViewerCount(), 2);
  TPageViewer& picture = *FPane->GetCurViewer(1);
  EXPECT_EQ(picture.LoadedType(), ThtmlFileType::ImgType);
  const TBitmap shown = picture.PaintToBitmap();
  // Counts the pixels of the picture's exact colour (0xC8 is 200). 20 by 20 gives 400, so a
  // picture that was scaled, cut off or drawn twice would change the sum.
  int green = 0;
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) green += shown.PixelColor(x, y) == TColor{0x00C800} ? 1 : 0;
  EXPECT_EQ(green, 20 * 20);
}

// The page a frame shows for a file it cannot load names the file as written, as text.
TEST_F(FramePageViewersTest, MissingFrameFileIsNamedAsText) {
  // If the error page inserted the name without escaping it, "<b>" would act as a tag and vanish
  // from the selected text.
  Write("frames.htm", "<frameset cols=\"50%,*\"><frame src=\"<b>gone.htm\"><frame src=\"<i>gone.htm\"></frameset>");
  FPane->LoadFromFile(FFolder + "/frames.htm");
  ASSERT_EQ(FPane->GetCurViewerCount(), 2);
  TPageViewer& frame = *FPane->GetCurViewer(0);
  frame.SelectAll();
  const std::u16string text = frame.SelText();
  // Narrowing each UTF-16 unit to a char is enough, since the name searched for is plain ASCII.
  EXPECT_NE(std::string(text.begin(), text.end()).find("<b>gone.htm"), std::string::npos);
}

}  // namespace
