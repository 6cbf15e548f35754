// Pictures and style sheets of a page found where the page says: under its BASE, beside the style
// sheet that names them, through @import; and pictures with an alpha channel blended.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "picture_helpers.h"
#include "platform/bitmap.h"
#include "platform/png_writer.h"

namespace {

constexpr TColor kWhitePixel = 0xFFFFFF;

class PageAddresses : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-addresses-XXXXXX";
    FFolder = mkdtemp(pattern);
    std::filesystem::create_directories(FFolder + "/sub");
    std::filesystem::create_directories(FFolder + "/css");
    // Red at alpha 0x80: half transparent.
    const std::vector<uint8_t> png = SaveToPngBytes(TBitmap(10, 10, 0x80FF0000u));
    for (const char* name : {"sub/half.png", "css/half.png"})
      std::ofstream(FFolder + "/" + name, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  }
  void TearDown() override { std::filesystem::remove_all(FFolder); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(FFolder + "/" + name, std::ios::binary) << text;
  }
  // The top 60 pixels of the page, 100 wide.
  TBitmap Paint(const std::string& html) {
    TRenderOptions options;
    options.Width = 100;
    options.Height = 60;
    TPageRender render(options);
    render.Load(html, FFolder);
    render.Layout();
    return render.Paint();
  }
  std::string FFolder;
};

// Red at alpha 0x80 over green: each channel half and half.
bool IsBlendedRedOverGreen(TColor c) {
  const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
  return std::abs(r - 128) <= 2 && std::abs(g - 127) <= 2 && b == 0;
}

TEST_F(PageAddresses, PicturesWithAnAlphaChannelAreBlendedWithThePage) {
  const TBitmap b = Paint("<body bgcolor=#00ff00 style=\"margin:0\"><img src=sub/half.png>");
  EXPECT_TRUE(IsBlendedRedOverGreen(b.PixelColor(5, 5))) << std::hex << b.PixelColor(5, 5);
}

TEST_F(PageAddresses, PicturesResolveUnderTheBase) {
  TPageRender render = RenderPictures("<head><base href=\"sub/index.htm\"></head><img src=half.png>", FFolder, 100);
  const std::vector<TImageObj*> images = ImagesOf(render.Document());
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->Shown(), TImageObj::TShown::Picture);
}

TEST_F(PageAddresses, StyleSheetsResolveUnderTheBaseAndTheirPicturesBesideThem) {
  Write("css/look.css", "body { background: #00ff00 url(half.png) no-repeat }");
  const TBitmap b = Paint("<head><base href=\"./\"><link rel=stylesheet href=\"css/look.css\"></head><body style=\"margin:0\">");
  EXPECT_TRUE(IsBlendedRedOverGreen(b.PixelColor(5, 5))) << std::hex << b.PixelColor(5, 5);
}

TEST_F(PageAddresses, ImportedSheetsApplyBeforeTheRulesAfterThem) {
  Write("css/colours.css", "@import \"more.css\"; div { background-color: #0000ff }");
  Write("css/more.css", "div { background-color: #ff0000; height: 20px } p { background-color: #00ff00; height: 20px; margin: 0 }");
  const TBitmap b = Paint("<link rel=stylesheet href=\"css/colours.css\"><body style=\"margin:0\"><div></div><p></p>");
  EXPECT_EQ(b.PixelColor(5, 5), TColor{0xFF0000});  // blue: the importing sheet's rule came later
  EXPECT_EQ(b.PixelColor(5, 30), TColor{0x00FF00});
}

TEST(PreformattedPictures, APictureTallerThanTheLineIsDrawnWhole) {
  TRenderOptions options;
  options.Width = 200;
  TPageRender render(options);
  render.Load("<body bgcolor=white><pre>x <img src=map.gif width=60 height=60> y</pre>", PicturesFolder());
  render.Layout();
  const TBitmap b = render.Paint();
  // The picture's top rows lie far above the text: they are drawn too.
  int drawn = 0;
  for (int x = 10; x < 120; ++x) drawn += b.PixelColor(x, 8) != kWhitePixel;
  EXPECT_GT(drawn, 40);
}

}  // namespace
