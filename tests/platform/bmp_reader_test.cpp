// BMP reading: every common variant decodes to the same pixels, and what is not a BMP file is
// refused with "Bitmap image is not valid". Files are built byte by byte below.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "../support/error_text.h"
#include "../support/pixels.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

struct BmpSpec {
  int headerSize = 40;  // 12 = the old core header
  int32_t width = 3, height = 2;  // negative height = rows top-down
  int bitCount = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> masks;    // bit-field masks written after a 40-byte header
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  Bytes bits;                     // pixel data as stored
};

// File header (14 bytes), info header, masks, palette, pixel data.
Bytes Build(const BmpSpec& s) {
  Bytes header;
  Put32(header, s.headerSize);
  if (s.headerSize == 12) {
    Put16(header, s.width);
    Put16(header, s.height);
    Put16(header, 1);
    Put16(header, s.bitCount);
  } else {
    Put32(header, s.width);
    Put32(header, static_cast<uint32_t>(s.height));
    Put16(header, 1);           // planes
    Put16(header, s.bitCount);
    Put32(header, s.compression);
    Put32(header, static_cast<uint32_t>(s.bits.size()));
    Put32(header, 3780);        // pixels per metre
    Put32(header, 3780);
    Put32(header, static_cast<uint32_t>(s.palette.size()));  // colours used
    Put32(header, 0);           // colours important
    while (header.size() < static_cast<size_t>(s.headerSize)) header.push_back(0);
  }
  for (uint32_t m : s.masks) Put32(header, m);
  for (uint32_t c : s.palette) {
    header.push_back(c & 0xFF);
    header.push_back((c >> 8) & 0xFF);
    header.push_back((c >> 16) & 0xFF);
    if (s.headerSize != 12) header.push_back(0);
  }
  Bytes file = {'B', 'M'};
  Put32(file, static_cast<uint32_t>(14 + header.size() + s.bits.size()));
  Put32(file, 0);
  Put32(file, static_cast<uint32_t>(14 + header.size()));
  file.insert(file.end(), header.begin(), header.end());
  file.insert(file.end(), s.bits.begin(), s.bits.end());
  return file;
}

TBitmap Read(const Bytes& file) {
  TBitmap b;
  b.LoadFromBytes(file.data(), file.size());
  return b;
}

// Read, with a failure naming the case instead of an escaping exception.
TBitmap ReadCase(const Bytes& file, const std::string& name) {
  try {
    return Read(file);
  } catch (const std::exception& e) {
    ADD_FAILURE() << name << ": " << e.what();
    return TBitmap();
  }
}

// The expected picture of most cases: 3 x 2, top row red green blue, bottom row white black grey.
const std::vector<uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x808080};

// Channels narrower than 8 bits widen by repeating their bits, so full scale stays 255 and the
// 16-bit "grey" (binary 10000) becomes 0x84.
void ExpectPicture(const TBitmap& b, const std::string& name, uint32_t grey = kGrey) {
  ASSERT_EQ(b.Width(), 3) << name;
  ASSERT_EQ(b.Height(), 2) << name;
  const uint32_t expected[2][3] = {{kRed, kGreen, kBlue}, {kWhite, kBlack, grey}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.Pixel(x, y), expected[y][x]) << name << " at " << x << "," << y;
}

TEST(BmpReader, EveryVariantGivesTheSamePicture) {
  // Rows are stored bottom row first unless the height is negative; each padded to 4 bytes.
  const Bytes rows24 = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0, 0,  // bottom: white black grey
                        0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0};          // top: red green blue
  const Bytes rows24TopDown = {0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0,
                               0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0, 0};
  const Bytes rows8 = {4, 0, 5, 0, 1, 2, 3, 0};
  const Bytes rows4 = {0x40, 0x50, 0, 0, 0x12, 0x30, 0, 0};
  // 16 bits 5-5-5: red 0x7C00, green 0x03E0, blue 0x001F, white 0x7FFF, grey 0x4210.
  const Bytes rows16 = {0xFF, 0x7F, 0, 0, 0x10, 0x42, 0, 0, 0x00, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0};
  // 16 bits 5-6-5 with masks: red 0xF800, green 0x07E0, blue 0x001F, white 0xFFFF, grey 0x8410.
  const Bytes rows565 = {0xFF, 0xFF, 0, 0, 0x10, 0x84, 0, 0, 0x00, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0};
  Bytes rows32;
  for (uint32_t p : {kWhite, kBlack, kGrey, kRed, kGreen, kBlue}) Put32(rows32, p & 0xFFFFFF);
  Bytes rows32Swapped;  // masks with blue high and red low
  for (uint32_t p : {kWhite, kBlack, kGrey, kRed, kGreen, kBlue})
    Put32(rows32Swapped, ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF));
  // RLE8: bottom row as a run of white, black, grey (absolute), end of line, top row as runs.
  const Bytes rle8 = {0, 3, 4, 0, 5, 0, 0, 0, 1, 1, 1, 2, 1, 3, 0, 1};
  // RLE4: absolute run of three nibbles 4 0 5, end of line, then encoded runs.
  const Bytes rle4 = {0, 3, 0x40, 0x50, 0, 0, 1, 0x10, 1, 0x20, 1, 0x30, 0, 1};
  struct Case {
    const char* name;
    BmpSpec layout;
    uint32_t grey = kGrey;
  } cases[] = {
      {"24 bits", {40, 3, 2, 24, 0, {}, {}, rows24}},
      {"24 bits top-down", {40, 3, -2, 24, 0, {}, {}, rows24TopDown}},
      {"24 bits, core header", {12, 3, 2, 24, 0, {}, {}, rows24}},
      {"8 bits", {40, 3, 2, 8, 0, {}, kPalette, rows8}},
      {"8 bits, core header", {12, 3, 2, 8, 0, {}, std::vector<uint32_t>(kPalette.begin(), kPalette.end()), rows8}},
      {"4 bits", {40, 3, 2, 4, 0, {}, kPalette, rows4}},
      {"16 bits 5-5-5", {40, 3, 2, 16, 0, {}, {}, rows16}, 0xFF848484},
      {"16 bits 5-6-5 masks", {40, 3, 2, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, rows565}, 0xFF848284},
      {"32 bits", {40, 3, 2, 32, 0, {}, {}, rows32}},
      {"32 bits masks", {40, 3, 2, 32, 3, {0x0000FF, 0x00FF00, 0xFF0000}, {}, rows32Swapped}},
      {"32 bits masks in a v4 header", {108, 3, 2, 32, 3, {}, {}, rows32}},
      {"RLE8", {40, 3, 2, 8, 1, {}, kPalette, rle8}},
      {"RLE4", {40, 3, 2, 4, 2, {}, kPalette, rle4}},
  };
  for (Case& c : cases) {
    if (c.layout.headerSize == 108) {  // masks inside the header at offset 40
      Bytes file = Build(c.layout);
      const uint32_t masks[] = {0xFF0000, 0x00FF00, 0x0000FF};
      for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 4; ++k) file[14 + 40 + 4 * i + k] = (masks[i] >> (8 * k)) & 0xFF;
      ExpectPicture(ReadCase(file, c.name), c.name);
      continue;
    }
    if (c.layout.headerSize == 12 && c.layout.bitCount == 8) c.layout.palette.resize(256, 0);  // core: full table
    ExpectPicture(ReadCase(Build(c.layout), c.name), c.name, c.grey);
  }
}

TEST(BmpReader, OneBitPicturesAreMonochrome) {
  const TBitmap b = Read(Build({40, 9, 1, 1, 0, {}, {0x000000, 0xFFFFFF}, {0xAA, 0x80, 0, 0}}));
  EXPECT_TRUE(b.Monochrome());
  EXPECT_EQ(b.Pixel(0, 0), kWhite);
  EXPECT_EQ(b.Pixel(1, 0), kBlack);
  EXPECT_EQ(b.Pixel(8, 0), kWhite);
}

TEST(BmpReader, RleRunsAndDeltasLeavingTheBitmapAreClipped) {
  // A run of 200 pixels on a 3-pixel row, a delta far beyond the bitmap, an absolute run past
  // the end of the data.
  const Bytes rle = {200, 1, 0, 2, 250, 250, 0, 0, 1, 2, 0, 9, 1};
  const TBitmap b = Read(Build({40, 3, 2, 8, 1, {}, kPalette, rle}));
  EXPECT_EQ(b.Pixel(2, 1), kRed);   // bottom row (stored first) filled by the clipped run
  EXPECT_EQ(b.Pixel(0, 0), kBlack);  // never set: colour 0 of the palette
}

TEST(BmpReader, WhatIsNotABmpFileIsRefused) {
  const Bytes rows24(20, 0);
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"wrong magic", [] { Bytes f = Build({40, 3, 2, 24, 0, {}, {}, Bytes(20, 0)}); f[0] = 'X'; return f; }()},
      {"2 bits a pixel", Build({40, 3, 2, 2, 0, {}, {}, Bytes(8, 0)})},
      {"embedded JPEG", Build({40, 3, 2, 24, 4, {}, {}, Bytes(20, 0)})},
      {"RLE8 top-down", Build({40, 3, -2, 8, 1, {}, kPalette, {0, 1}})},
      {"RLE4 at 8 bits", Build({40, 3, 2, 8, 2, {}, kPalette, {0, 1}})},
      {"zero width", Build({40, 0, 2, 24, 0, {}, {}, rows24})},
      {"rows cut short", Build({40, 3, 2, 24, 0, {}, {}, Bytes(12, 0)})},
      {"header longer than the file", [] { Bytes f = Build({40, 3, 2, 24, 0, {}, {}, Bytes(20, 0)}); f[14] = 0xF0; return f; }()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorText<EInvalidGraphic>([&] { Read(c.file); }), "Bitmap image is not valid") << c.name;
  }
}

TEST(BmpReader, HugeDimensionsAreRefusedBeforeAllocating) {
  EXPECT_THROW(Read(Build({40, 100000, 100000, 24, 0, {}, {}, Bytes(16, 0)})), EExcessiveSizeError);
  EXPECT_THROW(Read(Build({40, 16384, 16384, 24, 0, {}, {}, Bytes(16, 0)})), EExcessiveSizeError);
  EXPECT_THROW(Read(Build({40, 65536, 1, 24, 0, {}, {}, Bytes(65536 * 3, 0)})), EExcessiveSizeError);
  // The limit is the pixel count and the formats' 65535 a side: a long rule reads.
  EXPECT_EQ(Read(Build({40, 65535, 1, 24, 0, {}, {}, Bytes(65535 * 3 + 3, 0)})).Width(), 65535);
}

TEST(BmpReader, SavedPicturesReadBackUnchanged) {
  TBitmap b(5, 3, kGrey);
  b.SetPixel(4, 2, kRed);
  const Bytes file = b.SaveToBmpBytes();
  EXPECT_EQ(Read(file), b);
}

}  // namespace
