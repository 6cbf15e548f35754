// Font metrics that layout stands on, for the faces pages are drawn with (the Windows faces map to
// their metric-compatible Liberation families) at the pixel sizes of the HTML font sizes 1 to 7 at
// 96 dpi. Each value is the font file's own figure scaled to the pixel size and rounded to the
// nearest pixel: ascent and descent from 'hhea', external leading its line gap, the widest
// character its largest advance, the average character OS/2's average width.
#include "platform/font_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "font_file_tables.h"
#include "platform/text_measure.h"

namespace {

struct Face {
  const char* name;  // as a page names it
  const char* file;
};

const Face kFaces[] = {
    {"Arial", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"},
    {"Times New Roman", "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf"},
    {"Courier New", "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf"},
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Serif", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
    {"DejaVu Sans Mono", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
};

// Every face at the given sizes: the font file's figures, give or take tolerance pixels.
void ExpectFontFileFigures(const std::vector<int>& pixelSizes, int tolerance) {
  for (const Face& face : kFaces) {
    const std::optional<FontFileTables> tables = ReadFontFileTables(face.file);
    ASSERT_TRUE(tables) << face.file << " is missing or not a TrueType font";
    for (const int pixels : pixelSizes) {
      const auto scaled = [&](int units) {
        return static_cast<int>(std::lround(double(units) * pixels / tables->UnitsPerEm));
      };
      TFont font;
      font.Name = face.name;
      font.Height = -pixels;
      const TFontMetrics m = MeasureFont(font);
      const std::string where = std::string(face.name) + " " + std::to_string(pixels) + " px";
      EXPECT_NEAR(m.Ascent, scaled(tables->Ascender), tolerance) << where;
      EXPECT_NEAR(m.Descent, scaled(-tables->Descender), tolerance) << where;
      EXPECT_EQ(m.Height, m.Ascent + m.Descent) << where;
      EXPECT_EQ(m.InternalLeading, m.Height - pixels) << where;
      EXPECT_NEAR(m.ExternalLeading, scaled(tables->LineGap), tolerance) << where;
      // The widest character is the 256-pixel face's whole-pixel figure, scaled.
      const int widestTolerance = pixels > 256 ? tolerance + (pixels + 255) / 256 : tolerance;
      EXPECT_NEAR(m.MaxCharWidth, scaled(tables->AdvanceWidthMax), widestTolerance) << where;
      EXPECT_NEAR(m.AveCharWidth, scaled(tables->AverageCharWidth), tolerance) << where;
    }
  }
}

// 8, 10, 12, 14, 18, 24 and 36 points at 96 dpi.
TEST(FontMetrics, AgreeWithTheFontFilesAtEverySizePagesUse) {
  ExpectFontFileFigures({11, 13, 16, 19, 24, 32, 48}, 0);
}

// Sizes above 256 pixels are measured on the face at 256 and scaled (the toolkit would make a
// face per size): the figures stay the font file's, and text widths grow with the size.
TEST(FontMetrics, HugeSizesAreTheFontFilesFiguresScaled) {
  ExpectFontFileFigures({257, 1000, 9000}, 1);
  TFont font;
  font.Name = "Arial";
  const std::u16string text = u"Wide Mw";
  const auto extent = [&](int pixels) {
    font.Height = -pixels;
    return TTextMeasure::For(font).Extent(text.data(), static_cast<int>(text.size()));
  };
  const int exact = extent(256);
  for (const int pixels : {512, 2560}) {
    const double factor = pixels / 256.0;
    EXPECT_NEAR(extent(pixels), exact * factor, text.size() * factor) << pixels << " px";
  }
}

// A positive height is the whole cell: the character height is what is left after the leading.
TEST(FontMetrics, PositiveHeightIsTheCell) {
  TFont font;
  font.Name = "Arial";
  font.Height = -16;
  const TFontMetrics byCharacter = MeasureFont(font);
  font.Height = byCharacter.Height;
  EXPECT_NEAR(MeasureFont(font).Height, byCharacter.Height, 1);
}

}  // namespace
