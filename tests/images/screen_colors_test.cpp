// Pictures on palette screens, with the depth forced (no test machine has an 8-bit screen): the
// shared palette, Floyd-Steinberg reduction, and pictures brought to the palette at load; on
// true-colour screens pictures stay as decoded.
#include <gtest/gtest.h>

#include <algorithm>

#include "image_test_helpers.h"
#include "images/image_loading.h"
#include "images/screen_colors.h"
#include "platform/streams.h"

namespace {

TColor RGB(int r, int g, int b) { return static_cast<TColor>(r | g << 8 | b << 16); }

TEST(ScreenColors, SharedPaletteOnlyOnEightBitScreens) {
  {
    TScopedColorBits depth(24);
    EXPECT_EQ(ThePalette(), nullptr);
    EXPECT_EQ(CopyPalette(nullptr), nullptr);
  }
  TScopedColorBits depth(8);
  EXPECT_EQ(ColorBits(), 8);
  const TPalette* p = ThePalette();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ((*p)[0], RGB(0, 0, 0));            // the system's static colours
  EXPECT_EQ((*p)[255], RGB(255, 255, 255));
  EXPECT_EQ((*p)[10], RGB(55, 55, 55));        // the cube, red fastest
  EXPECT_EQ((*p)[11], RGB(115, 55, 55));
  EXPECT_EQ((*p)[16], RGB(55, 115, 55));
  EXPECT_EQ((*p)[224], RGB(235, 255, 255));    // the cube's last entry: white is left out
  EXPECT_EQ((*p)[225], RGB(135, 135, 135));    // greys 5i + 130
  EXPECT_EQ((*p)[244], RGB(245, 245, 245));
  EXPECT_EQ((*p)[245], RGB(255, 255, 254));
  EXPECT_EQ(*CopyPalette(p), *p);
  TScopedColorBits four(3);
  EXPECT_EQ(ColorBits(), 4);
}

TEST(ScreenColors, FloydSteinbergSpreadsTheErrorAlongAlternatingRows) {
  // A flat grey of 64 between black (0) and grey 128 of the 20 system colours.
  TBitmap grey(4, 2, 0xFF404040u);
  const TBitmap nearest = ReduceColors(grey, TColorReduction::rmWindows20, TDitherMode::dmNearest);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(nearest.PixelColor(x, y), RGB(0, 0, 0)) << x;
  const TBitmap dithered = ReduceColors(grey, TColorReduction::rmWindows20, TDitherMode::dmFloydSteinberg);
  // Row 0 left to right: 64 -> black (error 64); 64 + 28 = 92 -> grey 128 (error -36); 64 - 16 = 48
  // -> black (error 48); 64 + 21 = 85 -> 128. Row 1 runs right to left over the spread errors.
  const TColor row0[] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(0, 0, 0), RGB(128, 128, 128)};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dithered.PixelColor(x, 0), row0[x]) << x;
  int greys = 0;
  for (int x = 0; x < 4; ++x) greys += dithered.PixelColor(x, 1) == RGB(128, 128, 128);
  EXPECT_EQ(greys, 2);  // half the pixels light: the average stays 64
  EXPECT_EQ(ReduceColors(grey, TColorReduction::rmNone, TDitherMode::dmFloydSteinberg), grey);
}

TEST(ScreenColors, PicturesAreBroughtToThePaletteAtLoadOnlyOnPaletteScreens) {
  PngLayout layout;
  layout.width = layout.height = 16;
  layout.samples = RandomSamples(layout, 7);
  const Bytes file = WritePngWithLibpng(layout);
  const auto load = [&] {
    TMemoryStream stream(file);
    Transparency transparent = Transparency::NotTransp;
    std::unique_ptr<TPictureMask> mask;
    return GetImageAndMaskFromStream(stream, transparent, mask);
  };
  const auto inPalette = [](const TBitmap& b, const auto& palette) {
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (std::find(palette.begin(), palette.end(), b.PixelColor(x, y)) == palette.end()) return false;
    return true;
  };
  TScopedColorBits trueColour(32);
  const auto unchanged = load();
  EXPECT_FALSE(inPalette(*unchanged, SystemColors20()));
  {
    TScopedColorBits depth(8);
    const auto reduced = load();
    EXPECT_TRUE(inPalette(*reduced, *ThePalette()));
    EXPECT_EQ(*reduced, GetBitmap(*unchanged));
  }
  TScopedColorBits depth(4);
  EXPECT_TRUE(inPalette(*load(), SystemColors20()));
}

}  // namespace
