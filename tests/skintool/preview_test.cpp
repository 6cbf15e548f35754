// preview: the demo disc rendered offscreen against a stored reference, the window's outline cut
// to transparency; and the PNG files it writes.
#include "../support/test_application.h"
#include "tools/skintool/skin_preview.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>

#include "images/png/png_image.h"
#include "platform/png_writer.h"
#include "temp_folder.h"
#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"

namespace {

const std::string kDemo = DISCMENU_SOURCE_DIR "/examples/demo-disc";
const std::string kReference = DISCMENU_TESTDATA_DIR "/skintool/demo-preview.png";

// The demo disc as the build makes it: its folder copied, init.str compiled from demo.skin.
void MakeDemoDisc(const TempFolder& disc) {
  std::filesystem::copy(kDemo + "/disc", disc.Path(), std::filesystem::copy_options::recursive);
  const std::vector<uint8_t> text = ReadNativeFile(kDemo + "/demo.skin");
  disc.Write("init.str", WriteSkinFile(ParseSkinDescription(std::string(text.begin(), text.end()), "demo.skin",
                                                            [](const std::string& path) {
                                                              return LoadSkinPicture(kDemo + "/" + path);
                                                            })));
}

int Alpha(uint32_t pixel) { return static_cast<int>(pixel >> 24); }

TEST(Preview, DemoDiscMatchesItsReference) {
  TApplication& application = TestApplication();
  TempFolder disc;
  MakeDemoDisc(disc);
  const TBitmap image = RenderStartMenu(disc.Path(), [&] { application.ProcessMessages(); });
  if (std::getenv("DISCMENU_UPDATE_REFERENCES")) SavePngFile(image, kReference);

  ASSERT_EQ(image.Width(), 468);
  ASSERT_EQ(image.Height(), 308);
  // The rounded corners lie outside the outline; the middle and the edges' centres inside.
  for (auto [x, y] : {std::pair{0, 0}, {467, 0}, {0, 307}, {467, 307}}) EXPECT_EQ(Alpha(image.Pixel(x, y)), 0) << x << "," << y;
  for (auto [x, y] : {std::pair{234, 154}, {0, 154}, {467, 154}, {234, 0}, {234, 307}})
    EXPECT_EQ(Alpha(image.Pixel(x, y)), 255) << x << "," << y;

  const std::vector<uint8_t> png = ReadNativeFile(kReference);
  TPNGImage reference;  // colour only; cut pixels are stored black
  reference.LoadFromBytes(png.data(), png.size());
  ASSERT_EQ(reference.Width(), image.Width());
  ASSERT_EQ(reference.Height(), image.Height());
  // The tests' own fonts at 96 pixels per inch render the same pixels everywhere: every pixel
  // counts, so one wrong letter or a lost 1-pixel line fails.
  int differing = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) differing += (image.Pixel(x, y) & 0xFFFFFF) != (reference.Pixel(x, y) & 0xFFFFFF);
  if (differing > 0) {
    const std::string failed = DISCMENU_BINARY_DIR "/demo-preview-FAILED.png";
    SavePngFile(image, failed);
    FAIL() << differing << " pixels differ from " << kReference << "; the rendering is in " << failed;
  }
}

TEST(Preview, FolderWithoutSkinFileRaisesTheLaunchersError) {
  TestApplication();
  TempFolder empty;
  try {
    RenderStartMenu(empty.Path());
    FAIL() << "rendered";
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file init.str");
  }
}

uint32_t BigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

TEST(PngWriter, WritesRgbaRowsWithAlphaKept) {
  TBitmap bitmap(2, 1);
  bitmap.SetPixel(0, 0, 0x80FF2010);  // half-transparent red-ish
  bitmap.SetPixel(1, 0, 0x00000000);  // cut out
  const std::vector<uint8_t> png = SaveToPngBytes(bitmap);
  ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
  EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8), (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  // IHDR: 2 x 1, 8 bits, colour type 6 (RGBA); its CRC covers type and data.
  const uint8_t* ihdr = png.data() + 8;
  EXPECT_EQ(BigEndian(ihdr), 13u);
  EXPECT_EQ(std::string(ihdr + 4, ihdr + 8), "IHDR");
  EXPECT_EQ(BigEndian(ihdr + 8), 2u);
  EXPECT_EQ(BigEndian(ihdr + 12), 1u);
  EXPECT_EQ(ihdr[16], 8);
  EXPECT_EQ(ihdr[17], 6);
  EXPECT_EQ(BigEndian(ihdr + 21), crc32(0, ihdr + 4, 17));
  // IDAT inflates to one row: filter 0, then R G B A per pixel.
  const uint8_t* idat = ihdr + 25;
  EXPECT_EQ(std::string(idat + 4, idat + 8), "IDAT");
  std::vector<uint8_t> row(64);
  uLongf rowSize = row.size();
  ASSERT_EQ(uncompress(row.data(), &rowSize, idat + 8, BigEndian(idat)), Z_OK);
  row.resize(rowSize);
  EXPECT_EQ(row, (std::vector<uint8_t>{0, 0xFF, 0x20, 0x10, 0x80, 0, 0, 0, 0}));
}

TEST(PngWriter, PngReaderGivesBackTheColours) {
  TBitmap bitmap(37, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 37; ++x) bitmap.SetPixel(x, y, 0xFF000000u | uint32_t(x * 7) << 16 | uint32_t(y * 50) << 8 | uint32_t(x ^ y));
  const std::vector<uint8_t> png = SaveToPngBytes(bitmap);
  TPNGImage decoded;
  decoded.LoadFromBytes(png.data(), png.size());
  EXPECT_TRUE(static_cast<const TBitmap&>(decoded) == bitmap);
}

}  // namespace
