// Scrolling in a shown viewer: a step moves what the screen shows and paints only the strip it
// uncovers. After any mix of steps the screen must show what a whole repaint shows, with the
// page's form control moved along (or put away once out of view).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/form.h"
#include "platform/messages.h"
#include "platform/timer.h"
#include "viewer_fixture.h"

namespace {

class ScrollingTest : public PageViewerFixture {
 protected:
  // The viewer on a shown window.
  void Show() {
    FWindow = std::make_unique<TForm>(nullptr);
    FWindow->SetBounds(0, 0, 300, 200);
    Viewer().SetParent(FWindow.get());
    FWindow->Show();
  }
  void TearDown() override {
    Viewer().SetParent(nullptr);
    FWindow.reset();
    PageViewerFixture::TearDown();
  }
  // Pixels of the paint area that differ between the screen and a whole repaint, once the window
  // system has delivered the pending paints: they are waited for until the screen matches, for at
  // most 10 s however busy the machine.
  int DifferencesFromWholeRepaint() {
    const int64_t start = TickCountMs();
    int differences;
    do {
      TestApplication().ProcessMessages();
      differences = ScreenDifferences();
    } while (differences > 0 && TickCountMs() - start < 10000);
    return differences;
  }
  int ScreenDifferences() {
    const TBitmap shown = Viewer().ShownPixels();
    const TBitmap whole = Viewer().PaintToBitmap();
    EXPECT_EQ(shown.Width(), whole.Width());
    if (shown.Width() != whole.Width() || shown.Height() != whole.Height()) return -1;
    const TRect area = Viewer().PaintArea();
    int differences = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
      for (int x = area.Left; x < area.Right; ++x) differences += shown.PixelColor(x, y) != whole.PixelColor(x, y);
    return differences;
  }
  std::unique_ptr<TForm> FWindow;
};

std::string StripedPage() {
  std::string page = "<body bgcolor=white>";
  for (int i = 0; i < 80; ++i) {
    const char* colour = i % 3 == 0 ? "#c00000" : i % 3 == 1 ? "#00a000" : "#0000c0";
    page += "<div style=\"background-color:" + std::string(colour) + "; color:white\">Line " + std::to_string(i) + "</div>";
    if (i == 12) page += "<input type=text value=\"in the page\" size=12>";
  }
  return page;
}

TEST_F(ScrollingTest, StepsShowWhatAWholeRepaintShows) {
  Viewer().LoadFromString(StripedPage());
  Show();
  ASSERT_EQ(DifferencesFromWholeRepaint(), 0) << "the first paint";
  const struct {
    const char* name;
    int key;
  } steps[] = {{"Down", VK_DOWN}, {"Down again", VK_DOWN}, {"Page Down", VK_NEXT}, {"Up", VK_UP},
               {"Page Down past the control", VK_NEXT}, {"Page Up", VK_PRIOR}, {"End", VK_END}, {"Home", VK_HOME}};
  for (const auto& s : steps) {
    ASSERT_TRUE(Viewer().KeyDown(s.key)) << s.name;
    EXPECT_EQ(DifferencesFromWholeRepaint(), 0) << s.name << " to " << Viewer().Position();
  }
  for (int i = 0; i < 6; ++i) Viewer().MouseWheel(-120, 10, 10);  // several steps before one paint
  EXPECT_EQ(DifferencesFromWholeRepaint(), 0) << "wheel steps at " << Viewer().Position();
}

}  // namespace
