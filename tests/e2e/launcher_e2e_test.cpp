// The real program in a real X server: clicks, keys, the window's shape and dragging, and the
// start-up failure path, with a recording desktop opener first on PATH.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "../support/recording_opener.h"
#include "launcher/skin_file.h"
#include "platform/bitmap.h"
#include "wayland_session.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kWidth = 200, kHeight = 120;
constexpr uint32_t kKey = 0xFF00FF00;  // transparent: green

// The picture: opaque over its top-left 170 x 100 pixels except a 30-pixel notch at the corner.
TBitmap Picture() {
  TBitmap b(kWidth, kHeight, kKey);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 170; ++x) b.SetPixel(x, y, x < 30 && y < 30 ? kKey : 0xFF3050A0);
  return b;
}

class LauncherE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-e2e-XXXXXX";
    FRoot = mkdtemp(pattern);
    // A folder name outside Windows-1251: native paths stay UTF-8 from start to the opener.
    FDisc = FRoot + "/Pr\xC3\xA4sentation/disc";
    fs::create_directories(FRoot + "/bin");
    fs::create_directories(FDisc + "/docs");
    std::ofstream(FDisc + "/docs/readme.txt") << "hello";
    InstallRecordingOpener(FRoot + "/bin", FRoot + "/opened.log");
  }
  void TearDown() override {
    if (FProgram > 0) {
      kill(FProgram, SIGKILL);
      waitpid(FProgram, nullptr, 0);
    }
    fs::remove_all(FRoot);
  }

  enum class WithPane { No, Yes };
  void WriteSkin(const std::string& buttonPath = "!docs\\readme.txt", WithPane withPane = WithPane::No,
                 const std::string& paneText = "1-page.htm") {
    TSkinFile skin;
    skin.Picture = Picture().SaveToBmpBytes();
    skin.TransColor = 0x00FF00;
    TSkinControl label;
    label.RecordKind = rkLabel;
    label.Caption = "Drag me";
    label.Transparent = 1;
    label.Font = TSkinFont{10, 0xFFFFFF, 0, "Arial"};
    label.Left = 40, label.Top = 10, label.Width = 80, label.Height = 16;
    TSkinControl button;
    button.RecordKind = rkButton;
    button.Caption = "Read";
    button.Left = 40, button.Top = 60, button.Width = 70, button.Height = 30;
    skin.Controls = {label, button};
    if (withPane == WithPane::Yes) {
      // Pane 1 over the right part of the picture, showing page.htm.
      TSkinControl pane;
      pane.RecordKind = rkPane;
      pane.Caption = paneText;
      pane.Left = 115, pane.Top = 35, pane.Width = 50, pane.Height = 60;
      skin.Controls.push_back(pane);
    }
    TLaunchAction open;
    open.ControlIndex = 1;
    open.PaneIndex = 0;
    open.SetPathText(buttonPath);
    skin.Actions = {open};
    WriteSkinInto(FDisc, skin);
  }

  void StartProgram() {
    FProgram = FX.Start({std::string(DISCMENU_BINARY_DIR) + "/src/launcher/discmenu"}, FDisc,
                        {"PATH=" + FRoot + "/bin:" + getenv("PATH")});
  }

  std::vector<std::string> Opened(size_t count) { return ReadOpenLog(FRoot + "/opened.log", count); }

  std::optional<int> Exit(std::chrono::milliseconds timeout) {
    auto code = XSession::WaitForExit(FProgram, timeout);
    if (code) FProgram = -1;
    return code;
  }

  XSession FX;
  std::string FRoot, FDisc;
  pid_t FProgram = -1;
};

TEST_F(LauncherE2E, ButtonEnterAndEscape) {
  WriteSkin();
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window) << "no window of the picture's size";
  const auto [x, y] = FX.Position(*window);
  EXPECT_EQ(x, (1024 - kWidth) / 2);  // centred on the screen
  EXPECT_EQ(y, (768 - kHeight) / 2);

  const std::string expected = FDisc + "/docs|" + FDisc + "/docs/readme.txt";
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 75), std::to_string(y + 75), "click", "1"});
  EXPECT_EQ(Opened(1), std::vector<std::string>{expected});

  FX.Xdotool({"windowfocus", "--sync", std::to_string(*window)});
  FX.Xdotool({"key", "Return"});
  EXPECT_EQ(Opened(2), (std::vector<std::string>{expected, expected}));

  FX.Xdotool({"key", "Escape"});
  EXPECT_EQ(Exit(10s), std::optional<int>(0));
}

// A link in a pane goes to the opener as written, resolved in the disc's folder; the pane keeps
// its page, and having been clicked it leaves Enter and Esc to the window.
TEST_F(LauncherE2E, LinkInAPaneGoesToTheOpener) {
  std::ofstream(FDisc + "/page.htm")
      << "<body bgcolor=\"#ffffff\" style=\"margin:0\"><a href=\"docs/readme.txt\"><font size=7>MMM</font></a>";
  WriteSkin("!docs\\readme.txt", WithPane::Yes);
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  const auto [x, y] = FX.Position(*window);
  // Links are opened from the disc's folder; the button's action from its document's folder.
  const std::string link = FDisc + "|" + FDisc + "/docs/readme.txt";
  const std::string button = FDisc + "/docs|" + FDisc + "/docs/readme.txt";
  // Inside the link's large letters near the pane's top left corner.
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 115 + 12), std::to_string(y + 35 + 20), "click", "1"});
  EXPECT_EQ(Opened(1), std::vector<std::string>{link});
  // Below the link: nothing.
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 115 + 25), std::to_string(y + 35 + 57), "click", "1"});
  FX.Xdotool({"key", "Return"});
  EXPECT_EQ(Opened(2), (std::vector<std::string>{link, button})) << "Enter starts the button's action";
  FX.Xdotool({"key", "Escape"});
  EXPECT_EQ(Exit(10s), std::optional<int>(0));
}

// A button whose target is a web address hands it to the opener as written; a link in a page of
// a subfolder to a page beside it reaches the opener as that page, not as a file at the root.
TEST_F(LauncherE2E, ButtonAddressAndSiblingLinkFromASubfolder) {
  fs::create_directories(FDisc + "/pages");
  std::ofstream(FDisc + "/pages/welcome.htm")
      << "<body bgcolor=\"#ffffff\" style=\"margin:0\"><a href=\"styled.htm\"><font size=7>MMM</font></a>";
  std::ofstream(FDisc + "/pages/styled.htm") << "<p>styled";
  WriteSkin("https://example.org/", WithPane::Yes, "1-pages\\welcome.htm");
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  const auto [x, y] = FX.Position(*window);
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 75), std::to_string(y + 75), "click", "1"});
  EXPECT_EQ(Opened(1), std::vector<std::string>{FDisc + "|https://example.org/"});
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 115 + 12), std::to_string(y + 35 + 20), "click", "1"});
  EXPECT_EQ(Opened(2), (std::vector<std::string>{FDisc + "|https://example.org/",
                                                 FDisc + "/pages|" + FDisc + "/pages/styled.htm"}));
  FX.Xdotool({"key", "Escape"});
  EXPECT_EQ(Exit(10s), std::optional<int>(0));
}

// A click on an image-map area in a pane reaches the opener as a link click does.
TEST_F(LauncherE2E, ImageMapAreaInAPaneGoesToTheOpener) {
  const std::vector<uint8_t> picture = TBitmap(40, 40, 0xFF806040).SaveToBmpBytes();
  std::ofstream(FDisc + "/map.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(picture.data()), static_cast<std::streamsize>(picture.size()));
  std::ofstream(FDisc + "/page.htm")
      << "<body bgcolor=\"#ffffff\" style=\"margin:0\"><img src=\"map.bmp\" usemap=\"#m\" border=0>"
         "<map name=m><area shape=rect coords=\"0,0,19,39\" href=\"docs/readme.txt\">"
         "<area shape=rect coords=\"20,0,39,39\" href=\"https://example.org/\"></map>";
  WriteSkin("!docs\\readme.txt", WithPane::Yes);
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  const auto [x, y] = FX.Position(*window);
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 115 + 30), std::to_string(y + 35 + 20), "click", "1"});
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 115 + 8), std::to_string(y + 35 + 20), "click", "1"});
  EXPECT_EQ(Opened(2), (std::vector<std::string>{FDisc + "|https://example.org/", FDisc + "|" + FDisc + "/docs/readme.txt"}));
  FX.Xdotool({"key", "Escape"});
  EXPECT_EQ(Exit(10s), std::optional<int>(0));
}

// A frame-set page splits the pane into frames; a click on a link in a frame goes to the opener
// as written, as one in a plain page does, and the frames keep their pages.
TEST_F(LauncherE2E, LinkInAFrameGoesToTheOpener) {
  std::ofstream(FDisc + "/page.htm")
      << "<frameset rows=\"20,*\"><frame src=\"top.htm\"><frame src=\"bottom.htm\" name=\"body\"></frameset>";
  std::ofstream(FDisc + "/top.htm") << "<body bgcolor=\"#ff0000\">";
  std::ofstream(FDisc + "/bottom.htm")
      << "<body bgcolor=\"#ffffff\" style=\"margin:0\"><a href=\"docs/readme.txt\" target=\"body\">"
         "<font size=7>MMM</font></a>";
  WriteSkin("!docs\\readme.txt", WithPane::Yes);
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  const auto [x, y] = FX.Position(*window);
  // The pane's bevel (2 pixels), then the top frame's 20 rows, then the bottom frame's bevel.
  const int px = x + 115 + 12, topY = y + 35 + 10, bottomY = y + 35 + 34;
  uint32_t top = 0;
  for (int attempt = 0; attempt < 40 && (top = FX.ScreenPixel(px, topY)) != 0xFF0000; ++attempt)
    std::this_thread::sleep_for(50ms);
  EXPECT_EQ(top, 0xFF0000u) << "the top frame shows its page";
  FX.Xdotool({"mousemove", "--sync", std::to_string(px), std::to_string(bottomY), "click", "1"});
  EXPECT_EQ(Opened(1), std::vector<std::string>{FDisc + "|" + FDisc + "/docs/readme.txt"});
  FX.Xdotool({"mousemove", "--sync", std::to_string(px), std::to_string(topY), "click", "1"});
  EXPECT_EQ(FX.ScreenPixel(px, topY), 0xFF0000u) << "the frames keep their pages";
  FX.Xdotool({"key", "Escape"});
  EXPECT_EQ(Exit(10s), std::optional<int>(0));
}

// The pane shows its page and scrolls it: by the wheel over it, and by Page Down and Home once
// clicked. A red block at the page's top shows where the page is.
TEST_F(LauncherE2E, PaneShowsItsPageAndScrolls) {
  std::string page = "<body bgcolor=\"#ffffff\" style=\"margin:0\"><div style=\"background-color:#ff0000;height:30px\"></div>";
  // Lines narrow enough for the small pane: it scrolls only down, not sideways.
  for (int i = 0; i < 40; ++i) page += "<p>" + std::to_string(i) + "</p>";
  std::ofstream(FDisc + "/page.htm") << page;
  WriteSkin("!docs\\readme.txt", WithPane::Yes);
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  const auto [x, y] = FX.Position(*window);
  const int px = x + 115 + 10, py = y + 35 + 10;  // inside the red block while the page is at its top
  // The pixel once painting has caught up (or what it is after a while).
  const auto shownAt = [&](uint32_t wanted) {
    uint32_t shown = 0;
    for (int attempt = 0; attempt < 40 && (shown = FX.ScreenPixel(px, py)) != wanted; ++attempt)
      std::this_thread::sleep_for(50ms);
    return shown;
  };
  EXPECT_EQ(shownAt(0xFF0000), 0xFF0000u) << "the page's top";
  FX.Xdotool({"mousemove", "--sync", std::to_string(px), std::to_string(py), "click", "5", "click", "5"});
  EXPECT_NE(shownAt(0xFFFFFF), 0xFF0000u) << "the wheel scrolled the page";
  FX.Xdotool({"click", "1", "key", "Home"});
  EXPECT_EQ(shownAt(0xFF0000), 0xFF0000u) << "Home";
  FX.Xdotool({"key", "Next"});
  EXPECT_NE(shownAt(0xFFFFFF), 0xFF0000u) << "Page Down";
  EXPECT_TRUE(Opened(0).empty());
}

// "\docs\readme.txt" names the file in the disc's root folder, as it would on the disc's drive.
// A text field in a pane takes the typing and keeps Enter for itself (the pane's form has no one
// to submit to); outside the field Enter and Esc keep their meaning for the window.
TEST_F(LauncherE2E, TextFieldInAPaneTakesTypingAndEnter) {
  std::ofstream(FDisc + "/page.htm") << "<body bgcolor=\"#ffffff\" style=\"margin:0\"><form>"
                                        "<input name=q style=\"width:46px;height:24px\"></form><p>&nbsp;";
  WriteSkin("!docs\\readme.txt", WithPane::Yes);
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  const auto [x, y] = FX.Position(*window);
  const int fx = x + 115, fy = y + 35;  // the pane's corner: the field's too
  // Dark pixels inside the field's frame: its text.
  const auto inked = [&]() {
    int n = 0;
    for (int py = fy + 5; py < fy + 19; ++py)
      for (int px = fx + 4; px < fx + 42; px += 2) n += (FX.ScreenPixel(px, py) & 0xFF) < 0x60;
    return n;
  };
  std::this_thread::sleep_for(500ms);
  const int empty = inked();  // the frame's corners, maybe
  FX.Xdotool({"mousemove", "--sync", std::to_string(fx + 20), std::to_string(fy + 12), "click", "1"});
  FX.Xdotool({"type", "--delay", "50", "WWW"});
  int ink = 0;
  for (int attempt = 0; attempt < 40 && (ink = inked()) < empty + 10; ++attempt) std::this_thread::sleep_for(50ms);
  EXPECT_GE(ink, empty + 10) << "the typed letters show in the field";
  FX.Xdotool({"key", "Return"});
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(Opened(0).empty()) << "Enter in the field starts nothing";
  // Below the field, in the pane: the window's keys again.
  FX.Xdotool({"mousemove", "--sync", std::to_string(fx + 25), std::to_string(fy + 50), "click", "1"});
  FX.Xdotool({"key", "Return"});
  EXPECT_EQ(Opened(1), std::vector<std::string>{FDisc + "/docs|" + FDisc + "/docs/readme.txt"});
  FX.Xdotool({"key", "Escape"});
  EXPECT_EQ(Exit(10s), std::optional<int>(0));
}

TEST_F(LauncherE2E, RootRelativePathsStartAtTheDiscFolder) {
  WriteSkin("!\\docs\\readme.txt");
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  FX.Xdotool({"windowfocus", "--sync", std::to_string(*window)});
  FX.Xdotool({"key", "Return"});
  EXPECT_EQ(Opened(1), std::vector<std::string>{FDisc + "/docs|" + FDisc + "/docs/readme.txt"});
}

// Discs and sticks mark every file executable: only native programs are started directly.
TEST_F(LauncherE2E, ExecutableDocumentsAndWindowsProgramsGoToTheOpener) {
  struct Case {
    const char* name;
    const char* contents;
  } cases[] = {
      {"document", "hello"},
      {"Windows program", "MZ\x90\0\x03"},
      {"ELF file that cannot start", "\x7f" "ELF"},
  };
  WriteSkin();
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  FX.Xdotool({"windowfocus", "--sync", std::to_string(*window)});
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    std::ofstream(FDisc + "/docs/readme.txt", std::ios::trunc) << c.contents;
    chmod((FDisc + "/docs/readme.txt").c_str(), 0755);
    FX.Xdotool({"key", "Return"});
    expected.push_back(FDisc + "/docs|" + FDisc + "/docs/readme.txt");
    EXPECT_EQ(Opened(expected.size()), expected) << c.name;
  }
}

TEST_F(LauncherE2E, RightClickMenuStartsTheDefaultItem) {
  WriteSkin();
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  const auto [x, y] = FX.Position(*window);
  const int before = FX.ViewableWindows();
  FX.Xdotool({"mousemove", "--sync", std::to_string(x + 150), std::to_string(y + 80), "click", "3"});
  bool menuShown = false;
  for (int attempt = 0; attempt < 50 && !menuShown; ++attempt) {
    menuShown = FX.ViewableWindows() > before;
    if (!menuShown) std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(menuShown) << "no pop-up menu";
  FX.Xdotool({"key", "Down", "Return"});  // its only item: "Запустить"
  EXPECT_EQ(Opened(1), std::vector<std::string>{FDisc + "/docs|" + FDisc + "/docs/readme.txt"});
}

// Whether window point (x, y) lies in the X server's shape of the window.
bool InShape(const std::vector<XRectangle>& shape, int x, int y) {
  for (const XRectangle& r : shape)
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
  return false;
}

TEST_F(LauncherE2E, WindowTakesThePicturesOutline) {
  WriteSkin();
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  // The opaque pixels stop 30 pixels short of the right edge and 20 short of the bottom: the
  // outline is still exactly the opaque pixels where they are painted.
  const TBitmap picture = Picture();
  std::vector<XRectangle> shape;
  for (int attempt = 0; attempt < 50; ++attempt) {
    shape = FX.Shape(*window);
    if (shape.size() > 1) break;
    std::this_thread::sleep_for(100ms);
  }
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) wrong += InShape(shape, x, y) != (picture.Pixel(x, y) != kKey);
  }
  EXPECT_EQ(wrong, 0) << "pixels where the window's shape differs from the picture's opaque pixels";
}

// A 2048 x 2048 checkerboard: 2.1 million rectangles, more than one request can carry to the X
// server. The shape arrives whole, and the launcher lives on.
TEST_F(LauncherE2E, HugeOutlineReachesTheServerInPieces) {
  constexpr int kSide = 2048;
  TBitmap board(kSide, kSide, kKey);
  for (int y = 0; y < kSide; ++y)
    for (int x = y & 1; x < kSide; x += 2) board.SetPixel(x, y, 0xFF3050A0);
  TSkinFile skin;
  skin.Picture = board.SaveToBmpBytes();
  skin.TransColor = 0x00FF00;
  WriteSkinInto(FDisc, skin);
  StartProgram();
  const auto window = FX.WaitForWindow(kSide, kSide, 120);  // the sanitised build takes its time
  ASSERT_TRUE(window) << "no window";
  std::vector<XRectangle> shape;
  for (int attempt = 0; attempt < 100 && shape.size() < size_t{kSide} * kSide / 2; ++attempt) {
    std::this_thread::sleep_for(200ms);
    shape = FX.Shape(*window);
  }
  ASSERT_EQ(shape.size(), size_t{kSide} * kSide / 2);
  for (const XRectangle& r : shape) {
    ASSERT_EQ(r.width * r.height, 1);
    ASSERT_EQ((r.x + r.y) % 2, 0) << r.x << "," << r.y;  // the opaque squares, and only they
  }
  EXPECT_FALSE(Exit(500ms)) << "the launcher ended";
}

TEST_F(LauncherE2E, WindowDragsByLabelsAndPictureButNotByButtons) {
  WriteSkin();
  StartProgram();
  const auto window = FX.WaitForWindow(kWidth, kHeight);
  ASSERT_TRUE(window);
  struct Case {
    const char* name;
    int x, y;  // where the drag starts, in the window
    bool moves;
  } cases[] = {
      {"label", 60, 18, true},
      {"picture", 150, 80, true},
      {"button", 75, 75, false},
  };
  for (const Case& c : cases) {
    const auto [x, y] = FX.Position(*window);
    FX.Xdotool({"mousemove", "--sync", std::to_string(x + c.x), std::to_string(y + c.y), "mousedown", "1"});
    std::this_thread::sleep_for(200ms);
    FX.Xdotool({"mousemove", "--sync", std::to_string(x + c.x + 20), std::to_string(y + c.y + 10)});
    std::this_thread::sleep_for(100ms);
    FX.Xdotool({"mousemove", "--sync", std::to_string(x + c.x + 40), std::to_string(y + c.y + 30)});
    std::this_thread::sleep_for(200ms);
    FX.Xdotool({"mouseup", "1"});
    std::this_thread::sleep_for(300ms);
    const auto [nx, ny] = FX.Position(*window);
    if (c.moves) {
      EXPECT_EQ(std::make_pair(nx - x, ny - y), std::make_pair(40, 30)) << c.name;
    } else {
      EXPECT_EQ(std::make_pair(nx, ny), std::make_pair(x, y)) << c.name;
    }
  }
  EXPECT_TRUE(Opened(0).empty()) << "a press dragged off the button still clicked it";
}

TEST_F(LauncherE2E, MissingSkinShowsOneMessageThenEndsWithFailure) {
  StartProgram();
  const auto box = FX.WaitForWindow();
  ASSERT_TRUE(box) << "no message box";
  EXPECT_FALSE(Exit(500ms)) << "ended before the message was dismissed";
  FX.Xdotool({"windowfocus", "--sync", std::to_string(*box)});
  FX.Xdotool({"key", "Return"});
  EXPECT_EQ(Exit(10s), std::optional<int>(1));
}

// On Wayland a window mask limits input only: the window is cut out by painting nothing outside
// its outline, so the key colour never shows.
TEST(LauncherWaylandE2E, WindowShowsOnlyThePicturesOpaquePixels) {
  if (!WaylandSession::Available()) GTEST_SKIP() << "weston is not installed";
  char pattern[] = "/tmp/discmenu-e2e-XXXXXX";
  const std::string disc = mkdtemp(pattern);
  TSkinFile skin;
  skin.Picture = Picture().SaveToBmpBytes();
  skin.TransColor = 0x00FF00;
  WriteSkinInto(disc, skin);
  WaylandSession wayland;
  ASSERT_TRUE(wayland.Running()) << "weston did not start";
  const pid_t program = wayland.Start({std::string(DISCMENU_BINARY_DIR) + "/src/launcher/discmenu"}, disc);
  // The window may land anywhere: count the picture's colours on the whole output.
  const TBitmap picture = Picture();
  int opaque = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) opaque += picture.Pixel(x, y) != kKey;
  int keyShown = -1, pictureShown = 0;
  for (int attempt = 0; attempt < 40 && pictureShown != opaque; ++attempt) {
    std::this_thread::sleep_for(500ms);
    const std::optional<TBitmap> screen = wayland.Screenshot();
    if (!screen) continue;
    keyShown = pictureShown = 0;
    for (int y = 0; y < screen->Height(); ++y) {
      for (int x = 0; x < screen->Width(); ++x) {
        const uint32_t rgb = screen->Pixel(x, y) & 0xFFFFFF;
        keyShown += rgb == 0x00FF00;
        pictureShown += rgb == 0x3050A0;
      }
    }
  }
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  fs::remove_all(disc);
  EXPECT_EQ(pictureShown, opaque) << "the picture's opaque pixels are not all shown";
  EXPECT_EQ(keyShown, 0) << "key-coloured pixels show";
}

}  // namespace
