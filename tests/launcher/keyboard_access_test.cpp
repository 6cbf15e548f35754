// The start menu without a mouse and with a screen reader: Tab goes through the buttons in skin
// order, then the pane's links, then around; Space or Enter runs the focused button; Enter with
// nothing focused starts the default item; Esc always closes; screen readers read the window,
// the buttons and the pane by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "disc_fixture.h"
#include "html/viewers/frame_viewer.h"
#include "launcher/form1.h"
#include "launcher/keyboard_access.h"
#include "platform/accessibility_probe.h"
#include "platform/bitmap.h"
#include "platform/messages.h"
#include "platform/synthetic_input.h"

namespace {

// Builds a small disc with a real skin file, opens the launcher form on it and drives the form
// with synthetic keys, judging it by its accessibility tree, its focus, the files handed to the
// desktop and a count of closes. One test calls the naming function directly on action arrays
// instead. Open must come first in a form test, and Press delivers a key and drains the message
// queue, so an expectation can follow it at once. Control indices are shared knowledge: the skin's
// actions and the expectations both refer to controls by their position in the skin.
TSkinControl SkinRecord(TSkinRecordKind kind, const std::string& caption, uint16_t left, uint16_t top) {
  return SkinControl(kind, caption, left, top, 40, 20);
}

class KeyboardAccessTest : public DiscFixture {
 protected:
  // Label 0, pane 1 (before the buttons in the file), buttons 2 "Go", 3 (no caption) and 4
  // "Quit"; Go opens the default item, button 3 loads about.htm into the pane, Quit closes.
  std::unique_ptr<TForm1> Open() {
    WriteFile("docs/readme.txt", "hello");
    // The link is written from the disc's root although the page lies in pages, where there is no
    // docs folder beside it.
    WriteFile("pages/welcome.htm", "<title>Welcome</title><p>Read <a href=\"docs\\readme.txt\">the read-me file</a>.");
    WriteFile("pages/about.htm", "<title>About</title><p>About.");
    TSkinFile skin;
    skin.Picture = TBitmap(200, 100, 0xFF808080).SaveToBmpBytes();
    skin.TransColor = 0xFF00FF;
    TSkinControl pane = SkinRecord(rkPane, "1-pages\\welcome.htm", 0, 0);
    pane.Width = 100, pane.Height = 80;
    // The order here is what the action records and the SkinControls indices in the tests rely on;
    // inserting a control means renumbering both.
    skin.Controls = {SkinRecord(rkLabel, "Demo disc", 0, 80), pane, SkinRecord(rkButton, "Go", 110, 0),
                     SkinRecord(rkButton, "", 110, 30), SkinRecord(rkButton, "Quit", 110, 60)};
    // The second argument picks the effect: 0 opens the file outside the menu, 1 loads it into the
    // pane whose caption starts with "1-", and -1 closes.
    skin.Actions = {SkinAction(2, 0, "!docs\\readme.txt"), SkinAction(3, 1, "pages\\about.htm"), SkinAction(4, -1)};
    WriteSkin(skin);
    auto form = std::make_unique<TForm1>(nullptr);
    // The handler captures the fixture, so the form must not outlive the test body that holds it.
    form->OnClose = [this](TForm*) { ++FCloses; };
    form->Show();
    TestApplication().ProcessMessages();
    return form;
  }
  void Press(TForm1& form, int key, TShiftState shift = {}) {
    SendKeyInput(form, key, shift);
    TestApplication().ProcessMessages();
  }
  int FCloses = 0;
};

TEST_F(KeyboardAccessTest, ScreenReadersFindTheWindowButtonsAndPane) {
  auto form = Open();
  const TAccessibleNode window = AccessibleTree(*form);
  EXPECT_EQ(window.Role, TAccessibleRole::Window);
  EXPECT_EQ(window.Name, "Demo disc") << "the first label names the window";
  std::vector<std::string> buttons, panes;
  for (const TAccessibleNode& child : window.Children) {
    if (child.Role == TAccessibleRole::Button) buttons.push_back(child.Name);
    if (child.Role == TAccessibleRole::Pane) panes.push_back(child.Name);
  }
  // Comparing whole vectors also pins the order, which has to be that of the skin's records.
  EXPECT_EQ(buttons, (std::vector<std::string>{"Go", "about.htm", "Quit"}))
      << "a button without a caption is named by the file it loads";
  EXPECT_EQ(panes, std::vector<std::string>{"Welcome"});
}

TEST_F(KeyboardAccessTest, ButtonNamesComeFromTheirActions) {
  // Control 1 has two actions, a close and then a program: the close gives no name, so the search
  // must go on to run.sh. Control 3 has none and gets an empty name.
  const TLaunchAction actions[] = {SkinAction(0, 0, "!setup\\Setup.exe"), SkinAction(1, -1), SkinAction(2, 2, "pages/x.htm"),
                                   SkinAction(1, 0, "tools\\run.sh"), SkinAction(4, 0, "https://www.debian.org/"),
                                   SkinAction(5, 0, "!www.example.org"), SkinAction(6, 0, "mailto:info@example.org")};
  const struct {
    int control;
    const char* name;
  } cases[] = {{0, "Setup.exe"},
               {1, "run.sh"},
               {2, "x.htm"},
               {3, ""},
               {4, "https://www.debian.org/"},
               {5, "www.example.org"},
               {6, "mailto:info@example.org"}};
  for (const auto& c : cases) EXPECT_EQ(ActionTargetName(actions, 7, c.control), c.name) << c.control;
  // With closing as the button's sole action there is no target to name, so a fixed word is
  // expected.
  const TLaunchAction closeOnly[] = {SkinAction(0, -1)};
  EXPECT_EQ(ActionTargetName(closeOnly, 1, 0), "Выход");
}

TEST_F(KeyboardAccessTest, TabGoesThroughButtonsThenThePaneAndKeysRunTheFocusedButton) {
  auto form = Open();
  const std::vector<TControl*> stops = form->TabStops();
  // Three buttons and one link; the label and the pane itself are no stops. This has to be an
  // ASSERT because stops[3] is read below.
  ASSERT_EQ(stops.size(), 4u);
  EXPECT_EQ(stops[0], form->SkinControls[2]);
  EXPECT_EQ(stops[1], form->SkinControls[3]);
  EXPECT_EQ(stops[2], form->SkinControls[4]);
  EXPECT_EQ(AccessibleTree(*stops[3]).Name, "the read-me file") << "then the pane's link";

  Press(*form, VK_RETURN);
  // An entry is the working folder, a bar, then the file.
  EXPECT_EQ(Opened(1), std::vector<std::string>{Disc() + "/docs|" + Disc() + "/docs/readme.txt"})
      << "nothing focused: Enter starts the default item";
  Press(*form, VK_TAB);
  Press(*form, VK_TAB);
  EXPECT_TRUE(form->SkinControls[3]->Focused());
  Press(*form, VK_SPACE);
  auto* pane = dynamic_cast<TFrameViewer*>(form->SkinControls[1]);
  EXPECT_EQ(pane->DocumentTitle(), "About") << "Space ran the focused button's action";
  EXPECT_EQ(AccessibleTree(*pane).Name, "About");
  // Back from button 3 to Go, whose action opens the read-me a second time; the log still holds
  // the first entry, hence two.
  Press(*form, VK_TAB, TShiftState{.Shift = true});
  Press(*form, VK_RETURN);
  EXPECT_EQ(Opened(2).size(), 2u) << "Enter on the focused button";
  EXPECT_EQ(FCloses, 0);
  Press(*form, VK_ESCAPE);
  EXPECT_EQ(FCloses, 1) << "Esc closes while a button has the focus";
}

// Enter on the pane's focused link hands the link to the desktop as a click does.
TEST_F(KeyboardAccessTest, EnterOnAPaneLinkOpensIt) {
  auto form = Open();
  for (int i = 0; i < 4; ++i) Press(*form, VK_TAB);
  // Go opens the same read-me file, and Enter without any focus would start it too. Only this
  // check proves that the file opened below came from the link.
  ASSERT_EQ(AccessibleTree(*form->TabStops()[3]).Focused, true);
  Press(*form, VK_RETURN);
  const std::vector<std::string> opened = Opened(1);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("/docs/readme.txt"), std::string::npos) << opened[0];
  Press(*form, VK_TAB);
  EXPECT_TRUE(form->SkinControls[2]->Focused()) << "around to the first button";
}

}  // namespace
