/*
 * Checks the conversions from CSS value text to the numbers, colours, addresses and names used for
 * layout and drawing. Most tests walk a table and compare each row with an exact result, so a new
 * case is usually one more row. What a relative value is measured against, such as a base size or
 * the em and ex sizes, is passed in with the text. One test repeats the same colour digits under
 * different rules to show that earlier calls do not affect later ones.
 */
#include "html/reading/style_values.h"

#include <gtest/gtest.h>

#include "html/reading/color_names.h"
#include "html/reading/font_scale.h"

namespace {

// Absolute units go by 96 pixels to the inch, so 12pt is 12 / 72 * 96 = 16. A bare number depends
// on the mode: "7" as Pixels ignores the base of 100, while "1.5" as TimesBase gives 1.5 * 16 =
// 24.
TEST(StyleValues, LengthToPixels) {
  // The fallback is returned for "auto" and for an unknown unit, but a known unit without a number
  // counts as zero: "px" gives 0, not 9. Halves round to the even neighbour, so 2.5px becomes 2,
  // and a value too large for int stops at its maximum.
  const struct {
    const char* name;
    const char* text;
    UnitlessLength unitless;
    int base, em, ex, fallback;
    int expected;
  } cases[] = {
      {"em", "1.5em", UnitlessLength::Pixels, 0, 16, 8, 0, 24},
      {"inches at 96 per inch", "2in", UnitlessLength::Pixels, 0, 16, 8, 0, 192},
      {"points", "12pt", UnitlessLength::Pixels, 0, 16, 8, 0, 16},
      {"auto gives the fallback", "auto", UnitlessLength::Pixels, 0, 16, 8, AutoValue, AutoValue},
      {"percent of base", "50%", UnitlessLength::Pixels, 300, 16, 8, 0, 150},
      {"ex", "2ex", UnitlessLength::Pixels, 0, 16, 7, 0, 14},
      {"pixels", "20px", UnitlessLength::Pixels, 0, 16, 8, 0, 20},
      {"centimetres", "2.54cm", UnitlessLength::Pixels, 0, 16, 8, 0, 96},
      {"millimetres", "25.4mm", UnitlessLength::Pixels, 0, 16, 8, 0, 96},
      {"picas", "1pc", UnitlessLength::Pixels, 0, 16, 8, 0, 16},
      {"unitless as pixels", "7", UnitlessLength::Pixels, 100, 16, 8, 0, 7},
      {"unitless times base", "1.5", UnitlessLength::TimesBase, 16, 16, 8, 0, 24},
      {"unknown unit", "3furlongs", UnitlessLength::Pixels, 0, 16, 8, -1, -1},
      {"no number counts as zero", "px", UnitlessLength::Pixels, 0, 16, 8, 9, 0},
      {"ties to even", "2.5px", UnitlessLength::Pixels, 0, 16, 8, 0, 2},
      {"negative", "-3px", UnitlessLength::Pixels, 0, 16, 8, 0, -3},
      {"upper-case unit", "10PX", UnitlessLength::Pixels, 0, 16, 8, 0, 10},
      {"huge is clamped", "1e300px", UnitlessLength::Pixels, 0, 16, 8, 0, 2147483647},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LengthToPixels(c.text, c.unitless, c.base, c.em, c.ex, c.fallback), c.expected) << c.name;
}

TEST(StyleValues, FontSizeToPoints) {
  // Relative sizes work from the base: with 10, "2em" gives 20 and "2ex" gives 10, since an ex
  // counts as half an em. A bare number is read as pixels, so "16" is 12 points. The unknown word
  // gives 12, not the base of 20.
  const struct {
    const char* text;
    double base;
    double expected;
  } cases[] = {
      {"12pt", 10, 12},    {"16px", 10, 12},    {"1in", 10, 72},     {"2em", 10, 20},      {"2ex", 10, 10},
      {"150%", 10, 15},    {"1pc", 10, 12},     {"16", 10, 12},      {"smaller", 16, 12},  {"larger", 16, 20},
      {"small", 20, 12},   {"medium", 20, 14.4}, {"large", 20, 18},  {"x-large", 20, 24},  {"xx-large", 20, 36},
      {"x-small", 20, 10}, {"xx-small", 20, 8}, {"bogus", 20, 12},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(FontSizeToPoints(c.text, c.base, 12), c.expected) << c.text;
}

TEST(StyleValues, ColorFromString) {
  // The spellings below all give this one value: each digit of "#f0c" is doubled to FF00CC, and
  // 80% of 255 is 204, which is hex CC.
  const TColor magenta = 0xCC00FF | PaletteRelativeFlag;  // red FF, green 00, blue CC
  // Parts of rgb() out of range are clamped and an unreadable one counts as 0, so "rgb(300, -5,
  // x)" is plain red, but a missing bracket fails the whole text. Hex digits without the pound
  // sign pass only under Optional.
  const struct {
    const char* text;
    HexPound pound;
    bool ok;
    TColor expected;
  } cases[] = {
      {"#f0c", HexPound::Required, true, magenta},
      {"#FF00CC", HexPound::Required, true, magenta},
      {"rgb(255, 0, 204)", HexPound::Required, true, magenta},
      {"rgb(100%, 0%, 80%)", HexPound::Required, true, magenta},
      {"navy", HexPound::Required, true, 0x800000},
      {"  NAVY ", HexPound::Required, true, 0x800000},
      {"transparent", HexPound::Required, true, clNone},
      {"buttonface", HexPound::Required, true, SystemColor(15)},
      {"appworkspace", HexPound::Required, true, SystemColor(12)},
      {"grey", HexPound::Required, true, 0x808080},
      {"foo", HexPound::Optional, false, 0},
      {"ff00cc", HexPound::Required, false, 0},
      {"ff00cc", HexPound::Optional, true, magenta},
      {"rgb(300, -5, x)", HexPound::Required, true, 0x0000FF | PaletteRelativeFlag},
      {"rgb(1, 2", HexPound::Required, false, 0},
      {"#", HexPound::Required, false, 0},
      {"#12345g", HexPound::Required, false, 0},
      {"red !important", HexPound::Optional, false, 0},
  };
  for (const auto& c : cases) {
    // The colour is compared only on success; the 0 in failing rows is a filler.
    TColor color = 0;
    EXPECT_EQ(ColorFromString(c.text, c.pound, color), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(color, c.expected) << c.text; }
  }
  // Pins the size of the name table, so a name added or lost shows up here even if no row above
  // uses it.
  EXPECT_EQ(ColorNameCount(), 176);
}

// The same digits are read in turn under Required and Optional. A result remembered by its text
// alone would let the second Required call without a pound sign succeed.
TEST(StyleValues, ColorDependsOnlyOnItsText) {
  TColor color = 0;
  ASSERT_TRUE(ColorFromString("#123456", HexPound::Required, color));
  EXPECT_FALSE(ColorFromString("123456", HexPound::Required, color));
  EXPECT_TRUE(ColorFromString("123456", HexPound::Optional, color));
  EXPECT_FALSE(ColorFromString("123456", HexPound::Required, color));  // whatever was read before
  EXPECT_TRUE(ColorFromString("#123456", HexPound::Required, color));
  // Hex 12 is red and goes in the lowest byte, so the digit pairs appear in reverse order.
  EXPECT_EQ(color, 0x563412 | PaletteRelativeFlag);
}

// Text that is not in url() form, or a property value that holds a number, gives an empty address.
// Alignment words are matched in any case, and an unknown word gives ANone.
TEST(StyleValues, ReadURLAndAlignment) {
  EXPECT_EQ(ReadURL(std::string("url(a/b.gif)")), "a/b.gif");
  EXPECT_EQ(ReadURL(std::string("url(\"a b.gif\")")), "a b.gif");
  EXPECT_EQ(ReadURL(std::string("url('')")), "''");
  EXPECT_EQ(ReadURL(std::string("none")), "");
  EXPECT_EQ(ReadURL(TPropValue(5)), "");
  EXPECT_EQ(AlignmentFromString("AbsMiddle"), AMiddle);
  EXPECT_EQ(AlignmentFromString("center"), AMiddle);
  EXPECT_EQ(AlignmentFromString("justify"), AJustify);
  EXPECT_EQ(AlignmentFromString("sideways"), ANone);
}

// The list is tried from left to right, and generic names stand for a fixed face, as monospace
// does for Courier New. An empty entry ends the search, so "nosuch, , Arial" never reaches Arial.
TEST(StyleValues, ReadFontNameTakesFirstInstalledFamily) {
  const struct {
    const char* list;
    const char* expected;
  } cases[] = {
      {"Nonexistent Face, Arial", "Arial"},
      {"'Times New Roman', serif", "Times New Roman"},
      {"nosuch, monospace", "Courier New"},
      {"sans-serif", "Arial"},
      {"cursive", ""},
      {"nosuch, , Arial", ""},
      {"liberation serif", "liberation serif"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFontName(c.list), c.expected) << c.list;
}

// The scale is indexed from 1 to 7 and the arrays here from 0, hence i - 1. Slot 3 of FontConv
// holds the given point size and the rest scale with it: slot 7 is three times as large, 36 for
// 12. The fixed-pitch sizes are smaller in every slot.
TEST(StyleValues, FontSizeScales) {
  const TFontScale scale = TFontScale::ForPointSize(12);
  const double proportional[] = {8, 10, 12, 14, 18, 24, 36};
  const double fixed[] = {7, 8, 10, 12, 15, 20, 30};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_DOUBLE_EQ(scale.FontConv[i], proportional[i - 1]) << i;
    EXPECT_DOUBLE_EQ(scale.PreFontConv[i], fixed[i - 1]) << i;
  }
}

}  // namespace
