// Choosing the reader by content and making masks: BMP (the platform's reader, RLE edges
// included), PNG with its palette transparency, JPEG through libjpeg.
#include <gtest/gtest.h>

#include <cstdio>

#include <jpeglib.h>

#include "image_test_helpers.h"
#include "images/image_loading.h"
#include "platform/streams.h"

namespace {

// On entry transparent tells the reader what the caller wants, such as a mask from the lower left
// corner; on return it tells what was found. The mask pointer is replaced in the same way, so
// callers declare both afresh for each picture.
std::unique_ptr<TBitmap> Load(const Bytes& file, Transparency& transparent, std::unique_ptr<TPictureMask>& mask) {
  TMemoryStream stream(file);
  return GetImageAndMaskFromStream(stream, transparent, mask);
}

// A BMP with an 8-bit RLE picture of width x height and a 4-entry palette
// (0: 10 10 10, 1: red, 2: green, 3: blue).
Bytes RleBmp(int width, int height, const Bytes& rle, int compression = 1, int bitCount = 8) {
  // Shifts write the low byte first, which BMP requires whatever the byte order of the machine.
  auto put32 = [](Bytes& b, uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i))); };
  auto put16 = [](Bytes& b, uint16_t v) { b.push_back(uint8_t(v)); b.push_back(uint8_t(v >> 8)); };
  Bytes b{'B', 'M'};
  // 14 bytes of file header, 40 of info header and 16 of palette put the bits at offset 70; a
  // 10-byte rle thus gives a file of 80 bytes.
  put32(b, 14 + 40 + 16 + uint32_t(rle.size()));  // file size
  put32(b, 0);                                    // reserved
  put32(b, 14 + 40 + 16);                         // offset of the bits
  put32(b, 40);                                   // info header size
  put32(b, uint32_t(width));
  // A positive height means rows are stored from the bottom up, so the first row in rle is the
  // lowest one shown.
  put32(b, uint32_t(height));
  put16(b, 1);          // planes
  put16(b, uint16_t(bitCount));
  put32(b, uint32_t(compression));
  put32(b, uint32_t(rle.size()));
  put32(b, 3780);
  put32(b, 3780);
  // This count keeps the palette at 16 bytes. With 0 here an 8-bit picture would imply 256
  // entries, and the offset written above would no longer match.
  put32(b, 4);          // colours used
  put32(b, 0);
  const uint8_t palette[16] = {10, 10, 10, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0};  // B G R x
  b.insert(b.end(), palette, palette + 16);
  b.insert(b.end(), rle.begin(), rle.end());
  return b;
}

// Makes a picture of a single colour; color points to as many bytes as there are components. The
// standard error manager ends the process on a libjpeg error, so there is no failure to return.
Bytes EncodeJpeg(int width, int height, int components, const uint8_t* color) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one with malloc and may replace it as the data grows.
  // The pointer and size are final only after jpeg_finish_compress.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // The defaults are derived from in_color_space, so that must be set first.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(width) * components);
  for (int x = 0; x < width; ++x) std::copy(color, color + components, row.begin() + x * components);
  // jpeg_write_scanlines advances next_scanline, which ends the loop; the same row serves for each
  // line.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  // jpeg_destroy_compress leaves the output buffer to the caller, so it is freed here once copied.
  std::free(buffer);
  return out;
}

// JPEG is lossy, so each colour channel may differ by up to 3: for 200, 203 passes and 204 does
// not. Alpha must be exactly 255.
bool Near(uint32_t pixel, uint32_t expected) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(int((pixel >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 3) return false;
  }
  return (pixel >> 24) == 0xFF;
}

TEST(KindOfImage, FirstBytesDecide) {
  const struct {
    Bytes start;
    ImageType kind;
  } cases[] = {
      {{'G', 'I', 'F', '8', '9', 'a'}, ImageType::Gif89}, {{'G', 'I', 'F', '8', '7', 'a'}, ImageType::Gif},
      {{'B', 'M', 0}, ImageType::Bmp}, {{0x89, 'P', 'N', 'G'}, ImageType::Png}, {{0xFF, 0xD8, 0xFF}, ImageType::Jpg},
      {{'G', 'I', 'F'}, ImageType::NoImage}, {{'<', 'h', 't'}, ImageType::NoImage}, {{}, ImageType::NoImage},
  };
  for (const auto& c : cases) EXPECT_EQ(KindOfImage(c.start.data(), c.start.size()), c.kind) << c.start.size();
}

// An indexed 4 x 1 PNG showing palette entries 5, 3, 7, 1. Entry 5 is fully transparent,
// entry 3 half, entry 7 has entry 5's colour but is opaque.
Bytes IndexedWithTransparency(int gamma) {
  PngLayout layout;
  layout.width = 4;
  layout.height = 1;
  layout.colorType = 3;
  layout.depth = 8;
  // Entry i is (30 * i, 100, 200), so entry 5 is (150, 100, 200).
  for (int i = 0; i < 8; ++i) layout.palette.insert(layout.palette.end(), {uint8_t(i * 30), 100, 200});
  layout.palette[7 * 3] = 150;  // entry 7 = entry 5's colour
  // Six alphas for eight entries: entries 6 and 7 have none and count as opaque.
  layout.trns = {255, 255, 255, 128, 255, 0};
  layout.gamma = gamma;
  layout.samples = {5, 3, 7, 1};
  return WritePngWithLibpng(layout);
}

TEST(ImageAndMask, IndexedPngMasksItsTransparentEntryOnly) {
  // Runs without and with a gAMA chunk, since gamma changes the colours but must not change which
  // pixels are masked.
  for (int gamma : {0, 70000}) {
    Transparency transparent = Transparency::NotTransp;
    std::unique_ptr<TPictureMask> mask;
    auto image = Load(IndexedWithTransparency(gamma), transparent, mask);
    ASSERT_TRUE(image && mask) << gamma;
    EXPECT_EQ(transparent, Transparency::TPng);
    // The pixels use entries 5, 3, 7 and 1. Half-transparent entry 3 stays unmasked, and so does
    // entry 7, which a mask made by comparing colours would wrongly include.
    const bool expectedMask[4] = {true, false, false, false};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(mask->Transparent(x, 0), expectedMask[x]) << gamma << " at " << x;
    EXPECT_EQ(image->Pixel(0, 0), 0xFF000000u) << "transparent pixels are black";
    // 200 through a gamma of 0.7: 255 * (200 / 255)^(1 / 1.54).
    EXPECT_EQ(image->Pixel(2, 0) & 0xFF, gamma ? 218u : 200u) << "the opaque entry of that colour shows";
  }
}

TEST(ImageAndMask, PngWithoutAFullyTransparentEntryIsOpaque) {
  // Colour type 6 has an alpha per pixel, here random; it yields no mask.
  PngLayout rgba;
  rgba.width = rgba.height = 2;
  rgba.colorType = 6;
  rgba.samples = RandomSamples(rgba, 3);
  Bytes trnsPastPalette = RawPng()
                              .Ihdr(2, 1, 8, 3)
                              .Chunk("PLTE", {1, 2, 3, 4, 5, 6})
                              .Chunk("tRNS", {255, 255, 0})  // the 0 is beyond the palette
                              .Idat({0, 0, 1})
                              .bytes;
  for (const Bytes& file : {WritePngWithLibpng(rgba), trnsPastPalette}) {
    Transparency transparent = Transparency::NotTransp;
    std::unique_ptr<TPictureMask> mask;
    EXPECT_TRUE(Load(file, transparent, mask));
    EXPECT_EQ(transparent, Transparency::NotTransp);
    EXPECT_FALSE(mask);
  }
}

TEST(ImageAndMask, LowerLeftCornerMaskWhenAsked) {
  // 4 x 2 RLE picture: bottom row red red green green, top row blue and palette entry 0.
  const Bytes file = RleBmp(4, 2, {2, 1, 2, 2, 0, 0, 1, 3, 0, 1});
  // The corner pixel is (0, 1), red, so both reds of the bottom row become transparent and the
  // greens do not.
  Transparency transparent = Transparency::LLCorner;
  std::unique_ptr<TPictureMask> mask;
  auto image = Load(file, transparent, mask);
  ASSERT_TRUE(image && mask);
  EXPECT_EQ(transparent, Transparency::LLCorner);
  EXPECT_TRUE(mask->Transparent(0, 1));
  EXPECT_TRUE(mask->Transparent(1, 1));
  EXPECT_FALSE(mask->Transparent(2, 1));
  EXPECT_EQ(image->Pixel(0, 1), 0xFFFF0000u) << "the picture keeps its colours";
}

TEST(ImageAndMask, BmpRleRunsAndDeltasLeavingTheBitmapAreClipped) {
  // In rle a pair is a count and an index; after a 0 come 0 for end of row, 1 for end of picture,
  // 2 for a move, or a larger count of literal indices. Ten reds in a row of four fill that row
  // and must not wrap into the next. Pixels never written show entry 0, 0A0A0A.
  const struct {
    const char* name;
    Bytes rle;
    int compression, bitCount;
    uint32_t bottom[4], top[4];
  } cases[] = {
      {"run past the row", {10, 1, 0, 0, 2, 2, 0, 1}, 1, 8,
       {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000}, {0xFF00FF00, 0xFF00FF00, 0xFF0A0A0A, 0xFF0A0A0A}},
      {"delta past the right and bottom", {1, 2, 0, 2, 200, 0, 3, 1, 0, 2, 0, 200, 4, 3, 0, 1}, 1, 8,
       {0xFF00FF00, 0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A}, {0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A}},
      {"absolute run past the row", {0, 6, 1, 2, 3, 1, 2, 3, 0, 1}, 1, 8,
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000}, {0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A}},
      {"four-bit run past the row", {9, 0x12, 0, 1}, 2, 4,
       {0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0xFF00FF00}, {0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A}},
      {"data ends inside a command", {2, 3, 0, 2, 1}, 1, 8,
       {0xFF0000FF, 0xFF0000FF, 0xFF0A0A0A, 0xFF0A0A0A}, {0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A, 0xFF0A0A0A}},
  };
  for (const auto& c : cases) {
    Transparency transparent = Transparency::NotTransp;
    std::unique_ptr<TPictureMask> mask;
    auto image = Load(RleBmp(4, 2, c.rle, c.compression, c.bitCount), transparent, mask);
    ASSERT_TRUE(image) << c.name;
    for (int x = 0; x < 4; ++x) {
      // Pixel counts rows from the top, so y = 1 is the bottom row.
      EXPECT_EQ(image->Pixel(x, 1), c.bottom[x]) << c.name << " bottom " << x;
      EXPECT_EQ(image->Pixel(x, 0), c.top[x]) << c.name << " top " << x;
    }
  }
}

TEST(ImageAndMask, JpegDecodesToTwentyFourBits) {
  const uint8_t red[3] = {200, 30, 40}, grey[1] = {90};
  const struct {
    const char* name;
    Bytes file;
    uint32_t expected;
  } cases[] = {
      {"colour", EncodeJpeg(24, 16, 3, red), 0xFFC81E28u},
      {"greyscale", EncodeJpeg(9, 7, 1, grey), 0xFF5A5A5Au},
  };
  for (const auto& c : cases) {
    // Starts by asking for a corner mask, so the opaque answer below has to come from the reader.
    Transparency transparent = Transparency::LLCorner;
    std::unique_ptr<TPictureMask> mask;
    auto image = Load(c.file, transparent, mask);
    ASSERT_TRUE(image) << c.name;
    EXPECT_FALSE(image->Monochrome());
    EXPECT_TRUE(Near(image->Pixel(0, 0), c.expected)) << c.name << std::hex << image->Pixel(0, 0);
    // The far corner of the 9 x 7 picture lies in a partly filled 8 x 8 block, so this also checks
    // sizes that are no multiple of 8.
    EXPECT_TRUE(Near(image->Pixel(image->Width() - 1, image->Height() - 1), c.expected)) << c.name;
    EXPECT_EQ(transparent, Transparency::NotTransp) << "JPEG answers opaque";
    EXPECT_FALSE(mask);
  }
}

TEST(ImageAndMask, FailuresGiveNothing) {
  const uint8_t red[3] = {200, 30, 40};
  Bytes brokenJpeg = EncodeJpeg(8, 8, 3, red);
  // Thirty bytes end within the tables, before the frame header that holds the size.
  brokenJpeg.resize(30);
  Bytes gif{'G', 'I', 'F', '8', '9', 'a'};
  gif.resize(40, 0);
  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"19 bytes", Bytes(19, 'B')},
      {"unknown kind", Bytes(40, 'x')},
      {"a GIF (decoded elsewhere)", gif},
      {"broken PNG", RawPng().Ihdr(4, 2, 8, 0).Chunk("IDAT", {1, 2, 3, 4, 5}).bytes},
      {"broken BMP", Bytes{'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"JPEG cut inside its header", brokenJpeg},
      {"huge BMP", RleBmp(20000, 20000, {0, 1})},
  };
  for (const auto& c : cases) {
    Transparency transparent = Transparency::LLCorner;
    // Starts with a mask in place, so a failure must clear it and not merely leave it alone.
    std::unique_ptr<TPictureMask> mask = std::make_unique<TPictureMask>(1, 1, true);
    EXPECT_EQ(Load(c.file, transparent, mask), nullptr) << c.name;
    EXPECT_FALSE(mask) << c.name;
  }
  Transparency transparent = Transparency::NotTransp;
  std::unique_ptr<TPictureMask> mask;
  EXPECT_EQ(GetImageAndMaskFromFile("/nonexistent/picture.png", transparent, mask), nullptr);
}

}  // namespace
