// The page viewer from the keyboard, for screen readers and with the wheel: links are tab stops
// in page order among the form controls, take the Active look, come into view and are followed
// by Enter; screen readers read the page's title and each link's name; the htFocused frame
// shows only while the focus is inside; the wheel scrolls in proportion to its delta.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "../support/test_application.h"
#include "solid_bmp.h"
#include "html/layout/font_runs.h"
#include "html/layout/form_controls.h"
#include "platform/form_widget.h"
#include "html/layout/link_focus.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/accessibility_probe.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/synthetic_input.h"
#include "platform/wheel_settings.h"

namespace {

class PageKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    FForm = std::make_unique<TForm>(nullptr);
    FForm->SetBounds(0, 0, 320, 200);
    FViewer = new TPageViewer(FForm.get());
    FViewer->SetParent(FForm.get());
    FViewer->SetBounds(0, 0, 320, 200);
    FViewer->OnHotSpotClick = [this](TPageViewer*, const std::string& url, bool& handled) {
      Followed.push_back(url);
      handled = true;
    };
  }
  void TearDown() override {
    SetWheelScrollLines(3);
    FForm.reset();
  }
  void Load(const std::string& page, const std::string& reference = "") {
    FViewer->LoadFromString(page, reference);
    FViewer->PaintToBitmap();  // places the form controls
    FForm->SetTabGroups({FViewer});
    FForm->Show();
    TestApplication().ProcessMessages();
  }
  void Press(int key, TShiftState shift = {}) {
    SendKeyInput(*FForm, key, shift);
    TestApplication().ProcessMessages();
  }
  // The names of the tab stops, as screen readers read them.
  std::vector<std::string> StopNames() {
    std::vector<std::string> names;
    for (TControl* stop : FForm->TabStops()) names.push_back(stop ? AccessibleTree(*stop).Name : "?");
    return names;
  }
  TControl* Focused() {
    for (TControl* stop : FForm->TabStops())
      if (stop && stop->Focused()) return stop;
    return nullptr;
  }

  std::unique_ptr<TForm> FForm;
  TPageViewer* FViewer = nullptr;
  std::vector<std::string> Followed;
};

std::string PageWithFarLink() {
  std::string page = "<body bgcolor=\"#ffffff\"><p><a href=\"first.htm\">first</a>";
  for (int i = 0; i < 40; ++i) page += "<p>line " + std::to_string(i);
  return page + "<p><a href=\"far.htm\">far down</a>";
}

// Links and fields in page order; around at the end; Shift+Tab back; a link's name is its
// text, else its TITLE, else its address.
TEST_F(PageKeyboardTest, TabGoesThroughLinksAndFieldsInPageOrder) {
  Load("<p><a href=\"a.htm\">Alpha <b>one</b></a> <form><input name=q></form>"
       "<p><a href=\"b.htm\" title=\"Beta page\"><img src=\"none.gif\" alt=\"\"></a>"
       "<p><a href=\"c.htm\"></a><a href=\"docs/d.txt\"><img src=\"none.gif\"></a>");
  const std::vector<TControl*> stops = FForm->TabStops();
  ASSERT_EQ(stops.size(), 4u) << "three links and the field; an empty link is no stop";
  std::vector<std::string> names = StopNames();
  names.erase(names.begin() + 1);  // the field's name is the toolkit's
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha one", "Beta page", "docs/d.txt"}));
  EXPECT_EQ(stops[1], FViewer->Document().Forms.FormControlList.Items.at(0)->GetControl());
  for (size_t i = 0; i < stops.size() * 2; ++i) {
    Press(VK_TAB);
    EXPECT_EQ(Focused(), stops[i % stops.size()]) << "Tab " << i + 1;
  }
  Press(VK_TAB);
  Press(VK_TAB, TShiftState{.Shift = true});
  EXPECT_EQ(Focused(), stops.back()) << "Shift+Tab from the first stop goes back around";
}

// Enter on a focused link follows it as a click does (offered to the owner), once the key has
// been handled; the link takes the Active look while it has the focus.
TEST_F(PageKeyboardTest, EnterFollowsTheFocusedLinkWhichLooksActive) {
  Load("<body bgcolor=\"#ffffff\" link=\"#0000ff\"><p><a href=\"a.htm\"><font size=7>MMM</font></a>"
       "<p><a href=\"b.htm\">b</a>");
  const TBitmap before = FViewer->PaintToBitmap();
  Press(VK_TAB);
  const TBitmap focused = FViewer->PaintToBitmap();
  int blackNow = 0, blackBefore = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) {
      blackNow += (focused.Pixel(x, y) & 0xFFFFFF) == 0;
      blackBefore += (before.Pixel(x, y) & 0xFFFFFF) == 0;
    }
  EXPECT_GT(blackNow, blackBefore + 100) << "the focused link is drawn in black with a focus rectangle";
  Press(VK_RETURN);
  EXPECT_EQ(Followed, std::vector<std::string>{"a.htm"});
  Press(VK_TAB);
  Press(VK_RETURN);
  EXPECT_EQ(Followed, (std::vector<std::string>{"a.htm", "b.htm"}));
  for (TFontObj* run : FViewer->Document().LinkList)
    EXPECT_EQ(run->Active, run->Url.Url == "b.htm") << run->Url.Url;
}

// A link that is a picture shows the focus rectangle around the picture.
TEST_F(PageKeyboardTest, FocusedPictureLinkShowsTheFocusRectangle) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "discmenu-keyboard-picture";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "green.bmp", std::ios::binary) << BmpOf(40, 40, [](int, int) { return 0x00FF00u; });
  Load("<body bgcolor=\"#ffffff\"><a href=\"a.htm\"><img src=\"green.bmp\" border=0></a>",
       (folder / "page.htm").string());
  const TBitmap before = FViewer->PaintToBitmap();
  int left = -1, top = -1;
  for (int y = 0; y < before.Height() && top < 0; ++y)
    for (int x = 0; x < before.Width() && top < 0; ++x)
      if ((before.Pixel(x, y) & 0xFFFFFF) == 0x00FF00) left = x, top = y;
  ASSERT_GE(top, 0) << "the picture is shown";
  Press(VK_TAB);
  const TBitmap focused = FViewer->PaintToBitmap();
  EXPECT_EQ(focused.Pixel(left, top) & 0xFFFFFF, 0u) << "the frame's first dot, black";
  EXPECT_EQ(focused.Pixel(left + 1, top) & 0xFFFFFF, 0xFFFFFFu) << "then white";
  EXPECT_EQ(focused.Pixel(left + 20, top + 20) & 0xFFFFFF, 0x00FF00u) << "inside, the picture";
  std::filesystem::remove_all(folder);
}

// A link focused below the view is scrolled to the middle of it, one above to the top; the
// arrows keep scrolling while a link has the focus.
TEST_F(PageKeyboardTest, FocusedLinkComesIntoViewAndArrowsScroll) {
  Load(PageWithFarLink());
  ASSERT_EQ(FViewer->Position(), 0);
  Press(VK_TAB);
  EXPECT_EQ(FViewer->Position(), 0) << "the first link is in view";
  Press(VK_TAB);
  const int farDown = FViewer->Position();
  EXPECT_GT(farDown, 300) << "the last link was brought into view";
  Press(VK_UP);
  EXPECT_EQ(FViewer->Position(), farDown - TPageViewer::SmallChange) << "Up still scrolls";
  Press(VK_TAB);
  EXPECT_EQ(FViewer->Position(), 5) << "around to the first link: its line (below the margin) at the top";
}

// More than 400 links: none is a tab stop (the page's fields still are).
TEST_F(PageKeyboardTest, PagesWithMoreThan400LinksHaveNoLinkStops) {
  for (int links : {400, 401}) {
    std::string page = "<form><input name=q></form>";
    for (int i = 0; i < links; ++i) page += "<a href=\"" + std::to_string(i) + ".htm\">" + std::to_string(i) + "</a> ";
    Load(page);
    EXPECT_EQ(FForm->TabStops().size(), links > 400 ? 1u : 401u) << links << " links";
  }
}

// Screen readers find the page as a document named by its title, each link by its name.
TEST_F(PageKeyboardTest, ScreenReadersReadTheTitleAndTheLinks) {
  Load("<title>Welcome</title><p>Read <a href=\"docs\\readme.txt\">the read-me file</a>.");
  const TAccessibleNode page = AccessibleTree(*FViewer);
  EXPECT_EQ(page.Name, "Welcome");
  EXPECT_EQ(page.Role, TAccessibleRole::Document);
  std::vector<std::string> links;
  for (const TAccessibleNode& child : page.Children)
    if (child.Role == TAccessibleRole::Link) links.push_back(child.Name);
  EXPECT_EQ(links, std::vector<std::string>{"the read-me file"});

  TAccessibleFocusLog log;
  Press(VK_TAB);
  EXPECT_EQ(log.Announced, std::vector<std::string>{"the read-me file"}) << "the focus change is announced";
}

// Titles and link titles reach readers as the page's characters, whatever the desktop's code page.
TEST_F(PageKeyboardTest, ScreenReadersHearThePagesOwnCharacters) {
  const std::string cp1251 = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">";
  const struct {
    const char* name;
    std::string page;
    const char* title;
    const char* link;
  } cases[] = {
      {"UTF-8", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>Русская страница</title><a href=x.htm>Ссылка</a>", "Русская страница",
       "Ссылка"},
      {"windows-1251", cp1251 + "<title>\xD0\xF3\xF1\xF1\xEA\xE0\xFF</title><a href=x.htm title=\"\xCF\xEE\xE4\xF1\xEA\xE0\xE7\xEA\xE0\">"
       "<img src=none.gif width=9 height=9></a>", "Русская", "Подсказка"},
  };
  for (const auto& c : cases) {
    Load(c.page);
    const TAccessibleNode page = AccessibleTree(*FViewer);
    EXPECT_EQ(page.Name, c.title) << c.name;
    std::vector<std::string> links;
    for (const TAccessibleNode& child : page.Children)
      if (child.Role == TAccessibleRole::Link) links.push_back(child.Name);
    EXPECT_EQ(links, std::vector<std::string>{c.link}) << c.name;
  }
}

// A picture link is heard by its ALT; the areas of an image map are links at the picture's place
// in the Tab order (the map read after the picture) named by ALT, else TITLE, else address, and
// Enter follows one; fields by a LABEL for their ID wherever it stands, else the text beside
// them, else TITLE, else NAME.
TEST_F(PageKeyboardTest, ScreenReadersHearPicturesAreasAndFieldsByTheirNames) {
  Load("<p><a href=\"a.htm\"><img src=\"none.gif\" alt=\"Picture\" width=20 height=20></a>"
       "<p><img src=\"none.gif\" usemap=\"#m\" width=60 height=20 border=0><p>Name <input name=who>"
       "<p><input type=checkbox name=c> Subscribe <p><input type=radio name=r> Red"
       "<p><input name=q title=\"Search words\"><p><input name=plain><p>Mail <input id=Mail name=m2>"
       "<map name=m><area coords=\"0,0,19,19\" href=\"one.htm\" alt=\"Area one\">"
       "<area coords=\"20,0,39,19\" href=\"two.htm\" title=\"Area two\"><area coords=\"40,0,59,19\" href=\"three.htm\">"
       "<area coords=\"0,0,59,19\" nohref></map><p><label for=mail>Your <b>e-mail</b>\n address</label>");
  const std::vector<std::string> heard = {"Picture", "Area one", "Area two", "three.htm", "Name",
                                          "Subscribe", "Red", "Search words", "plain", "Your e-mail address"};
  ASSERT_EQ(FForm->TabStops().size(), heard.size());
  TAccessibleFocusLog log;
  for (size_t i = 0; i < heard.size(); ++i) Press(VK_TAB);
  EXPECT_EQ(log.Announced, heard);
  for (int i = 0; i < 7; ++i) Press(VK_TAB, TShiftState{.Shift = true});
  FViewer->PaintToBitmap();
  const TAccessibleNode area = AccessibleTree(*Focused());
  ASSERT_EQ(area.Name, "Area two");
  EXPECT_EQ(area.Area.Width(), 20) << "the area's box on the picture";
  EXPECT_TRUE(area.Showing);
  EXPECT_EQ(area.Actions.front(), "Jump");
  Press(VK_RETURN);
  EXPECT_EQ(Followed, std::vector<std::string>{"two.htm"});
}

// A link is placed where its text was painted and shows only while in view; Tab brings a far
// one into view.
TEST_F(PageKeyboardTest, ScreenReadersFindLinksWhereTheyArePainted) {
  Load(PageWithFarLink());
  FViewer->PaintToBitmap();
  const auto link = [&](const std::string& name) {
    for (const TAccessibleNode& child : AccessibleTree(*FViewer).Children)
      if (child.Role == TAccessibleRole::Link && child.Name == name) return child;
    return TAccessibleNode{};
  };
  const TRect view = AccessibleTree(*FViewer).Area;
  const TAccessibleNode first = link("first");
  EXPECT_TRUE(first.Showing);
  EXPECT_FALSE(first.Area.IsEmpty());
  EXPECT_EQ(Intersection(first.Area, view), first.Area) << "inside the viewer";
  EXPECT_EQ(first.Actions, (std::vector<std::string>{"Jump", "SetFocus"}));
  EXPECT_FALSE(link("far down").Showing) << "below the view";
  Press(VK_TAB);
  Press(VK_TAB);
  FViewer->PaintToBitmap();
  const TAccessibleNode far = link("far down");
  EXPECT_TRUE(far.Showing) << "brought into view";
  EXPECT_EQ(Intersection(far.Area, view), far.Area);
  EXPECT_FALSE(link("first").Showing) << "scrolled out";
}

// htFocused draws the frame only while the focus is inside the viewer; htSingle always; htNone
// never.
TEST_F(PageKeyboardTest, FocusFrameFollowsTheBorderStyle) {
  Load("<body bgcolor=\"#ffffff\"><p><a href=\"a.htm\">a</a>");
  const auto framed = [&] { return (FViewer->PaintToBitmap().Pixel(100, 0) & 0xFFFFFF) != 0xFFFFFF; };
  EXPECT_FALSE(framed()) << "htFocused, no focus";
  Press(VK_TAB);
  EXPECT_TRUE(framed()) << "htFocused, a link inside has the focus";
  FViewer->SetBorderStyle(THTMLBorderStyle::htNone);
  EXPECT_FALSE(framed()) << "htNone";
  FViewer->SetBorderStyle(THTMLBorderStyle::htSingle);
  EXPECT_TRUE(framed()) << "htSingle, focused";
  Press(VK_TAB, TShiftState{.Shift = true});  // the only stop: stays
  FForm->SetFocus();
  TestApplication().ProcessMessages();
  EXPECT_TRUE(framed()) << "htSingle, not focused";
}

// 120 units are the desktop's lines per notch of 16 pixels each; a quarter notch scrolls a
// quarter as far, small deltas add up; the page-a-notch setting scrolls half the delta;
// touchpad pixels scroll those pixels.
TEST_F(PageKeyboardTest, WheelScrollsInProportionToItsDelta) {
  Load(PageWithFarLink());
  const struct {
    const char* name;
    int lines;
    std::vector<int> deltas;  // wheel units; pixels when pixels is set
    bool pixels;
    int expected;
  } cases[] = {
      {"one notch, 3 lines", 3, {-120}, false, 48},
      {"a quarter notch", 3, {-30}, false, 12},
      {"fifteen deltas of 8 make a notch", 3, std::vector<int>(15, -8), false, 48},
      {"one notch, 1 line", 1, {-120}, false, 16},
      {"one notch, a page a notch", 0, {-120}, false, 60},
      {"touchpad pixels", 3, {-25}, true, 25},
  };
  for (const auto& c : cases) {
    FViewer->SetPosition(0);
    SetWheelScrollLines(c.lines);
    for (int d : c.deltas) EXPECT_TRUE(c.pixels ? FViewer->MouseWheelPixels(d, 5, 5) : FViewer->MouseWheel(d, 5, 5));
    EXPECT_EQ(FViewer->Position(), c.expected) << c.name;
  }
  SetWheelScrollLines(3);
  FViewer->SetPosition(200);
  FViewer->MouseWheel(120, 5, 5);
  const int notch = 200 - FViewer->Position();
  FViewer->SetPosition(200);
  FViewer->MouseWheel(30, 5, 5);
  EXPECT_EQ((200 - FViewer->Position()) * 4, notch) << "a delta of 30 scrolls a quarter of what 120 scrolls";
}

}  // namespace
