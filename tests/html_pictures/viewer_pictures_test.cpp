// Pictures in the page viewer: clicks on image-map areas and on pictures in links reach the
// owner like link clicks; late delivery through WaitStream and InsertImage; the cache kept
// across loads for ImageCacheCount idle loads.
#include <gtest/gtest.h>

#include "../images/image_test_helpers.h"
#include "../support/test_application.h"
#include "html/viewers/page_viewer.h"
#include "images/image_cache.h"
#include "picture_helpers.h"
#include "platform/streams.h"

namespace {

// The viewer has no border, so no frame shifts the coordinates the tests pass in. It is rebuilt
// for each test, which keeps one test's cache and handlers out of the next.
class ViewerPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    FViewer = std::make_unique<TPageViewer>(nullptr);
    FViewer->SetBounds(0, 0, 300, 200);
    FViewer->SetBorderStyle(THTMLBorderStyle::htNone);
  }
  TPageViewer& Viewer() { return *FViewer; }
  std::unique_ptr<TPageViewer> FViewer;
};

TEST_F(ViewerPictures, MapAreasAndLinkedPicturesAnswerClicks) {
  Viewer().LoadFromString(
      "<body bgcolor=white><img src=map.gif usemap=\"#menu\" border=0>"
      "<a href=\"srv.htm\"><img src=map.gif ismap border=0></a>"
      "<map name=menu><area shape=circle coords=\"30,20,8\" href=\"red.htm\" title=Red>"
      "<area shape=rect coords=\"0,0,29,39\" href=\"green.htm\"><area nohref coords=\"30,0,59,39\"></map>",
      PicturesFolder() + "/page.htm");
  // Painting comes first because the tests below take each picture's place from PaintX and PaintY.
  Viewer().PaintToBitmap();
  const auto images = ImagesOf(Viewer().Document());
  ASSERT_EQ(images.size(), 2u);
  // PaintY counts from the top of the document; taking off YOffset gives the viewer coordinate
  // that GetURL and the mouse calls expect.
  const int x = images[0]->PaintX, y = images[0]->PaintY - Viewer().Document().YOffset;
  struct Row {
    int dx, dy;
    const char* url;
  };
  // (30,20) is the circle's centre but also lies in the nohref area 30..59 by 0..39; the circle
  // stands first in the map and wins. (50,5) hits only the nohref area, and (-1,5) is one pixel
  // left of the picture.
  const Row rows[] = {{30, 20, "red.htm"}, {2, 2, "green.htm"}, {50, 5, ""}, {-1, 5, ""}};
  for (const Row& r : rows) {
    TUrlTarget url;
    std::string title;
    const bool found = Viewer().GetURL(x + r.dx, y + r.dy, url, title);
    // A row with an empty url accepts both answers: nothing found, or found with an empty Url.
    EXPECT_EQ(found ? url.Url : "", r.url) << r.dx << "," << r.dy;
    if (found && std::string(r.url) == "red.htm") {
      EXPECT_EQ(title, "Red");
    }
  }
  // A server-side map adds the offsets inside the picture to its link.
  const int sx = images[1]->PaintX, sy = images[1]->PaintY - Viewer().Document().YOffset;
  TUrlTarget url;
  std::string title;
  ASSERT_TRUE(Viewer().GetURL(sx + 7, sy + 3, url, title));
  EXPECT_EQ(url.Url, "srv.htm?7,3");
  // A click on an area reaches the owner as a link click.
  std::string clicked;
  Viewer().OnHotSpotClick = [&](TPageViewer*, const std::string& u, bool& handled) {
    clicked = u;
    handled = true;
  };
  Viewer().MouseDown(TMouseButton::Left, x + 30, y + 20);
  Viewer().MouseUp(TMouseButton::Left, x + 30, y + 20);
  EXPECT_EQ(clicked, "red.htm");
}

TEST_F(ViewerPictures, LatePictureReplacesTheGlobeOrTheBrokenPlaceholderStandsIn) {
  // Handing back the address of WaitStream() says the picture will come later, so all three stay
  // Waiting until InsertImage names them.
  Viewer().OnImageRequest = [](const std::string&, TStream*& stream) { stream = &WaitStream(); };
  Viewer().LoadFromString("<p><img src=late.png> <img src=late.png> <img src=bad.png width=30 height=30>", "");
  auto images = ImagesOf(Viewer().Document());
  ASSERT_EQ(images.size(), 3u);
  for (TImageObj* image : images) EXPECT_EQ(image->Shown(), TImageObj::TShown::Waiting);
  const int before = images[0]->ObjWidth;
  TMemoryStream star(ReadTestBytes("pictures/star.png"));
  // One delivery serves both elements of that name. The pointers gathered before it are read again
  // after it, so InsertImage has to update the existing objects in place.
  Viewer().InsertImage(" LATE.PNG", star);  // any case, any blanks
  EXPECT_EQ(images[0]->Shown(), TImageObj::TShown::Picture);
  EXPECT_EQ(images[1]->Shown(), TImageObj::TShown::Picture);
  EXPECT_EQ(images[0]->ObjWidth, 24);
  EXPECT_EQ(before, 24);  // the globe's box until then
  // Thirty bytes of 7 are no picture, so this delivery ends in the broken placeholder, which keeps
  // the width of 30 given in the tag.
  TMemoryStream broken(Bytes(30, 7));
  Viewer().InsertImage("bad.png", broken);
  EXPECT_EQ(images[2]->Shown(), TImageObj::TShown::Broken);
  EXPECT_EQ(images[2]->ObjWidth, 30);
}

TEST_F(ViewerPictures, CacheKeepsPicturesForImageCacheCountIdleLoads) {
  // A count above the limit is cut to 20.
  Viewer().SetImageCacheCount(50);
  EXPECT_EQ(Viewer().ImageCacheCount(), 20);
  Viewer().SetImageCacheCount(2);
  int requests = 0;
  const Bytes starBytes = ReadTestBytes("pictures/star.png");
  TMemoryStream star(starBytes);
  // The stream is a local of the test, lent by address, so the viewer must not delete it.
  Viewer().OnImageRequest = [&](const std::string&, TStream*& stream) {
    ++requests;
    stream = &star;
  };
  Viewer().LoadFromString("<img src=star.png>", "");
  Viewer().LoadFromString("<img src=Star.PNG>", "");  // from the cache
  EXPECT_EQ(requests, 1);
  for (int i = 0; i < 3; ++i) Viewer().LoadFromString("<p>no pictures", "");
  EXPECT_EQ(Viewer().StringBitmapList()->Count(), 0);  // idle three loads, more than 2
  Viewer().LoadFromString("<img src=star.png>", "");
  EXPECT_EQ(requests, 2);
  Viewer().Clear();
  // Clear gives up the page's use of the picture but leaves it cached: Find still returns the
  // entry, now without users.
  EXPECT_EQ(Viewer().StringBitmapList()->Find("STAR.PNG")->UseCount, 0);
}

}  // namespace
