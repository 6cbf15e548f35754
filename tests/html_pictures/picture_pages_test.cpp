// Pictures in pages rendered off screen: their sizes, stretching, transparency, placeholders,
// backgrounds and list pictures, and the cache (a picture decoded once however often a page
// names it; a broken one not tried again).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../images/image_test_helpers.h"
#include "html/layout/document_pictures.h"
#include "images/placeholders.h"
#include "picture_helpers.h"
#include "platform/streams.h"

namespace {

using Shown = TImageObj::TShown;

struct SizeCase {
  const char* name;
  const char* img;
  int width, height;
  Shown shown;
};

class PictureSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PictureSizes, FollowThePictureAndItsAttributes) {
  const SizeCase& c = GetParam();
  TPageRender render = RenderPictures(std::string("<p>") + c.img);
  const auto images = ImagesOf(render.Document());
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->ObjWidth, c.width);
  EXPECT_EQ(images[0]->ObjHeight, c.height);
  EXPECT_EQ(images[0]->Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Images, PictureSizes,
    ::testing::Values(SizeCase{"NaturalSize", "<img src=star.png>", 24, 24, Shown::Picture},
                      SizeCase{"WidthScalesHeight", "<img src=walker.gif width=40>", 40, 20, Shown::Picture},
                      SizeCase{"HeightScalesWidth", "<img src=map.gif height=20>", 30, 20, Shown::Picture},
                      SizeCase{"JpegNaturalSize", "<img src=photo.jpg>", 160, 100, Shown::Picture},
                      SizeCase{"BothStretch", "<img src=star.png width=48 height=10>", 48, 10, Shown::Picture},
                      SizeCase{"BrokenKeepsTheGivenSize", "<img src=none.png width=60 height=30>", 60, 30, Shown::Broken},
                      SizeCase{"BrokenIsAtLeast24", "<img src=none.png>", 24, 24, Shown::Broken},
                      SizeCase{"BrokenWithOneSizeIsAtLeast24", "<img src=none.png width=10>", 24, 24, Shown::Broken},
                      SizeCase{"NoSourceIsBroken", "<img>", 24, 24, Shown::Broken},
                      SizeCase{"CaseAndBlanksOfTheNameDoNotMatter", "<img src=\" STAR.PNG \">", 24, 24,
                               Shown::Picture}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(PicturePages, TransparentPixelsShowThePageBehindAndNeverBlack) {
  // star.png: palette entry 0 is transparent by tRNS, entry 2 is half transparent (opaque).
  TPageRender render = RenderPictures("<body bgcolor=#00ff00><img src=star.png> <img src=walker.gif>");
  const TBitmap b = render.Paint();
  const auto images = ImagesOf(render.Document());
  const int sx = images[0]->PaintX, sy = images[0]->PaintY;
  EXPECT_EQ(At(b, sx, sy), TColor{0x00FF00});                      // a transparent corner
  EXPECT_EQ(At(b, sx + 12, sy + 12), TColor{0x1E1EDC});            // the red star
  EXPECT_EQ(At(b, sx + 23, sy + 23), TColor{0x00A000});            // half transparent: opaque
  for (int y = sy; y < sy + 24; ++y)
    for (int x = sx; x < sx + 24; ++x) ASSERT_NE(At(b, x, y), TColor{0}) << x << "," << y;
  // The GIF's transparent background shows the page; its blue block, frame 1, at the left.
  const int gx = images[1]->PaintX, gy = images[1]->PaintY;
  EXPECT_EQ(At(b, gx + 10, gy + 1), TColor{0x00FF00});
  EXPECT_EQ(At(b, gx + 1, gy + 4), TColor{0xC80000});
}

TEST(PicturePages, TranspMakesTheLowerLeftColourTransparent) {
  // tile.png is opaque: its lower-left colour (240, 230, 200) becomes transparent with TRANSP.
  TPageRender render = RenderPictures("<body bgcolor=#00ff00><img src=tile.png transp> <img src=tile.png>");
  const TBitmap b = render.Paint();
  const auto images = ImagesOf(render.Document());
  EXPECT_EQ(At(b, images[0]->PaintX + 1, images[0]->PaintY + 1), TColor{0xF5E1D2});  // kept
  EXPECT_EQ(At(b, images[0]->PaintX + 1, images[0]->PaintY + 9), TColor{0x00FF00});  // lower-left colour
  // The cached picture has its mask now; the second user shares it.
  EXPECT_EQ(At(b, images[1]->PaintX + 1, images[1]->PaintY + 9), TColor{0x00FF00});
}

TEST(PicturePages, StretchedPictureFillsItsBox) {
  TPageRender render = RenderPictures("<body bgcolor=white><img src=map.gif width=120 height=80>");
  const TBitmap b = render.Paint();
  const auto images = ImagesOf(render.Document());
  const int x = images[0]->PaintX, y = images[0]->PaintY;
  EXPECT_EQ(At(b, x + 2, y + 2), TColor{0x00AA00});     // left half green
  EXPECT_EQ(At(b, x + 117, y + 77), TColor{0xC80000});  // right half blue
  EXPECT_EQ(At(b, x + 60, y + 40), TColor{0x0000DC});   // the red disc, twice as large
  EXPECT_EQ(At(b, x + 60 + 14, y + 40), TColor{0x0000DC});
}

TEST(PicturePages, BrokenPlaceholderIsDrawnThroughItsMask) {
  TPageRender render = RenderPictures("<body bgcolor=#00ff00><img src=none.png width=40 height=40>");
  const TBitmap b = render.Paint();
  const auto images = ImagesOf(render.Document());
  const int x = images[0]->PaintX + 4, y = images[0]->PaintY + 4;  // the icon sits 4 pixels in
  EXPECT_EQ(At(b, x + 3, y + 3), TColor{0x00FFFF});   // yellow
  EXPECT_EQ(At(b, x + 7, y + 5), TColor{0x000000});   // the exclamation mark
  EXPECT_EQ(At(b, x, y), TColor{0x00FF00});           // a clipped corner shows the page
  // The mask says the same as the picture's alpha.
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 16; ++px)
      ASSERT_EQ(ErrorBitmapMask().Transparent(px, py), ErrorBitMap().Pixel(px, py) >> 24 == 0) << px << "," << py;
}

TEST(PicturePages, HiddenPicturesShowTheGlobe) {
  TRenderOptions options;
  TPageRender render(options);
  render.Document().ShowImages = false;
  render.Load("<body bgcolor=white><img src=star.png width=40 height=40>", PicturesFolder());
  render.Layout();
  const TBitmap b = render.Paint();
  const auto images = ImagesOf(render.Document());
  EXPECT_EQ(images[0]->Shown(), Shown::Nothing);
  EXPECT_EQ(At(b, images[0]->PaintX + 4 + 8, images[0]->PaintY + 4 + 8), PixelToColor(DefBitMap().Pixel(8, 8)));
}

TEST(PicturePages, BodyBlockAndListPictures) {
  TPageRender render = RenderPictures(
      "<body background=tile.png><div style=\"background:url(star.png) no-repeat; height:30px\"></div>"
      "<ul style=\"list-style-image:url(star.png)\"><li>item</ul>");
  const TBitmap b = render.Paint();
  EXPECT_EQ(At(b, 0, 0), TColor{0xF5E1D2});    // the body's tile, from the page's top-left
  EXPECT_EQ(At(b, 8, 0), TColor{0xC8E6F0});
  EXPECT_EQ(At(b, 2, 34), TColor{0xF5E1D2});   // repeated
  EXPECT_EQ(At(b, 10 + 12, 5 + 12), TColor{0x1E1EDC});  // the block's star at its top-left
  EXPECT_EQ(At(b, 10 + 40, 5 + 12), TColor{0xF5E1D2}); // not repeated
  // The list item's marker is the star, its bottom on the first line's baseline.
  int red = 0;
  for (int y = 35; y < b.Height(); ++y)
    for (int x = 10; x < 60; ++x) red += At(b, x, y) == TColor{0x1E1EDC};
  EXPECT_GT(red, 100);
}

// ---- Bad pictures ----

class BadPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-pictures-XXXXXX";
    FFolder = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(FFolder); }
  void Write(const std::string& name, const Bytes& bytes) {
    std::ofstream(FFolder + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string FFolder;
};

TEST_F(BadPictures, ShowTheBrokenPlaceholderAndTheRestOfThePage) {
  const Bytes star = ReadTestBytes("pictures/star.png");
  Write("truncated.png", Bytes(star.begin(), star.begin() + 60));
  Bytes corrupt = star;
  corrupt[corrupt.size() / 2] ^= 0xFF;
  Write("corrupt.png", corrupt);
  Write("unknown.png", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', 'a', 't', ' ',
                             'a', 'l', 'l', '!'});
  // 16384 x 16384 pixels claimed by a small PNG: refused by the limits before memory is taken.
  Write("huge.png", RawPng().Ihdr(16384, 16384, 8, 2).Idat(Bytes(100, 0)).Chunk("IEND", {}).bytes);
  Bytes hugeGif = GifHeader(16384, 16384, 1);
  const Bytes block = GifImageBlock(0, 0, 16384, 16384, 2, PackCodes({{4, 3}, {5, 3}}));
  hugeGif.insert(hugeGif.end(), block.begin(), block.end());
  hugeGif.push_back(';');
  Write("huge.gif", hugeGif);
  Write("cut.gif", Bytes{'G', 'I', 'F', '8', '9', 'a', 10, 0});
  TPageRender render = RenderPictures(
      "<p><img src=missing.png><img src=truncated.png><img src=corrupt.png><img src=unknown.png>"
      "<img src=huge.png><img src=huge.gif><img src=cut.gif><img src=\"http://example.com/x.png\"> after",
      FFolder);
  const auto images = ImagesOf(render.Document());
  ASSERT_EQ(images.size(), 8u);
  for (size_t i = 0; i < images.size(); ++i) EXPECT_EQ(images[i]->Shown(), Shown::Broken) << images[i]->Source;
  EXPECT_NE(render.Dump().find("after"), std::string::npos);
  EXPECT_EQ(render.Document().Pictures.ImageCache().Budget().Used(), 0);
  EXPECT_LT(render.Document().Pictures.ImageCache().Budget().Peak(), 4 * 1024 * 1024);
  render.Paint();
}

TEST(PictureCache, ManyElementsOfOnePictureDecodeItOnce) {
  std::string page = "<p>";
  for (int i = 0; i < 10000; ++i) page += "<img src=star.png>";
  int requests = 0;
  const Bytes star = ReadTestBytes("pictures/star.png");
  TMemoryStream stream(star);
  TRenderOptions options;
  TPageRender render(options);
  render.Document().Pictures.Requests.OnImageRequest = [&](const std::string&, TStream*& s) {
    ++requests;
    s = &stream;
  };
  render.Load(page, "");
  render.Layout();
  EXPECT_EQ(requests, 1);
  const auto images = ImagesOf(render.Document());
  ASSERT_EQ(images.size(), 10000u);
  EXPECT_EQ(images.back()->Shown(), Shown::Picture);
  EXPECT_EQ(render.Document().Pictures.ImageCache().Count(), 1);
  EXPECT_EQ(render.Document().Pictures.ImageCache().Find("STAR.PNG")->UseCount, 10000);
}

TEST(PictureCache, BrokenPictureIsNotTriedAgainForEachElement) {
  std::string page = "<p>";
  for (int i = 0; i < 100; ++i) page += "<img src=bad.png>";
  int requests = 0;
  TMemoryStream stream(Bytes(40, 0x42));
  TRenderOptions options;
  TPageRender render(options);
  render.Document().Pictures.Requests.OnImageRequest = [&](const std::string&, TStream*& s) {
    ++requests;
    s = &stream;
  };
  render.Load(page, "");
  render.Layout();
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(ImagesOf(render.Document()).back()->Shown(), Shown::Broken);
}

TEST(PictureCache, UnusedPicturesAgeOutAfterTheirIdleLoads) {
  TStringBitmapList cache;
  cache.SetCacheCount(2);
  auto item = std::make_unique<TBitmapItem>();
  item->ItemImage.Bitmap = std::make_unique<TBitmap>(4, 4);
  cache.AddObject("A", std::move(item));
  cache.BumpAndCheck();  // in use: kept whatever its age
  cache.BumpAndCheck();
  cache.BumpAndCheck();
  EXPECT_EQ(cache.Count(), 1);
  cache.DecUsage("A");
  cache.BumpAndCheck();  // idle 4 > 2: dropped
  EXPECT_EQ(cache.Count(), 0);
  // With a count of 0 an unused picture goes at the next load; taking it again resets its age.
  cache.SetCacheCount(0);
  item = std::make_unique<TBitmapItem>();
  item->ItemImage.Bitmap = std::make_unique<TBitmap>(4, 4);
  cache.AddObject("B", std::move(item));
  cache.DecUsage("B");
  cache.BumpAndCheck();
  EXPECT_EQ(cache.Count(), 0);
  EXPECT_EQ(TStringBitmapList::KeyOf("  pics/Star.png\t"), "PICS/STAR.PNG");
}

}  // namespace
