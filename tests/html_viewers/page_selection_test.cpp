// Selecting in the page viewer: by dragging, by a double click on a word (not right after a link
// was followed), everything at once, and copying to the clipboard.
#include <gtest/gtest.h>

#include <string>

#include "../support/test_application.h"
#include "html/layout/hit_test.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/clipboard.h"

namespace {

class PageSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    FViewer = std::make_unique<TPageViewer>(nullptr);
    FViewer->SetBounds(0, 0, 300, 200);
    FViewer->LoadFromString("<p>Hello wide world<p>Second <a href=\"#x\">linked</a> line");
    FViewer->PaintToBitmap();  // characters are found where they were painted
  }
  // A point over the character at a document position (searched on the painted page).
  bool PointOf(int position, int& x, int& y) {
    for (y = 0; y < FViewer->Height(); ++y)
      for (x = 0; x < FViewer->Width(); ++x)
        if (CharacterPositionAt(FViewer->Document(), x, y + FViewer->Document().YOffset) == position) return true;
    return false;
  }
  int PositionOf(const std::u16string& word) {
    FViewer->SelectAll();
    const size_t at = FViewer->SelText().find(word);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
  }

  std::unique_ptr<TPageViewer> FViewer;
};

TEST_F(PageSelectionTest, DragSelectsAndCopies) {
  int x0, y0, x1, y1;
  ASSERT_TRUE(PointOf(PositionOf(u"Hello"), x0, y0));
  ASSERT_TRUE(PointOf(PositionOf(u"world"), x1, y1));
  FViewer->MouseDown(TMouseButton::Left, x0, y0);
  FViewer->MouseMove(x1, y1);
  FViewer->MouseUp(TMouseButton::Left, x1, y1);
  EXPECT_EQ(FViewer->SelText(), u"Hello wide ");
  FViewer->CopyToClipboard();
  EXPECT_EQ(ClipboardText(), u"Hello wide ");
  FViewer->SelectAll();
  EXPECT_EQ(FViewer->SelText(), u"Hello wide world\nSecond linked line");
  FViewer->SetNoSelect(true);
  EXPECT_EQ(FViewer->SelText(), u"");
}

TEST_F(PageSelectionTest, DoubleClickSelectsAWordButNotAfterALink) {
  int x, y;
  ASSERT_TRUE(PointOf(PositionOf(u"wide") + 1, x, y));
  FViewer->MouseDown(TMouseButton::Left, x, y);
  FViewer->MouseUp(TMouseButton::Left, x, y);
  FViewer->MouseDoubleClick(TMouseButton::Left, x, y);
  EXPECT_EQ(FViewer->SelText(), u"wide");
  ASSERT_TRUE(PointOf(PositionOf(u"linked") + 2, x, y));
  FViewer->SelectAll();
  FViewer->MouseDown(TMouseButton::Left, x, y);
  FViewer->MouseUp(TMouseButton::Left, x, y);  // follows the link
  FViewer->MouseDoubleClick(TMouseButton::Left, x, y);
  EXPECT_EQ(FViewer->SelText(), u"");
}

}  // namespace
