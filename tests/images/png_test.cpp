// The PNG reader against libpng: generated pictures of every colour type, depth, interlace,
// gamma and tRNS, the conformance suite, the error messages and hostile files.
#include <gtest/gtest.h>

#include <filesystem>

#include "image_test_helpers.h"
#include "images/image_errors.h"
#include "images/png/png_image.h"

namespace {

// Our decoding compared with libpng's, both without gamma correction (known levels for gamma
// are tested on their own).
void ExpectSameAsLibpng(const Bytes& withGamma, const std::string& name) {
  // The reader applies gAMA while it loads, so the chunk has to go before either decoder sees the
  // bytes; both then get the same input.
  const Bytes file = WithoutChunks(withGamma, "gAMA");
  TBitmap reference;
  std::string error;
  // A fatal assertion in a void helper leaves only this helper. The caller goes on, so the suite
  // loop still compares the files after one that fails here.
  ASSERT_TRUE(ReadPngWithLibpng(file, reference, error)) << name << ": " << error;
  TPNGImage ours;
  ASSERT_NO_THROW(ours.LoadFromBytes(file.data(), file.size())) << name;
  // Sizes are settled before the pixel loops, which use the reference's bounds to index both
  // pictures.
  ASSERT_EQ(ours.Width(), reference.Width()) << name;
  ASSERT_EQ(ours.Height(), reference.Height()) << name;
  int mismatches = 0;
  for (int y = 0; y < reference.Height(); ++y)
    for (int x = 0; x < reference.Width(); ++x) {
      const uint32_t expected = reference.Pixel(x, y);
      // The count rises only when the pixels differ, because && stops at a match. Three failures
      // per picture are printed, which keeps a wholly wrong decode from flooding the log.
      if (ours.Pixel(x, y) != expected && ++mismatches <= 3)
        ADD_FAILURE() << name << " at (" << x << ", " << y << "): " << std::hex << ours.Pixel(x, y) << " != " << expected;
    }
}

// The png_message constants hold just the part after the blank line. Comparing with this whole
// text pins the heading that the exception puts before them too.
std::string PngMessage(const std::string& message) {
  return "Portable Network Graphics format handler error\n\n" + message;
}

// Turns the outcome of a load into one string, so that a table of cases can compare it. A file
// that decodes gives "no error", which equals no PngMessage text; an exception of another type is
// not caught here and fails the test.
std::string DecodeError(const Bytes& file) {
  try {
    TPNGImage png;
    png.LoadFromBytes(file.data(), file.size());
  } catch (const EPngError& e) {
    return e.what();
  } catch (const EExcessiveSizeError& e) {
    // The prefix tells a refusal for size from a format error, and the size tests look for it.
    return std::string("excessive: ") + e.what();
  }
  return "no error";
}

struct Kind {
  int colorType, depth;
};

class GeneratedPng : public testing::TestWithParam<std::tuple<Kind, bool>> {};

TEST_P(GeneratedPng, MatchesLibpng) {
  const auto [kind, interlaced] = GetParam();
  PngLayout layout;
  // At depth 1 a row of 37 pixels is 37 bits: four whole bytes and 5 bits of a fifth.
  layout.width = 37;  // odd sizes leave partial bytes and short Adam7 passes
  layout.height = 13;
  layout.colorType = kind.colorType;
  layout.depth = kind.depth;
  layout.interlaced = interlaced;
  int paletteSize = 0;
  if (kind.colorType == 3) {
    // Depths 1, 2 and 4 get full palettes of 2, 4 and 16 entries; depth 8 would get 256 and is cut
    // to 100 below.
    paletteSize = 1 << kind.depth;
    if (paletteSize > 100) paletteSize = 100;  // a palette shorter than the depth allows
    // The bytes wrap at 256. Entry 0 is 11, 48, 85 and entry 1 is 122, 159, 196. Reds step by 111,
    // an odd number, so no two entries share a red and a wrong index shows up as a wrong colour.
    for (int i = 0; i < paletteSize * 3; ++i) layout.palette.push_back(uint8_t(i * 37 + 11));
    // Index 0 is fully transparent and index 1 about half. Palettes with more entries than this
    // also cover indexes that tRNS doesn't mention, which PNG treats as opaque.
    layout.trns = {0, 128};
  }
  // The number differs for every kind, since depth stays below 17: type 0 at depth 1 gives 1235,
  // type 3 at depth 8 gives 1293. The plain and interlaced runs of a kind share it.
  layout.samples = RandomSamples(layout, 1234 + kind.colorType * 17 + kind.depth, paletteSize);
  ExpectSameAsLibpng(WritePngWithLibpng(layout), "generated");
}

// The 15 pairs are the combinations of colour type and depth that PNG allows; with and without
// Adam7 they make 30 tests.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, GeneratedPng,
    testing::Combine(testing::Values(Kind{0, 1}, Kind{0, 2}, Kind{0, 4}, Kind{0, 8}, Kind{0, 16}, Kind{2, 8},
                                     Kind{2, 16}, Kind{3, 1}, Kind{3, 2}, Kind{3, 4}, Kind{3, 8}, Kind{4, 8},
                                     Kind{4, 16}, Kind{6, 8}, Kind{6, 16}),
                     testing::Bool()),
    [](const auto& info) {
      // googletest needs each name to be unique and built from letters, digits and underscores,
      // for example type3_depth4_adam7.
      const Kind k = std::get<0>(info.param);
      return "type" + std::to_string(k.colorType) + "_depth" + std::to_string(k.depth) +
             (std::get<1>(info.param) ? "_adam7" : "_plain");
    });

// Levels 0, 64, 128, 200, 255 through the gAMA of the file and a 2.2 display: known values of
// 255 * (level / 255)^(1 / (gamma * 2.2)), and no change where that exponent is within 5% of 1.
TEST(PngPixels, GammaCorrectsToKnownLevels) {
  // The gamma field is the file's gamma times 100000. For 100000 the exponent is 1 / 2.2 = 0.4545,
  // which takes 64 to 136. For 43500 it is 1 / 0.957 = 1.045, near enough to 1 that the levels
  // stay.
  const struct {
    uint32_t gamma;
    uint8_t levels[5];
  } cases[] = {
      {100000, {0, 136, 186, 228, 255}},
      {45455, {0, 64, 128, 200, 255}},
      {43500, {0, 64, 128, 200, 255}},  // within 5% of the screen's: no change
      {47500, {0, 64, 128, 200, 255}},
      {200000, {0, 186, 218, 241, 255}},
      {0, {0, 64, 128, 200, 255}},  // no meaning: ignored
  };
  // The leading 0 is the row's filter type, not a pixel. The colour row below has the same start
  // and then each level three times, 16 bytes in all.
  const Bytes greyRow{0, 0, 64, 128, 200, 255};
  Bytes rgbRow{0};
  for (int v : {0, 64, 128, 200, 255}) rgbRow.insert(rgbRow.end(), {uint8_t(v), uint8_t(v), uint8_t(v)});
  for (const auto& c : cases) {
    // PNG stores numbers with the high byte first: 45455 becomes 0, 0, 0xB1, 0x8F.
    const Bytes gama{uint8_t(c.gamma >> 24), uint8_t(c.gamma >> 16), uint8_t(c.gamma >> 8), uint8_t(c.gamma)};
    for (int colorType : {0, 2}) {
      // The file stops after IDAT with no IEND, and the load is still expected to succeed.
      const Bytes file = RawPng().Ihdr(5, 1, 8, colorType).Chunk("gAMA", gama).Idat(colorType ? rgbRow : greyRow).bytes;
      TPNGImage png;
      ASSERT_NO_THROW(png.LoadFromBytes(file.data(), file.size())) << c.gamma;
      for (int x = 0; x < 5; ++x) {
        const uint32_t v = c.levels[x];
        // Shifts bind tighter than |, so level 136 gives 0xFF888888: opaque, with the three
        // channels equal.
        EXPECT_EQ(png.Pixel(x, 0), 0xFF000000u | v << 16 | v << 8 | v) << "gamma " << c.gamma << ", type " << colorType << ", x " << x;
      }
    }
  }
}

TEST(PngSuite, EveryValidFileDecodesAsLibpngDoes) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(DISCMENU_TESTDATA_DIR) + "/images/pngsuite")) {
    const std::string name = entry.path().filename().string();
    // Names starting with x are the suite's broken files, which have a test of their own below.
    if (entry.path().extension() != ".png" || name[0] == 'x') continue;
    ExpectSameAsLibpng(ReadTestBytes("images/pngsuite/" + name), name);
    ++count;
  }
  // Without a lower bound the test would pass on an empty folder, having compared nothing.
  EXPECT_GT(count, 150);
}

TEST(PngSuite, BrokenFilesFailWithTheirMessages) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"xs1n0g01.png", png_message::kInvalidHeader},      // signature byte 1 changed
      {"xs2n0g01.png", png_message::kInvalidHeader},      // signature byte 2 changed
      {"xs4n0g01.png", png_message::kInvalidHeader},      // signature byte 4 changed
      {"xs7n0g01.png", png_message::kInvalidHeader},      // signature byte 7 changed
      {"xcrn0g04.png", png_message::kInvalidHeader},      // line ends turned into CR LF
      {"xlfn0g04.png", png_message::kInvalidHeader},      // line ends turned into LF
      {"xhdn0g08.png", png_message::kCorrupted},          // IHDR CRC wrong
      {"xcsn0g01.png", png_message::kCorrupted},          // IDAT CRC wrong
      {"xc1n0g08.png", png_message::kUnknownColorType},   // colour type 1
      {"xc9n2c08.png", png_message::kUnknownColorType},   // colour type 9
      {"xd0n2c08.png", png_message::kInvalidBitDepth},    // depth 0
      {"xd3n2c08.png", png_message::kInvalidBitDepth},    // depth 3
      {"xd9n2c08.png", png_message::kInvalidBitDepth},    // depth 99
      {"xdtn0g01.png", png_message::kNoIdat},             // no IDAT
  };
  // The whole text is compared, so a file refused for a different reason than the listed one fails
  // as well.
  for (const auto& c : cases) EXPECT_EQ(DecodeError(ReadTestBytes(std::string("images/pngsuite/") + c.file)), PngMessage(c.message)) << c.file;
}

// A 4 x 2 8-bit grey picture's raw rows (filter byte 0).
Bytes GreyRows() { return {0, 1, 2, 3, 4, 0, 5, 6, 7, 8}; }

TEST(PngErrors, EachSituationHasItsMessage) {
  RawPng crc;
  crc.Ihdr(4, 2, 8, 0).Idat(GreyRows()).Chunk("IEND", {});
  // Changing a bit after the chunk has been written leaves its contents and its stored CRC at
  // odds.
  crc.bytes[30] ^= 1;  // inside IHDR's data
  Bytes truncated = RawPng().Ihdr(4, 2, 8, 0).bytes;
  // The signature and IHDR take 8 + 25 = 33 bytes; cutting to 30 leaves one of the four CRC bytes.
  truncated.resize(truncated.size() - 3);  // part of IHDR's CRC missing
  // Each file is meant to reach one particular check. The PLTE of 771 bytes is 257 whole entries,
  // so its length divides by three and just the count is wrong; the 16-bit indexed file has a
  // palette, so that its depth is what gets refused.
  const struct {
    const char* name;
    Bytes file;
    const char* message;
  } cases[] = {
      {"signature", Bytes{0x89, 'P', 'N', 'G', 0, 0, 0, 0}, png_message::kInvalidHeader},
      {"crc", crc.bytes, png_message::kCorrupted},
      {"truncated chunk", truncated, png_message::kCorrupted},
      {"unknown critical", RawPng().Ihdr(4, 2, 8, 0).Chunk("ABCD", {1}).Idat(GreyRows()).bytes, png_message::kUnknownCritical},
      {"no chunks", RawPng().bytes, png_message::kNoIhdr},
      {"IHDR not first", RawPng().Chunk("tEXt", {'a', 0, 'b'}).Ihdr(4, 2, 8, 0).Idat(GreyRows()).bytes, png_message::kNoIhdr},
      {"no IDAT", RawPng().Ihdr(4, 2, 8, 0).Chunk("IEND", {}).bytes, png_message::kNoIdat},
      {"PLTE not whole entries", RawPng().Ihdr(4, 2, 8, 3).Chunk("PLTE", {1, 2, 3, 4}).Idat(GreyRows()).bytes, png_message::kInvalidPalette},
      {"PLTE past 256 entries", RawPng().Ihdr(4, 2, 8, 3).Chunk("PLTE", Bytes(771, 1)).Idat(GreyRows()).bytes, png_message::kInvalidPalette},
      {"colour type 5", RawPng().Ihdr(4, 2, 8, 5).Idat(GreyRows()).bytes, png_message::kUnknownColorType},
      {"row filter 5", RawPng().Ihdr(4, 2, 8, 0).Idat({5, 1, 2, 3, 4, 0, 5, 6, 7, 8}).bytes, png_message::kUnknownFilter},
      {"filter method 1", RawPng().Ihdr(4, 2, 8, 0, 0, 1).Idat(GreyRows()).bytes, png_message::kUnknownFilter},
      {"interlace 2", RawPng().Ihdr(4, 2, 8, 0, 2).Idat(GreyRows()).bytes, png_message::kUnknownInterlace},
      {"indexed without PLTE", RawPng().Ihdr(4, 2, 8, 3).Idat(GreyRows()).bytes, png_message::kNoPalette},
      {"PLTE after IDAT", RawPng().Ihdr(4, 2, 8, 3).Idat(GreyRows()).Chunk("PLTE", {1, 2, 3}).bytes, png_message::kNoPalette},
      {"depth 16 indexed", RawPng().Ihdr(4, 2, 16, 3).Chunk("PLTE", {1, 2, 3}).Idat(GreyRows()).bytes, png_message::kInvalidBitDepth},
      {"zero width", RawPng().Ihdr(0, 2, 8, 0).Idat(GreyRows()).bytes, png_message::kInvalidIhdr},
      {"short IHDR", RawPng().Chunk("IHDR", {0, 0, 0, 4}).Idat(GreyRows()).bytes, png_message::kInvalidIhdr},
      {"rows missing", RawPng().Ihdr(4, 3, 8, 0).Idat(GreyRows()).bytes, png_message::kCorrupted},
      {"not zlib", RawPng().Ihdr(4, 2, 8, 0).Chunk("IDAT", {1, 2, 3, 4, 5}).bytes, png_message::kCorrupted},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeError(c.file), PngMessage(c.message)) << c.name;
}

TEST(PngLimits, OversizedHeadersAreRefusedBeforeDecoding) {
  // 65536 is one more than the longest side accepted in the next test. At 9000 x 9000 both sides
  // are within that limit, so the picture as a whole must be judged. The last pair multiplied in
  // 32 bits would wrap to 1 and look tiny.
  for (auto [w, h] : {std::pair{65536u, 1u}, std::pair{1u, 65536u}, std::pair{9000u, 9000u}, std::pair{0x7FFFFFFFu, 0x7FFFFFFFu}}) {
    const Bytes file = RawPng().Ihdr(w, h, 8, 0).Idat(GreyRows()).bytes;
    // rfind with position 0 tests for a prefix. The file holds only ten bytes of rows, so a reader
    // that decoded before checking the size would report corruption instead.
    EXPECT_EQ(DecodeError(file).rfind("excessive: ", 0), 0u) << w << " x " << h;
  }
}

TEST(PngLimits, LongRulesAndStripsDecode) {
  // 65535 is the longest side the reader takes, tried once as a width and once as a height. Only
  // the resulting sizes are checked, not the pixels.
  for (auto [w, h] : {std::pair{65535, 1}, std::pair{1, 65535}}) {
    PngLayout layout;
    layout.width = w;
    layout.height = h;
    layout.colorType = 0;
    layout.samples = RandomSamples(layout, 3);
    const Bytes file = WritePngWithLibpng(layout);
    TPNGImage png;
    ASSERT_NO_THROW(png.LoadFromBytes(file.data(), file.size())) << w << " x " << h;
    EXPECT_EQ(png.Width(), w);
    EXPECT_EQ(png.Height(), h);
  }
}

TEST(PngLimits, ImageDataBeyondTheRowsIsNotInflated) {
  // Two rows announced, a megabyte of rows supplied: only the two are read.
  Bytes rows = GreyRows();
  // The added zeros read as more rows of filter 0, so the surplus is well formed in itself and
  // differs only in exceeding the announced height.
  rows.resize(1 << 20, 0);
  TPNGImage png;
  const Bytes file = RawPng().Ihdr(4, 2, 8, 0).Idat(rows).Chunk("IEND", {}).bytes;
  ASSERT_NO_THROW(png.LoadFromBytes(file.data(), file.size()));
  // The last pixel of the second row, value 8, shows that the announced rows arrived whole.
  EXPECT_EQ(png.Pixel(3, 1), 0xFF080808u);
}

TEST(PngPixels, TwoBitGreyShowsFourEvenGreys) {
  // One row, 4 pixels of the values 0, 1, 2, 3: 00 01 10 11.
  const Bytes file = RawPng().Ihdr(4, 1, 2, 0).Idat({0, 0x1B}).bytes;
  TPNGImage png;
  png.LoadFromBytes(file.data(), file.size());
  EXPECT_EQ(png.Pixel(0, 0), 0xFF000000u);
  // Two-bit values are scaled by 255 / 3 = 85, so 1 becomes 0x55, 2 becomes 0xAA and 3 reaches
  // full white.
  EXPECT_EQ(png.Pixel(1, 0), 0xFF555555u);
  EXPECT_EQ(png.Pixel(2, 0), 0xFFAAAAAAu);
  EXPECT_EQ(png.Pixel(3, 0), 0xFFFFFFFFu);
}

TEST(PngPixels, ShortTwoBitPaletteKeepsEachIndexOnItsOwnColour) {
  // Three palette entries; index 3 is beyond the palette and shows black.
  const Bytes file = RawPng().Ihdr(4, 1, 2, 3).Chunk("PLTE", {10, 0, 0, 20, 0, 0, 30, 0, 0}).Idat({0, 0x1B}).bytes;
  TPNGImage png;
  png.LoadFromBytes(file.data(), file.size());
  EXPECT_EQ(png.Pixel(0, 0), 0xFF0A0000u);
  EXPECT_EQ(png.Pixel(1, 0), 0xFF140000u);
  EXPECT_EQ(png.Pixel(2, 0), 0xFF1E0000u);
  // The index beyond the palette must neither fail the load nor pick up a neighbouring colour.
  EXPECT_EQ(png.Pixel(3, 0), 0xFF000000u);
}

TEST(PngPixels, PaletteLongerThanTheDepthAllowsIsAccepted) {
  Bytes plte;
  for (int i = 0; i < 5; ++i) plte.insert(plte.end(), {uint8_t(i * 50), 0, 0});
  // One bit per pixel can name two entries, yet PLTE holds five. The byte 0x40 is 01 followed by
  // padding, high bit first, so the pixels are index 0 and index 1, whose red is 50 or 0x32.
  const Bytes file = RawPng().Ihdr(2, 1, 1, 3).Chunk("PLTE", plte).Idat({0, 0x40}).bytes;
  TPNGImage png;
  png.LoadFromBytes(file.data(), file.size());
  EXPECT_EQ(png.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(png.Pixel(1, 0), 0xFF320000u);
}

TEST(PngPixels, AncillaryChunksAreKeptAndIgnored) {
  const Bytes file = RawPng().Ihdr(4, 2, 8, 0).Chunk("tIME", Bytes(7, 1)).Chunk("tEXt", {'k', 0, 'v'}).Idat(GreyRows()).Chunk("IEND", {}).bytes;
  TPNGImage png;
  png.LoadFromBytes(file.data(), file.size());
  // IHDR, tIME, tEXt, IDAT and IEND, in file order. The assertion is fatal because the next line
  // indexes the list.
  ASSERT_EQ(png.Chunks().size(), 5u);
  EXPECT_EQ(png.Chunks()[1]->Type, "tIME");
  EXPECT_EQ(png.Pixel(1, 0), 0xFF020202u);
}

}  // namespace
