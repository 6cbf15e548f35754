// Painting: border sides and their colours, hidden blocks, selection, and whole pages compared
// pixel for pixel with stored pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "images/image_loading.h"
#include "images/picture_mask.h"
#include "platform/png_writer.h"
#include "render_helpers.h"

namespace {


TColor At(const TBitmap& b, int x, int y) { return b.PixelColor(x, y); }

TEST(Painting, OnePixelSolidBorderIsCrispOnAllFourSides) {
  // The border box starts at (10, 5): body margins.
  TBitmap b = RenderPage("<body bgcolor=white><div style=\"border:1px solid #ff0000; width:50px; height:20px\"></div>", 100, 40).Paint();
  const TColor red = 0x0000FF;
  EXPECT_EQ(At(b, 10, 5), red);   // top-left corner
  EXPECT_EQ(At(b, 61, 5), red);   // top-right corner
  EXPECT_EQ(At(b, 10, 26), red);  // bottom-left corner
  EXPECT_EQ(At(b, 61, 26), red);  // bottom-right corner
  EXPECT_EQ(At(b, 30, 5), red);
  EXPECT_EQ(At(b, 30, 26), red);
  EXPECT_EQ(At(b, 11, 6), kWhite);  // just inside
  EXPECT_EQ(At(b, 9, 5), kWhite);   // just outside
  EXPECT_EQ(At(b, 30, 27), kWhite);
  EXPECT_EQ(At(b, 62, 15), kWhite);
}

TEST(Painting, InsetBorderDarkensItsLeftAndTopSides) {
  TBitmap b = RenderPage("<body bgcolor=white><div style=\"border:4px inset rgb(128,128,128); width:50px; height:20px\"></div>", 100, 40).Paint();
  EXPECT_EQ(At(b, 11, 15), 0x606060);  // left: each channel 128 * 0.75 = 96
  EXPECT_EQ(At(b, 30, 6), 0x606060);   // top
  EXPECT_EQ(At(b, 66, 15), 0x808080);  // right
  EXPECT_EQ(At(b, 30, 31), 0x808080);  // bottom
}

TEST(Painting, HiddenBlockLeavesItsSpaceEmpty) {
  TBitmap b = RenderPage("<body bgcolor=white><div style=\"visibility:hidden; background-color:red; height:20px\">x</div>"
                         "<div style=\"background-color:blue; height:10px\"></div>",
                         100, 50)
                  .Paint();
  EXPECT_EQ(At(b, 20, 10), kWhite);
  EXPECT_EQ(At(b, 20, 30), 0xFF0000);  // the next block starts below the hidden one's space
}

TEST(Painting, SelectedTextIsDrawnInverted) {
  TPageRender render = RenderPage("<body bgcolor=white>MMMM MMMM", 200, 30);
  TBitmap plain = render.Paint();
  render.Document().SelStart = 0;
  render.Document().SelEnd = 4;
  TBitmap selected = render.Paint();
  // Inside the first word's cell the selection fills with the text colour (black).
  EXPECT_EQ(At(plain, 11, 7), kWhite);
  EXPECT_EQ(At(selected, 11, 7), 0x000000);
}

TEST(Painting, FloatingPictureIsDrawnAfterTheTextBesideIt) {
  // The placeholder frame of a float that overlaps a negative-margin paragraph stays visible.
  TBitmap b = RenderPage("<body bgcolor=white><img width=40 height=40 align=left>"
                         "<p style=\"margin-left:-60px; background-color:red\">text over the float",
                         200, 60)
                  .Paint();
  int frame = 0;
  for (int y = 5; y < 50; ++y)
    if (At(b, 13, y) != 0x0000FF && At(b, 13, y) != kWhite) ++frame;
  EXPECT_GT(frame, 20) << "the picture's frame is painted over the paragraph's background";
}

// Stored pictures: tests/data/painting/NAME.htm rendered 400 wide must match NAME.png pixel for
// pixel (the tests' own fonts render the same everywhere), so a lost 1-pixel border or list marker
// fails. A mismatch is saved as NAME-FAILED.png in the build folder.
TEST(Painting, PagesMatchTheirStoredPictures) {
  for (const char* name : {"showcase-parts", "tables"}) {
    const std::string base = std::string(DISCMENU_TESTDATA_DIR) + "/painting/" + name;
    TRenderOptions options;
    options.Width = 400;
    TBitmap actual = RenderFile(base + ".htm", options).Paint();
    Transparency transparency = Transparency::NotTransp;
    std::unique_ptr<TPictureMask> mask;
    std::unique_ptr<TBitmap> expected = GetImageAndMaskFromFile(base + ".png", transparency, mask);
    ASSERT_NE(expected, nullptr) << base << ".png";
    bool same = expected->Width() == actual.Width() && expected->Height() == actual.Height();
    int differing = 0;
    if (same) {
      for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x) {
          differing += (actual.PixelColor(x, y) & 0xFFFFFF) != (expected->PixelColor(x, y) & 0xFFFFFF);
        }
      same = differing == 0;
    }
    if (!same) SavePngFile(actual, std::string(DISCMENU_BINARY_DIR) + "/" + name + "-FAILED.png");
    EXPECT_TRUE(same) << name << ": " << differing << " pixels differ, size " << actual.Width() << "x"
                      << actual.Height() << " against " << expected->Width() << "x" << expected->Height();
  }
}

}  // namespace

namespace {

// A 2 x 2 picture: red on the top row, blue below, handed over by the owner for "tile.png".
TBitmap TwoRowPicture() {
  TBitmap picture(2, 2);
  picture.SetPixel(0, 0, ColorToPixel(0x0000FF));
  picture.SetPixel(1, 0, ColorToPixel(0x0000FF));
  picture.SetPixel(0, 1, ColorToPixel(0xFF0000));
  picture.SetPixel(1, 1, ColorToPixel(0xFF0000));
  return picture;
}

TEST(Painting, BackgroundPictureRepeatsInsideThePaddingBox) {
  TPageRender render = RenderPage("<body bgcolor=white><div style=\"background-image:url(tile.png); height:10px; "
                                  "border:2px solid black; padding:1px; width:20px\"></div>"
                                  "<div style=\"background:url(tile.png) no-repeat; height:10px; width:20px\"></div>",
                                  100, 60);
  render.Document().Pictures.Requests.OnBitmapRequest = [](const std::string& src, std::unique_ptr<TBitmap>& bitmap,
                                                           TColor&) {
    if (src == "tile.png") bitmap = std::make_unique<TBitmap>(TwoRowPicture());
  };
  TBitmap b = render.Paint();
  // The padding box of the first block starts at (12, 7): red rows, then blue, repeating.
  EXPECT_EQ(At(b, 12, 7), 0x0000FF);
  EXPECT_EQ(At(b, 12, 8), 0xFF0000);
  EXPECT_EQ(At(b, 30, 17), 0x0000FF);
  EXPECT_EQ(At(b, 11, 10), 0x000000);  // the border is drawn over nothing of the picture
  // The second is not repeated: one picture at the top-left corner of its box.
  int red = 0;
  for (int y = 21; y < 35; ++y)
    for (int x = 10; x < 40; ++x) red += At(b, x, y) == 0x0000FF;
  EXPECT_EQ(red, 2);
}

}  // namespace
