// The main window: loading the skin file into controls, panes and actions, and what buttons,
// Enter, Esc and pane links start.
#include "launcher/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "disc_fixture.h"
#include "html/viewers/frame_viewer.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/label.h"
#include "platform/option_box.h"
#include "platform/clock.h"
#include "platform/popup_menu.h"
#include "platform/post_call.h"
#include "platform/synthetic_input.h"
#include "regions/caption_region.h"
#include "regions/pict_ext_rgn.h"
#include "../support/error_text.h"

namespace {

// The fixed 20 x 10 size matters to the caption region test, which spells out the button's right
// and bottom edges.
TSkinControl Button(uint16_t left, uint16_t top) {
  TSkinControl c = SkinControl(rkButton, "Go", left, top, 20, 10);
  c.Flat = 1;
  return c;
}

// The caption carries a pane's settings: its number, a dash, then the start page. "1-" is pane 1
// with no start page. The 30 x 20 size is used in the region and overlap tests.
TSkinControl Pane(const std::string& text, uint16_t left = 0, uint16_t top = 0) {
  return SkinControl(rkPane, text, left, top, 30, 20);
}

// Adds a window factory and a close counter to the disc folder. The form reads init.str from the
// current directory, which the base fixture has set to the disc folder, so each test first writes
// a skin and then builds the form.
class Form1Test : public DiscFixture {
 protected:
  // Builds the window on a skin whose picture is 40 x 30; controls and actions as given.
  // The close count starts again at each call.
  std::unique_ptr<TForm1> Open(std::vector<TSkinControl> controls, std::vector<TLaunchAction> actions = {}) {
    // The picture is stored as the bytes of a BMP file, and its size becomes the client size of
    // the window.
    TSkinFile skin;
    skin.Picture = TBitmap(40, 30, 0xFF808080).SaveToBmpBytes();
    skin.TransColor = 0xFF00FF;
    skin.Controls = std::move(controls);
    skin.Actions = std::move(actions);
    // The skin must be on disk before the form is made, because the constructor loads it.
    WriteSkin(skin);
    FCloses = 0;
    auto form = std::make_unique<TForm1>(nullptr);
    // Hooked up after construction, so only later closes are counted. The handler keeps a pointer
    // to the fixture, so the form must not outlive the test.
    form->OnClose = [this](TForm*) { ++FCloses; };
    return form;
  }
  int Closes() const { return FCloses; }
  // The slot is a position in SkinControls, not the pane number that indexes Panes. The result is
  // null when the slot holds another kind of control.
  TFrameViewer* PaneAt(TForm1& form, int slot) { return dynamic_cast<TFrameViewer*>(form.SkinControls[slot]); }

 private:
  int FCloses = 0;
};

// One skin with every kind of record, checked for what each becomes. Slots follow the order of the
// records: label 0, button 1, then the three panes at 2, 3 and 4, because the record of kind 42 is
// dropped.
TEST_F(Form1Test, SkinFileBecomesControlsPanesAndCaptionRegion) {
  WriteFile("start.htm", "<p>start</p>");
  TSkinControl label;
  label.RecordKind = rkLabel;
  label.Caption = "Title";
  label.Transparent = 1;
  // The third font field holds style bits; 1 comes out as bold.
  label.Font = TSkinFont{12, 0x0000FF, 1, "Arial"};
  label.Left = 5, label.Top = 6, label.Width = 70, label.Height = 16;
  TSkinControl unknown;
  unknown.RecordKind = 42;
  auto form = Open({label, Button(1, 2), unknown, Pane("1-start.htm", 3, 4), Pane("2-missing.htm"), Pane("300-start.htm")});

  EXPECT_EQ(form->ClientWidth(), 40);
  EXPECT_EQ(form->ClientHeight(), 30);
  ASSERT_EQ(form->SkinControlCount, 5);  // the unknown record takes no slot
  auto* shownLabel = dynamic_cast<TLabel*>(form->SkinControls[0]);
  ASSERT_NE(shownLabel, nullptr);
  EXPECT_TRUE(shownLabel->Font().Has(TFontStyle::Bold));
  EXPECT_EQ(shownLabel->Font().Size(), 12);
  EXPECT_EQ(shownLabel->BoundsRect(), Bounds(5, 6, 70, 16));
  EXPECT_NE(dynamic_cast<TOptionBox97*>(form->SkinControls[1]), nullptr);
  EXPECT_EQ(form->Panes[1], PaneAt(*form, 2));
  EXPECT_EQ(PaneAt(*form, 2)->CurrentFile(), Disc() + "/start.htm");
  EXPECT_EQ(form->Panes[2], PaneAt(*form, 3));
  // A start page that isn't on the disc leaves its pane empty and raises no error.
  EXPECT_EQ(PaneAt(*form, 3)->CurrentFile(), "");
  EXPECT_EQ(PaneAt(*form, 4)->CurrentFile(), Disc() + "/start.htm");  // pane 300: shown, not addressable
  // This overwrites init.str while the first form is alive. That form has already read its skin,
  // so the checks after this still see its own controls.
  auto rooted = Open({Pane("1-\\START.htm")});  // a root-relative start page, any letter case
  EXPECT_EQ(rooted->Panes[1]->CurrentFile(), Disc() + "/start.htm");
  // After the first two pieces come the button and the three panes in slot order, each as left,
  // top, right, bottom: the button at 1, 2 ends at 1 + 20 = 21 and 2 + 10 = 12. The label adds no
  // rectangle.
  EXPECT_EQ(form->CaptionRegion1->Region(),
            "R0,0,W,H\r\nX\r\nR1,2,3,4\r\nX\r\nR1,2,21,12\r\nX\r\nR3,4,33,24\r\nX\r\nR0,0,30,20\r\nX\r\nR0,0,30,20");
  EXPECT_EQ(form->PopupMenu1->ShownCaptions(), std::vector<std::string>{"Запустить"});
}

// Labels are painted on the window: a label created after a pane lies beneath it.
TEST_F(Form1Test, LabelsLieBeneathEveryPane) {
  TSkinControl label;
  label.RecordKind = rkLabel;
  label.Caption = "Over";
  label.Color = 0x0000FF;  // red, not transparent
  // The pane covers 0..30 by 0..20 and the label 5..35 by 5..25. Point (20, 18) lies in both and
  // must not be red; (32, 22) lies only in the label and must be.
  label.Left = 5, label.Top = 5, label.Width = 30, label.Height = 20;
  auto form = Open({Pane("1-"), label});
  form->Show();
  // Skin colours keep red in the low byte, bitmap pixels in bits 16 to 23, so the label's 0x0000FF
  // is expected as 0xFFFF0000.
  const TBitmap shown = form->PaintToBitmap();
  EXPECT_NE(shown.Pixel(20, 18), 0xFFFF0000u) << "the label covers the pane";
  EXPECT_EQ(shown.Pixel(32, 22), 0xFFFF0000u) << "the label is not painted beside the pane";
}

// "&&" shows one "&"; "&X" underlines X; the rest of the caption is drawn as it stands.
TEST_F(Form1Test, CaptionMarksShowAsOnTheSkinsSystem) {
  TSkinControl label;
  label.RecordKind = rkLabel;
  label.Font = TSkinFont{12, 0, 0, "Arial"};
  label.Color = 0xFFFFFF;
  label.Left = 2, label.Top = 2, label.Width = 36, label.Height = 26;
  // Renders one caption through a fresh form. Only the caption changes between calls, so a
  // difference between two pictures comes from the text alone.
  auto render = [&](const std::string& caption) {
    label.Caption = caption;
    auto form = Open({label});
    return dynamic_cast<TControl*>(form->SkinControls[0])->PaintToBitmap();
  };
  EXPECT_TRUE(render("A&&") == render("A&"));  // a lone "&" at the end stays as it is
  const TBitmap marked = render("&W"), plain = render("W");
  // Counts the pixel rows in which the two pictures differ anywhere. An underline one pixel thick
  // changes exactly one row; a shifted or differently drawn letter would change several.
  int rowsDiffering = 0;
  for (int y = 0; y < plain.Height(); ++y) {
    bool differs = false;
    for (int x = 0; x < plain.Width(); ++x) differs = differs || marked.Pixel(x, y) != plain.Pixel(x, y);
    rowsDiffering += differs;
  }
  EXPECT_EQ(rowsDiffering, 1) << "the accelerator is underlined by one line";
  EXPECT_FALSE(render("W\r\nW") == render("W  W")) << "CR LF breaks the line";
}

TEST_F(Form1Test, ASkinWithoutPictureIsRefused) {
  TSkinFile skin;
  // The button record is valid, so the absent picture is the only reason to refuse the skin.
  skin.Controls = {Button(0, 0)};
  WriteSkin(skin);
  EXPECT_EQ(ErrorText<ESkinError>([&] { TForm1 form(nullptr); }),
            "init.str has no window picture, so the start menu has no window to show");
}

TEST_F(Form1Test, StartUpErrorsCarryThePlatformMessages) {
  // The fixture starts with an empty disc folder, so there is no init.str yet.
  EXPECT_EQ(ErrorText<EFOpenError>([&] { TForm1 form(nullptr); }), "Cannot open file init.str");
  // A picture block of six bytes that are no BMP file, colour, no controls, no actions.
  WriteFile("init.str", std::string("\x06\0\0\0BMxxxx" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0", 22));
  // The length 22 is passed explicitly because the literal contains zero bytes and would otherwise
  // end after its first one. It adds up as 4 bytes of block length, 6 of block, and three fields
  // of 4.
  EXPECT_EQ(ErrorText<EInvalidGraphic>([&] { TForm1 form(nullptr); }), "Bitmap image is not valid");
}

// A FIFO or a device never ends: the skin and pages are read only from regular files.
TEST_F(Form1Test, OnlyRegularFilesAreRead) {
  // The link has an ordinary page name, so the check has to look at what the link leads to.
  std::filesystem::create_symlink("/dev/urandom", Disc() + "/random.htm");
  // The page is tried both ways: as the pane's start page and through the button's action. The
  // pane must still be empty after both.
  auto form = Open({Button(0, 0), Pane("1-random.htm")}, {SkinAction(0, 1, "random.htm")});
  form->Button1Click(form->SkinControls[0]);
  EXPECT_EQ(form->Panes[1]->CurrentFile(), "");
  std::filesystem::remove(Disc() + "/init.str");
  // mkfifo fails if the name exists, hence the removal before it. An ordinary blocking open of a
  // FIFO waits for a writer, so a form that tried it would hang here instead of throwing.
  ASSERT_EQ(mkfifo((Disc() + "/init.str").c_str(), 0644), 0);
  EXPECT_THROW(TForm1 fifoSkin(nullptr), EFOpenError);
}

TEST_F(Form1Test, ABadSecondSkinLeavesTheFirstInPlace) {
  auto form = Open({Button(0, 0), Button(30, 0)}, {SkinAction(0, -1)});
  WriteFile("bad.str", "\x01");
  // One byte is too short for the length of the picture block, so reading breaks off at the very
  // start. The controls and actions of the first skin must survive, so they may be replaced only
  // once the new file has been read.
  EXPECT_THROW(form->LoadSkin("bad.str"), EReadError);
  EXPECT_EQ(form->SkinControlCount, 2);
  EXPECT_EQ(form->Actions[0].PaneIndex, -1);
}

TEST_F(Form1Test, ASecondSkinReplacesControlsAndForgetsRemovedPanes) {
  WriteFile("page.htm", "a");
  auto form = Open({Pane("1-"), Pane("2-")});
  TSkinFile second;
  second.Picture = TBitmap(40, 30, 0xFF808080).SaveToBmpBytes();
  // Pane 2 moves from slot 1 of two panes to slot 1 behind a button, and pane 1 has no successor.
  second.Controls = {Button(0, 0), Pane("2-")};
  second.Actions = {SkinAction(0, 1, "page.htm"), SkinAction(0, 2, "page.htm")};
  WriteSkin(second);
  form->LoadSkin("init.str");
  ASSERT_EQ(form->SkinControlCount, 2);
  // The old viewer went with the first skin, so its entry must be cleared; the button's first
  // action still names pane 1 and would otherwise reach a control that is gone.
  EXPECT_EQ(form->Panes[1], nullptr);
  EXPECT_EQ(form->Panes[2], PaneAt(*form, 1));
  form->Button1Click(form->SkinControls[0]);  // pane 1 is gone: only pane 2 loads
  EXPECT_EQ(form->Panes[2]->CurrentFile(), Disc() + "/page.htm");
}

TEST_F(Form1Test, ButtonOpensThroughTheShellThenCloses) {
  WriteFile("docs/readme.txt", "hello");
  // The pane field chooses what an action does: 0 opens the path outside the window, -1 closes the
  // window, and a positive number loads the path into that pane. Skin paths use backslashes and
  // count from the disc folder.
  auto form = Open({Button(0, 0)}, {SkinAction(0, 0, "docs\\readme.txt"), SkinAction(0, -1)});
  form->Button1Click(form->SkinControls[0]);
  // The opener runs in the document's own folder and gets the full path, which is what the two
  // halves of the log line show.
  EXPECT_EQ(Opened(1), std::vector<std::string>{Disc() + "/docs|" + Disc() + "/docs/readme.txt"});
  EXPECT_EQ(Closes(), 1);
}

TEST_F(Form1Test, ButtonStartsAnExecutableDirectlyInItsFolder) {
  // The path counts from the fixture's root, hence the "disc/" in front. The script writes to the
  // same log as the desktop opener, but with "direct" after the bar, so the log tells which of the
  // two was started.
  WriteExecutable("disc/Tools/Run.sh", "#!/bin/sh\nprintf '%s|direct\\n' \"$PWD\" >> '" + LogPath() + "'\n");
  // The leading "!" marks the default item and isn't part of the file name. There is no -1 action,
  // so the window stays open.
  auto form = Open({Button(0, 0)}, {SkinAction(0, 0, "!tools\\run.sh")});  // any letter case
  form->Button1Click(form->SkinControls[0]);
  EXPECT_EQ(Opened(1), std::vector<std::string>{Disc() + "/Tools|direct"});
  EXPECT_EQ(Closes(), 0);
}

TEST_F(Form1Test, ButtonLoadsPanesInTableOrderWhenPaneAndFileExist) {
  WriteFile("page.htm", "a");
  WriteFile("other.htm", "b");
  // For the button in slot 0, pages go to panes 2 and 3; pane 4 doesn't exist, and the next two
  // paths name no file, so those three actions change nothing. The last action belongs to slot 1,
  // which is a pane, and a click on the button must not run it.
  auto form = Open({Button(0, 0), Pane("2-"), Pane("3-")},
                   {SkinAction(0, 2, "page.htm"), SkinAction(0, 3, "other.htm"), SkinAction(0, 4, "page.htm"),
                    SkinAction(0, 2, "!other.htm"), SkinAction(0, 3, "missing.htm"), SkinAction(1, 2, "other.htm")});
  form->Button1Click(form->SkinControls[0]);
  EXPECT_EQ(form->Panes[2]->CurrentFile(), Disc() + "/page.htm");  // "!other.htm" names no file
  EXPECT_EQ(form->Panes[3]->CurrentFile(), Disc() + "/other.htm");
  EXPECT_TRUE(OpenedAfterQuiet().empty());
  EXPECT_EQ(Closes(), 0);
}

TEST_F(Form1Test, AControlWithoutActionsOrOutsideTheListDoesNothing) {
  // The only action closes the window and belongs to the second button. If a click on the first
  // button, or one without a sender, picked it up, the close count would show it.
  auto form = Open({Button(0, 0), Button(30, 0)}, {SkinAction(1, -1)});
  form->Button1Click(form->SkinControls[0]);
  form->Button1Click(nullptr);
  EXPECT_EQ(Closes(), 0);
}

TEST_F(Form1Test, EnterStartsTheFirstDefaultItemThatOpensThroughTheShell) {
  WriteFile("first.htm", "a");
  WriteFile("setup/setup.exe.txt", "b");
  // A path starting with "!" is a default item. In the second case the pane default is skipped and
  // loads nothing, but the close record of its control 1 still applies, while the shell default of
  // control 0 is opened. Without a default item the close record is ignored too, as the first case
  // shows.
  struct Case {
    const char* name;
    std::vector<TLaunchAction> actions;
    std::vector<std::string> opened;
    int closes;
  } cases[] = {
      {"no default item", {SkinAction(0, 0, "a.txt"), SkinAction(0, -1)}, {}, 0},
      {"pane default passed over, its close record still counts",
       {SkinAction(1, 2, "!first.htm"), SkinAction(1, -1), SkinAction(0, 0, "!setup\\setup.exe.txt")},
       {Disc() + "/setup|" + Disc() + "/setup/setup.exe.txt"},
       1},
      {"first shell default only", {SkinAction(0, 0, "!first.htm"), SkinAction(1, 0, "!setup\\setup.exe.txt")},
       {Disc() + "|" + Disc() + "/first.htm"},
       0},
      {"default without a control", {SkinAction(-1, 0, "!first.htm"), SkinAction(-1, -1)}, {Disc() + "|" + Disc() + "/first.htm"}, 1},
  };
  for (const Case& c : cases) {
    // Requests logged by the previous case would otherwise count for this one.
    std::filesystem::remove(LogPath());
    std::unique_ptr<TForm1> form = Open({Button(0, 0), Button(30, 0), Pane("2-")}, c.actions);
    form->N2->Click();
    // Waiting for a number of entries can't prove that none come, so cases that expect nothing
    // wait out a quiet spell instead.
    EXPECT_EQ(c.opened.empty() ? OpenedAfterQuiet() : Opened(c.opened.size()), c.opened) << c.name;
    EXPECT_EQ(Closes(), c.closes) << c.name;
    EXPECT_EQ(form->Panes[2]->CurrentFile(), "") << c.name;
  }
}

// The disc taken out while the menu is open: its mount point stays behind empty, or goes.
TEST_F(Form1Test, NothingOpensOnceTheDiscFolderHasGone) {
  WriteFile("docs/readme.txt", "hello");
  // Each round builds a new form, so the notice given once per window is due again.
  for (const bool mountPointStays : {true, false}) {
    std::filesystem::remove(LogPath());
    auto form = Open({Button(0, 0), Pane("1-")}, {SkinAction(0, 0, "docs\\readme.txt"), SkinAction(-1, 0, "!docs\\readme.txt")});
    std::vector<std::string> notices;
    form->ShowNotice = [&](const std::string& text) { notices.push_back(text); };
    // The process keeps the renamed folder as its current directory, so a relative path would
    // still find the document. The form has to notice that the folder at the disc's own path has
    // changed or gone.
    std::filesystem::rename(Disc(), Disc() + "-taken-out");
    if (mountPointStays) std::filesystem::create_directory(Disc());
    // A button, the default item and a pane link each try to open the same document. Together they
    // may give just one notice.
    form->Button1Click(form->SkinControls[0]);
    form->N2->Click();
    form->Panes[1]->HotSpotTargetClick("", "docs\\readme.txt");
    EXPECT_TRUE(OpenedAfterQuiet().empty());
    ASSERT_EQ(notices.size(), 1u) << "said once";
    EXPECT_NE(notices[0].find(Disc() + " is no longer there"), std::string::npos) << notices[0];
    // The folder goes back under its old name, for the next round and for the fixture's clean-up.
    std::filesystem::remove_all(Disc());
    std::filesystem::rename(Disc() + "-taken-out", Disc());
  }
}

TEST_F(Form1Test, NoDesktopOpenerIsToldOnce) {
  WriteFile("docs/readme.txt", "hello");
  auto form = Open({Button(0, 0)}, {SkinAction(0, 0, "docs\\readme.txt")});
  std::vector<std::string> notices;
  form->ShowNotice = [&](const std::string& text) { notices.push_back(text); };
  // Copied into a string at once, because the pointer from getenv may not stay valid after setenv.
  const std::string path = getenv("PATH");
  // The docs folder holds only a text file, so neither the recording opener nor one installed on
  // the machine can be found.
  setenv("PATH", (Disc() + "/docs").c_str(), 1);  // no xdg-open anywhere
  form->Button1Click(form->SkinControls[0]);
  form->Button1Click(form->SkinControls[0]);
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(notices, std::vector<std::string>{
                         "Documents cannot be opened on this system: the desktop opener xdg-open could not be started."});
}

TEST_F(Form1Test, EscapeClosesThroughTheHiddenItem) {
  // A skin with a picture and no controls or actions is enough to open the window.
  auto form = Open({});
  EXPECT_FALSE(form->N1->Visible);
  form->N1->Click();
  EXPECT_EQ(Closes(), 1);
}

// A big start page loads after the window's first paint, and the window answers meanwhile: Esc
// closes it in the middle of the load, which then stops.
TEST_F(Form1Test, EscapeClosesWhileAStartPageLoads) {
  // Every look at the clock finds 5 ms gone: the load lets the window answer after the same work
  // on any machine.
  TScopedClock clock([now = int64_t{0}]() mutable { return now += 5; });
  // The same long text is prepared as HTML paragraphs and as plain lines. The table below uses the
  // lines twice, in a pre block and as a text file, so that three kinds of page have to be
  // interruptible.
  std::string paragraphs, lines;
  for (int i = 0; i < 40000; ++i) {
    paragraphs += "<p>Paragraph " + std::to_string(i) + " of a long start page.\n";
    lines += "Line " + std::to_string(i) + " of a long start page.\n";
  }
  const struct {
    const char* file;
    std::string text;
  } pages[] = {{"big.htm", paragraphs}, {"pre.htm", "<pre>" + lines + "</pre>"}, {"big.txt", lines}};
  for (const auto& page : pages) {
    SCOPED_TRACE(page.file);
    // The relative name lands in the disc folder, the current directory. The temporary stream
    // closes at the end of the statement, so the page is complete before the form looks for it.
    std::ofstream(page.file) << page.text;
    TSkinFile skin;
    skin.Picture = TBitmap(40, 30, 0xFF808080).SaveToBmpBytes();
    skin.TransColor = 0xFF00FF;
    skin.Controls = {Pane(std::string("1-") + page.file)};
    WriteSkin(skin);
    // Built directly and not through Open, which has no way to pass the start page mode. Loading
    // after the first paint leaves time to attach the handlers below before the first step.
    TForm1 form(nullptr, std::nullopt, TForm1::TStartPages::AfterFirstPaint);
    int closes = 0;
    form.OnClose = [&](TForm*) { ++closes; };
    TFrameViewer* pane = PaneAt(form, 0);
    ASSERT_NE(pane, nullptr);
    int steps = 0, stepsAfterClose = 0;
    // Wraps the handler the form has installed. The capture copies it before the assignment
    // replaces it, and its answer is passed on, so the form still decides whether the load
    // continues.
    pane->OnLoadStep = [&, answer = pane->OnLoadStep] {
      // Esc is posted during the first step, not sent from inside it, so it arrives only if the
      // load lets the window handle its messages.
      if (++steps == 1) PostCall(form, [&] { SendKeyInput(form, VK_ESCAPE); });
      if (closes > 0) ++stepsAfterClose;
      return answer();
    };
    form.Show();
    // Gives up after 6000 rounds of 10 ms, about a minute, so a load that never answers fails the
    // test and doesn't hang it.
    for (int i = 0; i < 6000 && closes == 0; ++i) {
      TestApplication().ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(closes, 1) << "Esc was not answered during the load";
    EXPECT_GE(steps, 1);
    EXPECT_EQ(stepsAfterClose, 0) << "the load went on asking after the window had closed";
    ASSERT_EQ(pane->GetCurViewerCount(), 1);
    // The whole page is over 600,000 pixels high.
    EXPECT_LT(pane->GetCurViewer(0)->FullDisplaySize(200).cy, 60000) << "the whole page was built";
  }
}

TEST_F(Form1Test, PaneLinksOpenThroughTheShellAndNeverNavigate) {
  // The folder exists but install.exe doesn't; the link is handed to the opener all the same, with
  // that folder as its working folder.
  std::filesystem::create_directories(Disc() + "/soft/tool");
  auto form = Open({Pane("1-")});
  TFrameViewer* pane = form->Panes[1];
  // False tells the viewer not to follow the link itself. The answer is the same for a file, a web
  // address with a target frame and a rooted path.
  EXPECT_FALSE(pane->HotSpotTargetClick("", "soft\\tool\\install.exe"));
  EXPECT_FALSE(pane->HotSpotTargetClick("_top", "https://www.example.org/"));
  EXPECT_FALSE(pane->HotSpotTargetClick("", "/docs/x"));  // the disc's root, not "/"
  EXPECT_EQ(pane->CurrentFile(), "");
  std::vector<std::string> opened = Opened(3);
  std::sort(opened.begin(), opened.end());  // the openers run side by side
  // The expected list is in byte order to match the sort: "/" comes before "|", and the disc path
  // before "https". There is no docs folder, so that link runs in the disc folder, as the web
  // address does.
  EXPECT_EQ(opened, (std::vector<std::string>{Disc() + "/soft/tool|" + Disc() + "/soft/tool/install.exe",
                                             Disc() + "|" + Disc() + "/docs/x", Disc() + "|https://www.example.org/"}));
}

}  // namespace
