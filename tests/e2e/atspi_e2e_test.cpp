// What a blind user hears: the menu in a real X server with a session bus and the desktop's
// accessibility bus, read over that bus as a screen reader reads it (atspi_reader.py), under
// LANG=C.UTF-8: the Tab order with roles and names, a link's place inside its pane, a link below
// the view that shows only once Tab brings it in, the actions of buttons and links and what
// they do, the pane's new name and replaced objects announced on a page load, Cyrillic titles
// of a UTF-8 and of a windows-1251 page, image-map areas and form fields with their names.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "../support/recording_opener.h"
#include "launcher/skin_file.h"
#include "platform/bitmap.h"
#include "platform/codepages.h"
#include "x_session.h"

namespace atspi_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Each element takes its accessible name from a different source, and the test's order list must
// match them one by one. The third area has neither ALT nor TITLE and is expected under its
// target, three.htm. The last field has the text "Mail" before it, but the label further down
// wins, although its "mail" and the id "Mail" differ in case. The 600-pixel margin pushes the far
// link out of the 200-pixel-high pane.
const char* const kStartPage = R"(<html><head><title>Start</title></head><body>
<p><a href="docs/readme.txt">Read me</a>
<p><a href="a.htm"><img src="none.gif" alt="Picture link" width="20" height="20"></a>
<p><img src="none.gif" usemap="#m" width="60" height="20" border="0">
<map name="m"><area shape="rect" coords="0,0,19,19" href="one.htm" alt="Area one">
<area shape="rect" coords="20,0,39,19" href="two.htm" title="Area two">
<area shape="rect" coords="40,0,59,19" href="three.htm"></map>
<form><p>Your name <input name="who"><p><input type="checkbox" name="c"> Subscribe
<p><input type="radio" name="r" value="1"> Red<p><input name="q" title="Search words">
<p>Mail <input name="m" id="Mail"></form>
<p style="margin-top: 600px"><a href="far.htm">Far link</a>
<p><label for="mail">E-mail address</label>
</body></html>)";

// The charset is declared because the title has to come back unharmed as the pane's announced
// name.
const char* const kUtf8Page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                              "<title>Русская страница</title></head><body><p>Текст</body></html>";

// A skin: label "Меню", pane 1 with the start page, buttons "Читать" (the read-me), one without
// a caption (a web address), "Русская" and "Win" (pages into the pane).
void WriteDisc(const std::string& disc) {
  // Creates the disc folder along with docs; the streams below would not create a missing folder.
  fs::create_directories(disc + "/docs");
  std::ofstream(disc + "/docs/readme.txt") << "hello";
  std::ofstream(disc + "/start.htm") << kStartPage;
  std::ofstream(disc + "/ru.htm") << kUtf8Page;
  // Only the two converted strings hold bytes above ASCII. The link contains just an image without
  // ALT, so its TITLE is the one text that can name it.
  std::ofstream(disc + "/cp1251.htm")
      << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"><title>"
      << Utf8ToCodePage(1251, "Страница 1251") << "</title></head><body><p><a href=\"x.htm\" title=\""
      << Utf8ToCodePage(1251, "Подсказка") << "\"><img src=\"none.gif\" width=\"16\" height=\"16\"></a></body></html>";
  TSkinFile skin;
  // The test finds the window by this 400 x 300 size, so change both together. No pixel has the
  // key colour.
  skin.Picture = TBitmap(400, 300, 0xFF3050A0).SaveToBmpBytes();
  skin.TransColor = 0x00FF00;
  const auto control = [](uint8_t kind, const std::string& utf8Caption, uint16_t left, uint16_t top, uint16_t width,
                          uint16_t height) {
    TSkinControl c;
    c.RecordKind = kind;
    c.Caption = Utf8ToCodePage(1251, utf8Caption);
    c.Left = left, c.Top = top, c.Width = width, c.Height = height;
    c.Font = TSkinFont{10, 0xFFFFFF, 0, "Arial"};
    return c;
  };
  // The actions below refer to these controls by position: the label is 0, the pane 1 and the
  // buttons 2 to 5. Inserting a control before a button means renumbering them.
  skin.Controls = {control(rkLabel, "Меню", 10, 5, 100, 20),        control(rkPane, "1-start.htm", 10, 30, 260, 200),
                   control(rkButton, "Читать", 290, 30, 100, 30),    control(rkButton, "", 290, 70, 100, 30),
                   control(rkButton, "Русская", 290, 110, 100, 30), control(rkButton, "Win", 290, 150, 100, 30)};
  const auto action = [](int controlIndex, int pane, const std::string& path) {
    TLaunchAction a;
    a.ControlIndex = controlIndex;
    a.PaneIndex = pane;
    a.SetPathText(path);
    return a;
  };
  // Pane 0 marks a target that is opened outside the menu, pane 1 a page loaded into that pane:
  // action(4, 1, "ru.htm") makes "Русская" show ru.htm. The button without a caption is expected
  // to be announced by its address.
  skin.Actions = {action(2, 0, "!docs\\readme.txt"), action(3, 0, "https://www.debian.org/"), action(4, 1, "ru.htm"),
                  action(5, 1, "cp1251.htm")};
  WriteSkinInto(disc, skin);
}

// Runs a command and returns what it wrote on standard output.
std::string Output(const std::string& command) {
  // Stays empty if the command cannot be started. The exit status is dropped, so callers judge by
  // the text alone; standard error is included only if the command redirects it.
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// A private session bus (its address and the daemon's process), ended with the test.
class SessionBus {
 public:
  SessionBus() {
    // With --fork the command itself ends once the daemon is in the background, so Output reaches
    // end of file and returns. The address comes on the first line and the process number on the
    // second.
    const std::string out = Output("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null");
    const size_t cut = out.find('\n');
    // Throwing from the constructor also keeps the destructor from running while FPid is still -1,
    // a value with which kill would signal every process it may reach.
    if (cut == std::string::npos) throw std::runtime_error("dbus-daemon did not start a session bus");
    Address = out.substr(0, cut);
    FPid = std::stoi(out.substr(cut + 1));
  }
  // The forked daemon is not a child of the test, so there is nothing to wait for.
  ~SessionBus() { kill(FPid, SIGTERM); }
  std::string Address;

 private:
  pid_t FPid = -1;
};

// Splits the reader's output into key=value lines, keeping repeated keys. Only the first "="
// separates, so a value may contain more of them: "focus=link|Read me" gives the key "focus" and
// the value "link|Read me". Lines without "=" are skipped, as is a last line without a line feed.
std::multimap<std::string, std::string> Heard(const std::string& text) {
  std::multimap<std::string, std::string> heard;
  size_t from = 0;
  for (size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
    const std::string line = text.substr(from, end - from);
    const size_t eq = line.find('=');
    if (eq != std::string::npos) heard.emplace(line.substr(0, eq), line.substr(eq + 1));
  }
  return heard;
}

// A multimap keeps equal keys in insertion order, so the values come back in the order they were
// printed, which lets the test compare sequences. An unknown key gives an empty list.
std::vector<std::string> All(const std::multimap<std::string, std::string>& heard, const std::string& key) {
  std::vector<std::string> values;
  for (auto [it, end] = heard.equal_range(key); it != end; ++it) values.push_back(it->second);
  return values;
}

TEST(AtSpiE2E, ScreenReadersHearTheMenu) {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/discmenu-atspi-XXXXXX";
  const std::string root = mkdtemp(pattern), disc = root + "/disc";
  fs::create_directories(root + "/bin");
  WriteDisc(disc);
  InstallRecordingOpener(root + "/bin", root + "/opened.log");
  XSession x;
  SessionBus bus;
  const std::string busEnv = "DBUS_SESSION_BUS_ADDRESS=" + bus.Address;
  // Both this process and the menu get the private bus's address, so they meet there and not on
  // the developer's own session bus.
  const pid_t launcher = x.Start({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"}, "", {busEnv});
  // Qt normally exposes its accessibility tree only when assistive technology is active; the
  // variable forces it on. The recording opener's folder comes first on PATH to be found before
  // the desktop's own.
  const std::vector<std::string> env = {busEnv, "LANG=C.UTF-8", "LC_ALL=C.UTF-8", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1",
                                        "PATH=" + root + "/bin:" + getenv("PATH")};
  const pid_t program = x.Start({std::string(DISCMENU_BINARY_DIR) + "/src/launcher/discmenu"}, disc, env);
  const auto window = x.WaitForWindow(400, 300);
  ASSERT_TRUE(window) << "no start menu";
  // X delivers key presses to the focused window, so this comes before the reader runs.
  x.Xdotool({"windowfocus", "--sync", std::to_string(*window)});

  // The four buttons come first in the skin's order, then the page's stops from top to bottom; the
  // skin's label and the pane itself are not among them.
  const std::vector<std::string> order = {"push button|Читать",      "push button|https://www.debian.org/",
                                          "push button|Русская",     "push button|Win",
                                          "link|Read me",            "link|Picture link",
                                          "link|Area one",           "link|Area two",
                                          "link|three.htm",          "text|Your name",
                                          "check box|Subscribe",     "radio button|Red",
                                          "text|Search words",       "text|E-mail address",
                                          "link|Far link"};
  const std::string reader = std::string(DISCMENU_SOURCE_DIR) + "/tests/e2e/atspi_reader.py";
  // The reader gets the menu's process number and the number of expected stops, here 15. Its
  // standard error is merged in so that a Python failure appears in the assertion messages.
  const std::string out = Output("env DISPLAY='" + x.DisplayName() + "' DBUS_SESSION_BUS_ADDRESS='" + bus.Address +
                                 "' LANG=C.UTF-8 /usr/bin/python3 '" + reader + "' " + std::to_string(program) + " " +
                                 std::to_string(order.size()) + " 2>&1");
  const auto heard = Heard(out);
  // Checked first, as the comparisons below would mean little after an error the reader reported.
  ASSERT_EQ(heard.count("error"), 0u) << out;
  EXPECT_EQ(All(heard, "focus"), order) << "Tab order with roles and names\n" << out;

  // Each row compares the complete list under its key, so a repeated announcement fails as surely
  // as a missing one. Two values stand for two occurrences, in order.
  const struct {
    const char* what;
    const char* key;
    std::vector<std::string> expected;
  } cases[] = {
      {"the focused link lies inside its pane", "link.inside.pane", {"1"}},
      {"a link below the view is not showing", "far.showing.before", {"0"}},
      {"Tab brings it into view, inside the pane", "far.shown.after.tab", {"1"}},
      {"links are followed by their first action", "link.actions", {"Jump,SetFocus", "Jump,SetFocus"}},
      {"buttons are pressed by their first action", "button.actions", {"Press,SetFocus", "Press,SetFocus"}},
      {"a page load announces the pane's new name (UTF-8, windows-1251)", "pane.name.announced",
       {"Русская страница", "Страница 1251"}},
      {"and its replaced objects", "pane.children.announced", {"1", "1"}},
      {"a link TITLE of a windows-1251 page", "cp1251.link", {"Подсказка"}},
  };
  for (const auto& c : cases) EXPECT_EQ(All(heard, c.key), c.expected) << c.what << "\n" << out;
  const std::vector<std::string> opened = ReadOpenLog(root + "/opened.log", 2);
  ASSERT_EQ(opened.size(), 2u) << "the link actions opened their targets";
  // Only the end of the target is looked for, since the logged path begins with the random
  // temporary folder.
  EXPECT_NE(opened[0].find("/docs/readme.txt"), std::string::npos) << opened[0];
  EXPECT_NE(opened[1].find("one.htm"), std::string::npos) << opened[1];

  // Both processes are ended and reaped before their folder is removed. The bus and then the X
  // session go afterwards, as their objects are destroyed in reverse order.
  kill(program, SIGTERM);
  kill(launcher, SIGTERM);
  waitpid(program, nullptr, 0);
  waitpid(launcher, nullptr, 0);
  fs::remove_all(root);
}

}  // namespace atspi_e2e
