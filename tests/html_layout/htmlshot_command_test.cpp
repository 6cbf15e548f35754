// htmlshot as an author runs it: a warning per missing resource (exit code unchanged), and a page
// shown as a pane of a disc's start menu shows it, at the pane's size.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "images/image_loading.h"
#include "launcher/skin_file.h"
#include "platform/bitmap.h"
#include "platform/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string kHtmlshot = DISCMENU_BINARY_DIR "/tools/htmlshot/htmlshot";

class HtmlshotCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-htmlshot-XXXXXX";
    FDir = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(FDir); }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(FDir + "/" + relative).parent_path());
    std::ofstream(FDir + "/" + relative, std::ios::binary) << bytes;
  }
  // Width and height from a PNG file's header.
  std::pair<int, int> PngSize(const std::string& relative) {
    std::ifstream in(FDir + "/" + relative, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    return {h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19], h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23]};
  }
  std::string FDir;
};

TEST_F(HtmlshotCommand, WarnsAboutEachMissingResource) {
  Write("img/logo.png", "");
  Write("page.htm", "<link rel=stylesheet href=\"style.css\">\n<img src=\"img/lgo.png\">\n<img src=\"img/logo.png\">"
                    "<a href=\"nowhere.htm\">a link is not drawn</a>");
  const TProgramRun run = RunProgram({kHtmlshot, FDir + "/page.htm", "-o", FDir + "/page.png"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_NE(run.Errors.find("line 1: style sheet style.css does not exist"), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("line 2: picture img/lgo.png does not exist; did you mean img/logo.png?"),
            std::string::npos)
      << run.Errors;
  EXPECT_EQ(run.Errors.find("picture img/logo.png"), std::string::npos) << run.Errors;
  EXPECT_EQ(run.Errors.find("nowhere"), std::string::npos) << run.Errors;
}

TEST_F(HtmlshotCommand, PaneShowsThePageAtThePanesSize) {
  TSkinFile skin;
  skin.Picture = TBitmap(200, 120, 0xFF3050A0).SaveToBmpBytes();
  skin.TransColor = 0x00FF00;
  TSkinControl pane;
  pane.RecordKind = rkPane;
  pane.Caption = "1-pages\\welcome.htm";
  pane.Left = 10, pane.Top = 20, pane.Width = 116, pane.Height = 70;
  skin.Controls = {pane};
  const std::vector<uint8_t> bytes = WriteSkinFile(skin);
  Write("disc/init.str", std::string(bytes.begin(), bytes.end()));
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  Write("disc/pages/welcome.htm", "<p>" + words);
  Write("disc/pages/other.htm", "<p>other");

  const TProgramRun start = RunProgram({kHtmlshot, "--pane", FDir + "/disc", "1", "-o", FDir + "/start.png"});
  ASSERT_EQ(start.ExitCode, 0) << start.Errors;
  EXPECT_EQ(PngSize("start.png"), std::make_pair(116, 70));
  const TProgramRun other =
      RunProgram({kHtmlshot, "--pane", FDir + "/disc", "1", "pages\\other.htm", "-o", FDir + "/other.png"});
  ASSERT_EQ(other.ExitCode, 0) << other.Errors;
  EXPECT_EQ(PngSize("other.png"), std::make_pair(116, 70));

  // Pixel for pixel the pane's part of the start menu as skintool preview draws it.
  const TProgramRun menu = RunProgram(
      {DISCMENU_BINARY_DIR "/tools/skintool/skintool", "preview", FDir + "/disc", "-o", FDir + "/menu.png"});
  ASSERT_EQ(menu.ExitCode, 0) << menu.Errors;
  Transparency transparency = Transparency::NotTransp;
  std::unique_ptr<TPictureMask> mask;
  const std::unique_ptr<TBitmap> shot = GetImageAndMaskFromFile(FDir + "/start.png", transparency, mask);
  const std::unique_ptr<TBitmap> window = GetImageAndMaskFromFile(FDir + "/menu.png", transparency, mask);
  ASSERT_TRUE(shot && window);
  int differing = 0;
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 116; ++x)
      differing += (shot->Pixel(x, y) & 0xFFFFFF) != (window->Pixel(10 + x, 20 + y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(RunProgram({kHtmlshot, "--pane", FDir + "/disc", "2", "-o", FDir + "/none.png"}).ExitCode, 1);
  EXPECT_EQ(RunProgram({kHtmlshot, "--pane", FDir + "/disc", "1", "pages\\none.htm"}).ExitCode, 1);
  EXPECT_EQ(RunProgram({kHtmlshot, "--pane", FDir + "/disc"}).ExitCode, 2);
}

}  // namespace
