// The canvas that layout paints with: text with and without its background, text extents, lines
// without their end point, frames, transparent drawing and clipping, read back pixel by pixel.
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include "../support/test_application.h"
#include "platform/font_metrics.h"
#include "platform/text_measure.h"
#include "../support/pixels.h"

namespace {


// Draws on small in-memory bitmaps through TCanvas and reads the pixels back, so the tests check
// what landed where. The fixture gives each test a white 40 x 30 target; a canvas is bound to it,
// told its font, brush or pen and made to draw, after which the helpers count pixels of one value
// or find the box around everything that is not white. Tests that draw several times put a new
// bitmap into target in between, or earlier ink would count again. Rectangles are half-open: the
// right and bottom edges lie just outside.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override { TestApplication(); }
  TBitmap target{40, 30, kWhite};

  // The loops follow area as given, without clamping it to the bitmap, so callers pass areas that
  // lie within the target.
  int CountPixels(uint32_t pixel, const TRect& area) const {
    int n = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) n += target.Pixel(x, y) == pixel;
    return n;
  }
  // Pixels of the whole target that are not white.
  TRect InkBounds() const {
    // The box starts inside out, so the first inked pixel sets all four sides. On a target that is
    // still white it stays {40, 30, 0, 0}, which equals none of the expected rectangles.
    TRect box{target.Width(), target.Height(), 0, 0};
    for (int y = 0; y < target.Height(); ++y)
      for (int x = 0; x < target.Width(); ++x)
        if (target.Pixel(x, y) != kWhite) box = {std::min(box.Left, x), std::min(box.Top, y),
                                                 std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
    return box;
  }
};

// A negative Height asks for the character height without the leading, so the text cell may be
// taller than 16. The fixed pitch makes the width of a text a multiple of one advance, which the
// extent test relies on.
TFont MonoFont() {
  TFont font;
  font.Name = "Courier New";
  font.Height = -16;
  font.Color = clBlack;
  return font;
}

TEST_F(CanvasTest, TextOutFillsItsCellWithTheBrushUnlessTheBrushIsClear) {
  TCanvas canvas(target);
  canvas.Font = MonoFont();
  canvas.Brush.Color = clBlue;
  const TSize extent = canvas.TextExtent(u"ab");
  canvas.TextOut(3, 4, u"ab");
  // The cell is built from TextExtent, so the check below ties what is measured to what is
  // painted.
  const TRect cell = Bounds(3, 4, extent.cx, extent.cy);
  EXPECT_EQ(InkBounds(), cell) << "the background covers exactly the text cell";
  EXPECT_GT(CountPixels(kBlue, cell), 0);
  EXPECT_LT(CountPixels(kBlue, cell), cell.Width() * cell.Height()) << "glyphs are drawn over it";

  // The clear brush gets a bitmap of its own because target already carries the blue cell. The
  // fixture's helpers read only target, hence the loop written out here.
  TBitmap clear(40, 30, kWhite);
  TCanvas over(clear);
  over.Font = MonoFont();
  over.Brush.Style = TBrushStyle::Clear;
  over.TextOut(3, 4, u"ab");
  int ink = 0, outside = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      if (clear.Pixel(x, y) == kWhite) continue;
      ++ink;
      outside += !cell.Contains(TPoint{x, y});
    }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(outside, 0) << "glyph pixels stay inside the cell";
  // (3, 4) is the cell's top left corner, which a filled background would have coloured.
  EXPECT_EQ(clear.Pixel(3, 4), kWhite) << "no background behind the text";
}

TEST_F(CanvasTest, TextExtentIsTheAdvanceAndTheCellHeight) {
  TCanvas canvas(target);
  canvas.Font = MonoFont();
  const TFontMetrics metrics = MeasureFont(canvas.Font);
  EXPECT_EQ(canvas.TextExtent(u"abcd"), (TSize{4 * metrics.AveCharWidth, metrics.Height}));
  EXPECT_EQ(canvas.TextExtent(u"").cx, 0);
  canvas.Font.Name = "Arial";
  EXPECT_LT(canvas.TextExtent(u"iiii").cx, canvas.TextExtent(u"MMMM").cx) << "proportional widths";
}

TEST_F(CanvasTest, LinesLeaveOutTheirEndPoint) {
  struct Case { const char* name; int x1, y1, x2, y2; TRect drawn; };
  // The expected boxes show which end is missing: from x 2 to 8 the pixels 2 to 7 are drawn,
  // giving {2, 5, 8, 6}; from 8 to 2 they are 8 down to 3, giving {3, 5, 9, 6}.
  const Case cases[] = {
      {"rightwards", 2, 5, 8, 5, {2, 5, 8, 6}},
      {"leftwards", 8, 5, 2, 5, {3, 5, 9, 6}},
      {"downwards", 4, 1, 4, 9, {4, 1, 5, 9}},
      {"upwards", 4, 9, 4, 1, {4, 2, 5, 10}},
  };
  for (const Case& c : cases) {
    target = TBitmap(40, 30, kWhite);
    TCanvas canvas(target);
    canvas.Pen.Color = clRed;
    canvas.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(InkBounds(), c.drawn) << c.name;
    // The box alone would also fit a line with gaps; the count shows that it is solid.
    EXPECT_EQ(CountPixels(kRed, c.drawn), c.drawn.Width() * c.drawn.Height()) << c.name;
  }
}

TEST_F(CanvasTest, FrameRectDrawsOnePixelInsideTheRectangle) {
  TCanvas canvas(target);
  canvas.Brush.Color = clRed;
  canvas.FrameRect(TRect{5, 5, 15, 12});
  EXPECT_EQ(InkBounds(), (TRect{5, 5, 15, 12}));
  // The rectangle is 10 wide and 7 high: two rows of 10, plus two columns over the 5 rows between
  // them, make 30.
  EXPECT_EQ(CountPixels(kRed, TRect{5, 5, 15, 12}), 2 * 10 + 2 * 5);
  EXPECT_EQ(CountPixels(kWhite, TRect{6, 6, 14, 11}), 8 * 5) << "the inside is untouched";
}

TEST_F(CanvasTest, DrawTransparentLeavesOutTheKeyColour) {
  TBitmap picture(4, 2, kMagenta);
  picture.SetPixel(1, 0, kBlue);
  picture.SetPixel(3, 1, kRed);
  TCanvas canvas(target);
  // The source rectangle starts at column 1, so picture pixel (1, 0) lands on (10, 10) and (3, 1)
  // on (12, 11). Of the 3 x 2 pixels copied, two are coloured and four hold the key.
  canvas.DrawTransparent(10, 10, picture, TRect{1, 0, 4, 2}, clFuchsia);
  EXPECT_EQ(target.Pixel(10, 10), kBlue);
  EXPECT_EQ(target.Pixel(12, 11), kRed);
  EXPECT_EQ(CountPixels(kWhite, TRect{10, 10, 13, 12}), 4) << "key pixels show what was there";
  EXPECT_EQ(InkBounds(), (TRect{10, 10, 13, 12}));
}

TEST_F(CanvasTest, ClipRectanglesAndRegionsLimitDrawing) {
  {
    TCanvas canvas(target);
    canvas.Brush.Color = clRed;
    canvas.SetClipRect(TRect{5, 5, 10, 8});
    canvas.FillRect(TRect{0, 0, 40, 30});
  }
  EXPECT_EQ(InkBounds(), (TRect{5, 5, 10, 8}));

  target = TBitmap(40, 30, kWhite);
  {
    TCanvas canvas(target);
    canvas.Brush.Color = clBlue;
    canvas.SetClipRegion(TRegion::Rectangle(0, 0, 4, 4) | TRegion::Rectangle(30, 20, 35, 30));
    canvas.FillRect(TRect{0, 0, 40, 30});
  }
  // The two parts of the region do not overlap: 4 x 4 pixels and 5 x 10 pixels.
  EXPECT_EQ(CountPixels(kBlue, TRect{0, 0, 40, 30}), 16 + 50);
  EXPECT_EQ(target.Pixel(10, 10), kWhite);

  target = TBitmap(40, 30, kWhite);
  {
    TCanvas canvas(target);
    canvas.SetClipRegion(TRegion());
    canvas.FillRect(TRect{0, 0, 40, 30});
  }
  EXPECT_EQ(CountPixels(kWhite, TRect{0, 0, 40, 30}), 40 * 30) << "an empty region lets nothing through";
}

TEST_F(CanvasTest, TextRunsPutEachWordAtItsMeasuredAdvance) {
  // A run is drawn as its words would be, one by one, at the advances layout measured: plain
  // Latin and Cyrillic, a combining accent (shaped), and a character the face may lack.
  const std::u16string runs[] = {u"Hi there, disc", u"\u041f\u0440\u0438\u0432\u0435\u0442 \u043c\u0438\u0440",
                                 u"cafe\u0301 au lait", u"\u6f22\u5b57 ab"};
  TFont font = MonoFont();
  font.Name = "Arial";
  const TTextMeasure& measure = TTextMeasure::For(font);
  for (const std::u16string& run : runs) {
    TBitmap whole(200, 30, kWhite), words(200, 30, kWhite);
    {
      TCanvas canvas(whole);
      canvas.Font = font;
      canvas.TextRun(2, 20, run.data(), static_cast<int>(run.size()));
    }
    {
      TCanvas canvas(words);
      canvas.Font = font;
      size_t start = 0;
      while (start < run.size()) {
        size_t end = run.find(u' ', start);
        if (end == std::u16string::npos) end = run.size();
        // The offset is the extent of everything before the word, spaces included, measured in one
        // piece and not summed word by word. For "there," in the first run start is 3, so "Hi " is
        // measured.
        const int x = 2 + measure.Extent(run.data(), static_cast<int>(start));
        canvas.TextRun(x, 20, run.data() + start, static_cast<int>(end - start));
        // Steps over the space. After the last word start becomes size + 1, so the loop has to
        // test with < and not with !=.
        start = end + 1;
      }
    }
    int ink = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 200; ++x) ink += whole.Pixel(x, y) != kWhite;
    // Two blank bitmaps would be equal as well, so some ink is required before they are compared.
    EXPECT_GT(ink, 20);
    EXPECT_TRUE(whole == words);
  }
}

}  // namespace
