// The demo disc's start menu from the keyboard alone, in a real X server: Tab reaches the
// buttons in the skin's order and then the welcome pane's links; Enter on a link hands its
// target to the desktop opener, Enter on a button runs its action, Esc closes the menu.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <thread>

#include "../support/recording_opener.h"
#include "x_session.h"

namespace keyboard_e2e {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The demo skin: a 468 x 308 window, pane 1 at (18, 66) 280 x 224 showing the welcome page on
// white; the "О диске" button loads the about page, whose background is #F0F4FF.
constexpr int kDemoWidth = 468, kDemoHeight = 308;
constexpr int kDemoPaneX = 18 + 140, kDemoPaneY = 66 + 200;

TEST(KeyboardE2E, DemoMenuWorksFromTheKeyboard) {
  char pattern[] = "/tmp/discmenu-e2e-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string disc = root + "/disc";
  fs::create_directories(root + "/bin");
  fs::copy(std::string(DISCMENU_BINARY_DIR) + "/demo-disc", disc, fs::copy_options::recursive);
  InstallRecordingOpener(root + "/bin", root + "/opened.log");
  XSession x;
  const pid_t program = x.Start({std::string(DISCMENU_BINARY_DIR) + "/src/launcher/discmenu"}, disc,
                                {"PATH=" + root + "/bin:" + getenv("PATH")});
  const auto window = x.WaitForWindow(kDemoWidth, kDemoHeight);
  ASSERT_TRUE(window) << "no start menu";
  const std::pair<int, int> corner = x.Position(*window);
  const int px = corner.first + kDemoPaneX, py = corner.second + kDemoPaneY;
  const auto paneShows = [&](uint32_t colour) {
    uint32_t shown = 0;
    for (int attempt = 0; attempt < 60 && (shown = x.ScreenPixel(px, py)) != colour; ++attempt)
      std::this_thread::sleep_for(100ms);
    return shown;
  };
  EXPECT_EQ(paneShows(0xFFFFFF), 0xFFFFFFu) << "the welcome page";
  x.Xdotool({"windowfocus", "--sync", std::to_string(*window)});

  // Five buttons, then the welcome page's links: the web site, then the read-me file.
  x.Xdotool({"key", "--delay", "50", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Return"});
  const std::vector<std::string> opened = ReadOpenLog(root + "/opened.log", 1);
  ASSERT_EQ(opened.size(), 1u) << "Enter on the read-me link opened nothing";
  EXPECT_NE(opened[0].find("/docs/readme.txt"), std::string::npos) << opened[0];

  // Around to the first button, then the third: "О диске".
  x.Xdotool({"key", "--delay", "50", "Tab", "Tab", "Tab", "Return"});
  EXPECT_EQ(paneShows(0xF0F4FF), 0xF0F4FFu) << "Enter on \"О диске\" loaded the about page";
  EXPECT_EQ(ReadOpenLog(root + "/opened.log", 0).size(), 1u) << "and opened nothing";

  x.Xdotool({"key", "Escape"});
  const std::optional<int> code = XSession::WaitForExit(program, 10s);
  EXPECT_EQ(code, std::optional<int>(0)) << "Esc closes the menu";
  if (!code) {
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
  }
  fs::remove_all(root);
}

}  // namespace keyboard_e2e
