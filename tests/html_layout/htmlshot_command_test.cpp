// htmlshot as an author runs it: a warning per resource the load could not have (exit code
// unchanged), judged by the root the load used; a frame set dumped frame by frame; and a page
// shown as a pane of a disc's start menu shows it, at the pane's size, written where the caller is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "images/image_loading.h"
#include "launcher/skin_file.h"
#include "platform/bitmap.h"
#include "platform/run_program.h"
#include "tools/skintool/current_directory.h"

namespace {

namespace fs = std::filesystem;

// Runs the built htmlshot as a separate process on files each test writes to a temporary folder,
// then checks the exit code, the output, the warnings and the PNG. The pane tests also build a
// skin file with a single pane and store it as init.str in a disc folder, which is what --pane is
// pointed at. Exit code 0 covers pages with missing resources, 1 a request with nothing to show,
// and 2 a command without its pane number.
const std::string kHtmlshot = DISCMENU_BINARY_DIR "/tools/htmlshot/htmlshot";

// Googletest builds a new fixture for each test, so files written by one test are not seen by
// another. The helpers take paths relative to FDir, which is absolute, and so work whatever the
// current directory is.
class HtmlshotCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-htmlshot-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern must be a writable array; FDir copies the
    // result before the array goes out of scope.
    FDir = mkdtemp(pattern);
  }
  void TearDown() override { fs::remove_all(FDir); }
  void Write(const std::string& relative, const std::string& bytes) {
    // The stream does not create folders, so the parents must exist before it opens the file.
    fs::create_directories(fs::path(FDir + "/" + relative).parent_path());
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // a program is started on it.
    std::ofstream(FDir + "/" + relative, std::ios::binary) << bytes;
  }
  // Width and height from a PNG file's header.
  std::pair<int, int> PngSize(const std::string& relative) {
    std::ifstream in(FDir + "/" + relative, std::ios::binary);
    // Zeroed so that a missing or empty file gives 0 by 0 and fails the comparison instead of
    // reading stray memory.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // Width is at bytes 16 to 19 and height at 20 to 23, after the signature and the first chunk's
    // length and type, highest byte first: 00 00 00 74 is 116.
    return {h[16] << 24 | h[17] << 16 | h[18] << 8 | h[19], h[20] << 24 | h[21] << 16 | h[22] << 8 | h[23]};
  }
  std::string FDir;
};

TEST_F(HtmlshotCommand, WarnsAboutEachMissingResource) {
  const std::vector<uint8_t> logo = TBitmap(4, 4, 0xFF102030).SaveToBmpBytes();
  Write("img/logo.png", std::string(logo.begin(), logo.end()));
  Write("page.htm", "<link rel=stylesheet href=\"style.css\">\n<img src=\"img/lgo.png\">\n<img src=\"img/logo.png\">"
                    "<a href=\"nowhere.htm\">a link is not drawn</a>");
  const TProgramRun run = RunProgram({kHtmlshot, FDir + "/page.htm", "-o", FDir + "/page.png"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_NE(run.Errors.find("line 1: style sheet style.css does not exist"), std::string::npos) << run.Errors;
  EXPECT_NE(run.Errors.find("line 2: picture img/lgo.png does not exist; did you mean img/logo.png?"),
            std::string::npos)
      << run.Errors;
  // The search includes the word "picture" because the path alone also appears in the suggestion
  // made for lgo.png.
  EXPECT_EQ(run.Errors.find("picture img/logo.png"), std::string::npos) << run.Errors;
  EXPECT_EQ(run.Errors.find("nowhere"), std::string::npos) << run.Errors;
}

// What the load read is not warned about, whatever root it read it under; what it could not have
// is, with the reason of that root.
TEST_F(HtmlshotCommand, WarningsJudgeByTheRootTheLoadUses) {
  const std::vector<uint8_t> picture = TBitmap(4, 4, 0xFF102030).SaveToBmpBytes();
  Write("disc/style.css", "p { color: red }");
  Write("disc/pics/a.bmp", std::string(picture.begin(), picture.end()));
  Write("disc/pages/page.htm", "<link rel=stylesheet href=\"../style.css\">\n<img src=\"../pics/a.bmp\">\n"
                               "<img src=\"../pics/b.bmp\">\n<img src=\"loop.bmp\">");
  // The target is resolved from the link's own folder, so the link points to itself.
  fs::create_symlink("loop.bmp", FDir + "/disc/pages/loop.bmp");
  const struct {
    const char* Name;
    std::vector<std::string> Root;
    std::vector<std::string> Warned, NotWarned;
  } rows[] = {
      {"under --root the disc", {"--root", FDir + "/disc"},
       {"line 3: picture ../pics/b.bmp does not exist; did you mean ../pics/a.bmp?",
        "line 4: picture loop.bmp is a symbolic link that leads round in a loop"},
       {"style.css", "picture ../pics/a.bmp", "did you mean loop.bmp"}},
      {"under the page's folder", {},
       {"line 1: style sheet ../style.css lies outside the disc folder", "line 2: picture ../pics/a.bmp lies outside",
        "line 4: picture loop.bmp is a symbolic link that leads round in a loop"},
       {"did you mean loop.bmp"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> command = {kHtmlshot, FDir + "/disc/pages/page.htm", "-o", FDir + "/page.png"};
    command.insert(command.end(), row.Root.begin(), row.Root.end());
    const TProgramRun run = RunProgram(command);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    for (const std::string& warned : row.Warned) EXPECT_NE(run.Errors.find(warned), std::string::npos) << run.Errors;
    for (const std::string& quiet : row.NotWarned) EXPECT_EQ(run.Errors.find(quiet), std::string::npos) << run.Errors;
  }
}

// --dump of a frame set: each frame's page under a line naming it, as the picture draws them; a
// frame set with nothing to show says so and fails.
TEST_F(HtmlshotCommand, FrameSetDumpNamesEachFrame) {
  Write("set.htm", "<frameset cols=\"50%,50%\"><frame name=left src=\"a.htm\"><frame src=\"gone.htm\"></frameset>");
  Write("a.htm", "<p>Left");
  const TProgramRun run = RunProgram({kHtmlshot, FDir + "/set.htm", "--dump"});
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  // The searched text runs over the line break, so the frame's body must follow its heading
  // directly. A frame that cannot be shown still gets a heading and a body.
  const size_t left = run.Output.find("frame 1 \"left\": a.htm\nbody at ");
  const size_t gone = run.Output.find("frame 2: cannot show gone.htm\nbody at ");
  ASSERT_NE(left, std::string::npos) << run.Output;
  // Searching from the heading proves that the text comes after it; the capital letter tells the
  // page's text from the frame's name.
  EXPECT_NE(run.Output.find("\"Left\"", left), std::string::npos) << run.Output;
  EXPECT_NE(gone, std::string::npos) << run.Output;
  EXPECT_NE(run.Errors.find("set.htm: line 1: frame gone.htm does not exist"), std::string::npos) << run.Errors;

  Write("empty.htm", "<frameset cols=\"100%\"></frameset>");
  const TProgramRun empty = RunProgram({kHtmlshot, FDir + "/empty.htm", "--dump"});
  // With no frame at all the dump fails and leaves the output empty, whereas one missing frame
  // among others only causes a warning.
  EXPECT_EQ(empty.ExitCode, 1);
  EXPECT_EQ(empty.Output, "");
  EXPECT_NE(empty.Errors.find("empty.htm: the frame set holds no frame to show"), std::string::npos) << empty.Errors;
}

// --pane writes its picture relative to the folder it was started in, never into the disc.
TEST_F(HtmlshotCommand, PanePictureLandsWhereTheCallerIs) {
  TSkinFile skin;
  skin.Picture = TBitmap(60, 40, 0xFF3050A0).SaveToBmpBytes();
  skin.TransColor = 0x00FF00;
  TSkinControl pane;
  pane.RecordKind = rkPane;
  // The page's file name follows the "1-" prefix and is looked up in the disc folder.
  pane.Caption = "1-start.htm";
  pane.Left = 4, pane.Top = 4, pane.Width = 40, pane.Height = 30;
  skin.Controls = {pane};
  const std::vector<uint8_t> bytes = WriteSkinFile(skin);
  Write("disc/init.str", std::string(bytes.begin(), bytes.end()));
  Write("disc/start.htm", "<p>start");
  fs::create_directories(FDir + "/caller/sub");
  const struct {
    const char* Name;
    std::vector<std::string> Output;
    std::string Written;  // from FDir
  } rows[] = {
      {"default name", {}, "caller/pane-1.png"},
      {"a name", {"-o", "pane.png"}, "caller/pane.png"},
      {"a subfolder", {"-o", "sub/x.png"}, "caller/sub/x.png"},
      {"up from the caller", {"-o", "../up.png"}, "up.png"},
  };
  // The relative disc path and -o names below are resolved from this folder, which the started
  // program inherits. For example, ../up.png lands directly in FDir.
  const TCurrentDirectory inCaller(FDir + "/caller");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::vector<std::string> command = {kHtmlshot, "--pane", "../disc", "1"};
    command.insert(command.end(), row.Output.begin(), row.Output.end());
    const TProgramRun run = RunProgram(command);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    // The size is the pane's 40 by 30, not the 60 by 40 of the skin's picture.
    EXPECT_EQ(PngSize(row.Written), std::make_pair(40, 30));
  }
  std::vector<std::string> discFiles;
  for (const auto& entry : fs::recursive_directory_iterator(FDir + "/disc"))
    discFiles.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before they are compared.
  std::sort(discFiles.begin(), discFiles.end());
  EXPECT_EQ(discFiles, (std::vector<std::string>{"init.str", "start.htm"}));
}

TEST_F(HtmlshotCommand, PaneShowsThePageAtThePanesSize) {
  TSkinFile skin;
  skin.Picture = TBitmap(200, 120, 0xFF3050A0).SaveToBmpBytes();
  skin.TransColor = 0x00FF00;
  TSkinControl pane;
  pane.RecordKind = rkPane;
  // The caption separates folders with a backslash, while the page is stored under
  // pages/welcome.htm, so htmlshot has to translate the path.
  pane.Caption = "1-pages\\welcome.htm";
  pane.Left = 10, pane.Top = 20, pane.Width = 116, pane.Height = 70;
  skin.Controls = {pane};
  const std::vector<uint8_t> bytes = WriteSkinFile(skin);
  Write("disc/init.str", std::string(bytes.begin(), bytes.end()));
  std::string words;
  // The long text makes sure that the picture's size comes from the pane and not from the content.
  for (int i = 0; i < 60; ++i) words += "word" + std::to_string(i) + " ";
  Write("disc/pages/welcome.htm", "<p>" + words);
  Write("disc/pages/other.htm", "<p>other");

  const TProgramRun start = RunProgram({kHtmlshot, "--pane", FDir + "/disc", "1", "-o", FDir + "/start.png"});
  ASSERT_EQ(start.ExitCode, 0) << start.Errors;
  EXPECT_EQ(PngSize("start.png"), std::make_pair(116, 70));
  // A page named after the pane number replaces the one in the caption, and the picture keeps the
  // pane's size.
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
  // Both pointers are dereferenced below, so the test has to stop here if either picture failed to
  // load.
  ASSERT_TRUE(shot && window);
  int differing = 0;
  // Pixel (x, y) of the shot belongs at (10 + x, 20 + y) in the menu, the pane's Left and Top; the
  // last one, (115, 69), meets (125, 89). The mask leaves the top byte out of the comparison.
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 116; ++x)
      differing += (shot->Pixel(x, y) & 0xFFFFFF) != (window->Pixel(10 + x, 20 + y) & 0xFFFFFF);
  EXPECT_EQ(differing, 0);
  // The skin has one pane, so asking for a second fails with 1, as does naming a page the disc
  // does not have.
  EXPECT_EQ(RunProgram({kHtmlshot, "--pane", FDir + "/disc", "2", "-o", FDir + "/none.png"}).ExitCode, 1);
  EXPECT_EQ(RunProgram({kHtmlshot, "--pane", FDir + "/disc", "1", "pages\\none.htm"}).ExitCode, 1);
  EXPECT_EQ(RunProgram({kHtmlshot, "--pane", FDir + "/disc"}).ExitCode, 2);
}

}  // namespace
