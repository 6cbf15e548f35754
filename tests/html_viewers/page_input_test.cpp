// The page viewer's mouse and keyboard input beyond link following: the middle-button and drag
// scroll loop, the link under the pointer and the hover's end, Shift+click, and the picture,
// right-click and double-click events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer_fixture.h"
#include "viewer_points.h"
#include "html/layout/font_runs.h"
#include "html/viewers/frame_viewer.h"
#include "platform/messages.h"
#include "platform/synthetic_input.h"

namespace {

// Eighty paragraphs make the page much taller than the viewer, so there is room to scroll both
// ways from position 400.
std::string TallPage() {
  std::string page = "<p>top";
  for (int i = 0; i < 80; ++i) page += "<p>Line " + std::to_string(i);
  return page;
}

class PageInputTest : public PageViewerFixture {
 protected:
  // Gives the client position of a character, counted by offset from where the text starts. The
  // text must be on screen. If it is not, the test is marked as failed and goes on with point 0,0
  // instead of reading an empty optional.
  TPoint PointOf(const std::u16string& text, int offset = 0) {
    const int position = DocumentPositionOf(Viewer(), text);
    const std::optional<TPoint> point = position < 0 ? std::nullopt : ClientPointOf(Viewer(), position + offset);
    if (!point) ADD_FAILURE() << "text not on screen";
    return point.value_or(TPoint{});
  }
};

struct MiddleScrollCase {
  const char* name;
  int distance;  // pointer from where the middle button went down
  // Pixels scrolled by each loop step; negative is up.
  int expectedStep;
};

// Up to 20 pixels from the anchor nothing moves, from 21 to 60 each step scrolls 8, and beyond
// that 32. At a distance of -61, two steps go from 400 to 336.
TEST_F(PageInputTest, MiddleButtonScrollsByDistanceFromItsAnchor) {
  const MiddleScrollCase cases[] = {
      {"inside the dead zone", 20, 0}, {"past 20 down", 21, 8},  {"past 60 down", 61, 32},
      {"at 60 down", 60, 8},           {"past 20 up", -21, -8},  {"past 60 up", -61, -32},
  };
  Viewer().LoadFromString(TallPage());
  for (const MiddleScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    Viewer().SetPosition(400);
    Viewer().MouseDown(TMouseButton::Middle, 100, 100);
    Viewer().MouseUp(TMouseButton::Middle, 100, 100);
    ASSERT_TRUE(Viewer().MiddleScrollMode()) << "a release where it was pressed keeps the mode";
    EXPECT_EQ(Viewer().Cursor(), TCursor::ScrollUpDown);
    Viewer().MouseMove(100, 100 + c.distance);
    EXPECT_EQ(Viewer().AutoScrolling(), c.expectedStep != 0);
    // The loop is stepped by hand, so the result does not depend on a timer. Two steps with the
    // pointer at rest show that scrolling goes on without further mouse moves.
    Viewer().ScrollLoopStep();
    Viewer().ScrollLoopStep();
    EXPECT_EQ(Viewer().Position(), 400 + 2 * c.expectedStep);
    if (c.expectedStep != 0) {
      EXPECT_EQ(Viewer().Cursor(), c.expectedStep < 0 ? TCursor::ScrollUp : TCursor::ScrollDown);
    }
    Viewer().MouseDown(TMouseButton::Left, 100, 100);
    EXPECT_FALSE(Viewer().MiddleScrollMode()) << "the next press ends the mode";
    // Releases the button so the next row does not start with it held down.
    Viewer().MouseUp(TMouseButton::Left, 100, 100);
  }
}

TEST_F(PageInputTest, MiddleButtonModeEndsOnAKeyOrAMovedRelease) {
  Viewer().LoadFromString(TallPage());
  Viewer().MouseDown(TMouseButton::Middle, 100, 100);
  Viewer().MouseMove(100, 150);
  EXPECT_TRUE(Viewer().AutoScrolling());
  // The key counts as handled because it ends the mode, although it has no other effect.
  EXPECT_TRUE(Viewer().KeyDown('A')) << "the key does nothing else";
  EXPECT_FALSE(Viewer().MiddleScrollMode());
  EXPECT_FALSE(Viewer().AutoScrolling());
  // A step that comes after the mode has ended must not scroll.
  Viewer().ScrollLoopStep();
  EXPECT_EQ(Viewer().Position(), 0);
  Viewer().MouseDown(TMouseButton::Middle, 100, 100);
  // Released 30 pixels from where it was pressed, the button was held and dragged, so the mode
  // ends with the release.
  Viewer().MouseUp(TMouseButton::Middle, 100, 130);
  EXPECT_FALSE(Viewer().MiddleScrollMode());
  EXPECT_TRUE(Viewer().KeyDown(VK_DOWN)) << "keys scroll again";
  EXPECT_EQ(Viewer().Position(), TPageViewer::SmallChange);
}

// The speed depends on how far the pointer is outside the page: one small change just past the
// edge, eight beyond 15 pixels. The positions add up as 1, 1 + 8 = 9, 9 + 8 = 17, and back to 9
// after one step up.
TEST_F(PageInputTest, DraggingPastTheEdgeScrollsAndExtendsTheSelection) {
  std::string page = "<p>";
  for (int i = 0; i < 80; ++i) page += "Line " + std::to_string(i) + "<br>";  // lines without gaps
  Viewer().LoadFromString(page);
  const TPoint start = PointOf(u"Line 3");
  Viewer().MouseDown(TMouseButton::Left, start.X, start.Y);
  const int bottom = Viewer().PaintArea().Bottom;
  Viewer().MouseMove(start.X, bottom + 1);
  EXPECT_TRUE(Viewer().AutoScrolling());
  Viewer().ScrollLoopStep();
  EXPECT_EQ(Viewer().Position(), TPageViewer::SmallChange) << "just below: one small change";
  Viewer().MouseMove(start.X, bottom + 30);
  Viewer().ScrollLoopStep();
  EXPECT_EQ(Viewer().Position(), 9 * TPageViewer::SmallChange) << "more than 15 below: eight";
  Viewer().PaintToBitmap();  // the selection follows the lines where they were painted
  Viewer().ScrollLoopStep();
  EXPECT_EQ(Viewer().Position(), 17 * TPageViewer::SmallChange);
  EXPECT_LT(Viewer().Document().SelStart, Viewer().Document().SelEnd);
  // The start stays at the line where the drag began, while the other end moves with the
  // scrolling.
  EXPECT_EQ(Viewer().Document().SelStart, DocumentPositionOf(Viewer(), u"Line 3"));
  Viewer().MouseMove(start.X, Viewer().PaintArea().Top - 20);
  Viewer().ScrollLoopStep();
  EXPECT_EQ(Viewer().Position(), 9 * TPageViewer::SmallChange) << "more than 15 above: eight up";
  Viewer().MouseMove(start.X, 100);
  Viewer().ScrollLoopStep();
  EXPECT_FALSE(Viewer().AutoScrolling()) << "back inside, the loop ends";
  Viewer().MouseUp(TMouseButton::Left, start.X, 100);
}

// The event is raised when the link under the pointer changes, not on each move. Going straight
// from one link to the next reports the new URL without an empty one between, and moving within a
// link reports nothing.
TEST_F(PageInputTest, HotSpotCoveredFollowsTheLinkUnderThePointer) {
  Viewer().LoadFromString(
      "<style>a:hover { color: red }</style><p>Plain text here <a href=\"a.htm\" title=\"Go to A\">first link</a>"
      " and <a href=\"b.htm\" target=\"side\">second</a>");
  std::vector<std::string> covered;
  Viewer().OnHotSpotCovered = [&](TPageViewer*, const std::string& url) { covered.push_back(url); };
  const TPoint plain = PointOf(u"Plain"), first = PointOf(u"first link", 2), second = PointOf(u"second", 2);
  Viewer().MouseEnter();
  Viewer().MouseMove(plain.X, plain.Y);
  EXPECT_EQ(Viewer().Cursor(), TCursor::IBeam);
  Viewer().MouseMove(first.X, first.Y);
  EXPECT_EQ(Viewer().Cursor(), TCursor::HandPoint);
  EXPECT_TRUE(Viewer().HoverTimerRunning());
  TFontObj* link = Viewer().Document().LinkList.front();
  EXPECT_TRUE(link->Hover) << "the page has a hover rule";
  Viewer().MouseMove(first.X + 1, first.Y);  // the same link: nothing new
  Viewer().MouseMove(second.X, second.Y);
  EXPECT_EQ(Viewer().HotSpotTarget(), "side");
  EXPECT_FALSE(link->Hover);
  Viewer().MouseMove(plain.X, plain.Y);
  Viewer().MouseMove(first.X, first.Y);
  // Runs the timer's handler directly. It clears the hover only once the pointer has left the
  // page, which the second call after MouseLeave shows.
  Viewer().HTMLTimerTimer();
  EXPECT_TRUE(link->Hover) << "the pointer is still over the page";
  Viewer().MouseLeave();
  Viewer().HTMLTimerTimer();
  EXPECT_FALSE(link->Hover);
  EXPECT_FALSE(Viewer().HoverTimerRunning());
  // The final empty entry comes from leaving the page, not from a move to plain text.
  EXPECT_EQ(covered, (std::vector<std::string>{"a.htm", "b.htm", "", "a.htm", ""}));
}

// The plain click sets the caret before "Hello", and the shifted one selects from there up to the
// clicked character, which is not included: "Hello wide " is 11 characters.
TEST_F(PageInputTest, ShiftClickExtendsTheSelectionFromTheCaret) {
  Viewer().LoadFromString("<p>Hello wide world and more");
  const TPoint hello = PointOf(u"Hello"), world = PointOf(u"world");
  SendMouseInput(Viewer(), TMouseAction::Press, TMouseButton::Left, {}, hello.X, hello.Y);
  SendMouseInput(Viewer(), TMouseAction::Release, TMouseButton::Left, {}, hello.X, hello.Y);
  EXPECT_EQ(Viewer().SelStart(), DocumentPositionOf(Viewer(), u"Hello"));
  TShiftState shift;
  shift.Shift = true;
  SendMouseInput(Viewer(), TMouseAction::Press, TMouseButton::Left, shift, world.X, world.Y);
  SendMouseInput(Viewer(), TMouseAction::Release, TMouseButton::Left, shift, world.X, world.Y);
  EXPECT_EQ(Viewer().SelText(), u"Hello wide ");
  EXPECT_EQ(Viewer().SelLength(), 11) << "the caret stays at the start";
}

TEST_F(PageInputTest, PicturesRightClicksAndDoubleClicksAreReported) {
  Viewer().LoadFromString(
      "<p>Some <a href=\"pic.htm\"><img src=\"none.gif\" width=\"40\" height=\"30\" border=\"0\"></a> "
      "words <a href=\"w.htm\" target=\"t\">linkword</a>");
  // Holds the last report of each event. The image stays null until the event first fires, and the
  // search for the picture relies on that.
  struct Reported {
    TImageObj* image = nullptr;
    int x = -1, y = -1;
  } over, click;
  Viewer().OnImageOver = [&](TPageViewer*, TImageObj* image, TShiftState, int x, int y) { over = {image, x, y}; };
  Viewer().OnImageClick = [&](TPageViewer*, TImageObj* image, TMouseButton, TShiftState, int x, int y) {
    click = {image, x, y};
  };
  std::vector<TRightClickParameters> rightClicks;
  Viewer().OnRightClick = [&](TPageViewer*, const TRightClickParameters& p) { rightClicks.push_back(p); };
  int doubles = 0;
  Viewer().OnMouseDouble = [&](TPageViewer*, TMouseButton, TShiftState, int, int) { ++doubles; };
  // Tells the viewer that the link has been dealt with, so a click does not load a page.
  Viewer().OnHotSpotClick = [](TPageViewer*, const std::string&, bool& handled) { handled = true; };
  Viewer().PaintToBitmap();
  // The picture's top left, found by its hit test.
  const TRect area = Viewer().PaintArea();
  TPoint corner{-1, -1};
  // Scans by rows from the top, so the first point over the picture is its top left corner. That
  // is why the position within the picture is 0,0 there and 5,7 after moving by as much.
  for (int y = area.Top; y < area.Bottom && corner.X < 0; ++y)
    for (int x = area.Left; x < area.Right && corner.X < 0; ++x) {
      Viewer().MouseMove(x, y);
      if (over.image) corner = {x, y};
    }
  ASSERT_GE(corner.X, 0) << "no picture on screen";
  EXPECT_EQ(over.x, 0);
  EXPECT_EQ(over.y, 0);
  Viewer().MouseMove(corner.X + 5, corner.Y + 7);
  EXPECT_EQ(over.x, 5);
  EXPECT_EQ(over.y, 7);
  // A right-button release alone raises both the picture click and the right-click event. The
  // picture lies inside a link, so the right-click also carries that link's URL.
  Viewer().MouseUp(TMouseButton::Right, corner.X + 5, corner.Y + 7);
  EXPECT_EQ(click.image, over.image);
  EXPECT_EQ(click.x, 5);
  const TPoint word = PointOf(u"linkword", 3);
  Viewer().MouseUp(TMouseButton::Right, word.X, word.Y);
  ASSERT_EQ(rightClicks.size(), 2u);
  EXPECT_EQ(rightClicks[0].ImageObj, over.image);
  EXPECT_EQ(rightClicks[0].PosInImageY, 7);
  EXPECT_EQ(rightClicks[0].HotURL, "pic.htm");
  EXPECT_EQ(rightClicks[1].ImageObj, nullptr);
  EXPECT_EQ(rightClicks[1].HotURL, "w.htm");
  EXPECT_EQ(rightClicks[1].HotTarget, "t");
  EXPECT_EQ(rightClicks[1].WordUnderCursor, u"linkword");
  EXPECT_TRUE(Viewer().HoverTimerRunning()) << "restarted after the owner's handler";
  Viewer().MouseDoubleClick(TMouseButton::Left, word.X, word.Y);
  EXPECT_EQ(doubles, 1);
}

// The pane passes on its viewer's hover events with the target in front of the URL. Leaving the
// link is reported with both empty, which gives "|".
TEST_F(PageInputTest, FrameViewerRelaysTheLinkUnderThePointer) {
  TFrameViewer pane(nullptr);
  pane.SetBounds(0, 0, 300, 200);
  std::vector<std::string> covered;
  pane.OnHotSpotTargetCovered = [&](TPageViewer*, const std::string& target, const std::string& url) {
    covered.push_back(target + "|" + url);
  };
  pane.LoadFromFile(Write("page.htm", "<p>Text <a href=\"x.htm\" target=\"main\">link</a> and needle"));
  TPageViewer* viewer = pane.GetActiveViewer();
  ASSERT_NE(viewer, nullptr);
  const std::optional<TPoint> link = ClientPointOf(*viewer, DocumentPositionOf(*viewer, u"link") + 1);
  ASSERT_TRUE(link);
  viewer->MouseMove(link->X, link->Y);
  // Two pixels above the bottom edge there is no text, so the pointer is off the link but still
  // over the page.
  viewer->MouseMove(link->X, viewer->PaintArea().Bottom - 2);
  EXPECT_EQ(covered, (std::vector<std::string>{"main|x.htm", "|"}));
  // The search ignores case and leaves the match selected in the viewer.
  EXPECT_TRUE(pane.FindEx(u"NEEDLE", TMatchCase::No, TSearchDirection::Forward));
  EXPECT_EQ(viewer->SelText(), u"needle");
}

}  // namespace
