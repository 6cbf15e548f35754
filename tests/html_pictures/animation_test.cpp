// Animated GIFs in pages on a clock the test drives: frames advance with their delays, copies
// of one picture run in step, and only what the last paint drew is advanced; the viewer's GIF
// timer stops while nothing animated is in view or the pane is hidden.
#include <gtest/gtest.h>

#include <vector>

#include "../support/test_application.h"
#include "html/viewers/gif_animator.h"
#include "html/viewers/page_viewer.h"
#include "picture_helpers.h"
#include "platform/clock.h"

namespace {

class RecordingTarget : public TAnimationTarget {
 public:
  void InvalidateRect(const TRect& rect, bool) override { Rects.push_back(rect); }
  std::vector<TRect> Rects;
};

TEST(Animation, CopiesOfOnePictureAdvanceInStepWithTheirDelays) {
  TManualClock clock;
  TPageRender render = RenderPictures("<p><img src=walker.gif> text <img src=walker.gif width=40>");
  TDocumentPictures& pictures = render.Document().Pictures;
  ASSERT_EQ(pictures.AnimatedGifs.size(), 2u);
  pictures.RestartAnimations();
  pictures.BeginPaint();
  render.Paint();
  RecordingTarget target;
  clock.Advance(99);  // each walker frame shows 100 ms
  pictures.CheckGIFList(target);
  EXPECT_TRUE(target.Rects.empty());
  clock.Advance(1);
  pictures.CheckGIFList(target);
  const auto images = ImagesOf(render.Document());
  EXPECT_EQ(images[0]->Gif()->CurFrame(), 2);
  EXPECT_EQ(images[1]->Gif()->CurFrame(), 2);
  // Only where each was drawn is painted again.
  ASSERT_EQ(target.Rects.size(), 2u);
  EXPECT_EQ(target.Rects[0], Bounds(images[0]->PaintX, images[0]->PaintY, 20, 10));
  EXPECT_EQ(target.Rects[1], Bounds(images[1]->PaintX, images[1]->PaintY, 40, 20));
  // Five frames, looping for ever: back to frame 1 after frame 5.
  for (int i = 0; i < 4; ++i) {
    clock.Advance(100);
    pictures.CheckGIFList(target);
  }
  EXPECT_EQ(images[0]->Gif()->CurFrame(), 1);
  EXPECT_EQ(images[0]->Gif()->LoopsDone(), 2);
  // The frames are shared, not copied per element.
  EXPECT_EQ(&images[0]->Gif()->Strip(), &images[1]->Gif()->Strip());
}

TEST(Animation, PicturesThePaintDidNotDrawStayStill) {
  TManualClock clock;
  TPageRender render = RenderPictures("<p><img src=walker.gif>");
  TDocumentPictures& pictures = render.Document().Pictures;
  pictures.RestartAnimations();
  pictures.BeginPaint();  // a paint that did not reach the picture
  RecordingTarget target;
  clock.Advance(1000);
  pictures.CheckGIFList(target);
  EXPECT_EQ(ImagesOf(render.Document())[0]->Gif()->CurFrame(), 1);
  EXPECT_FALSE(pictures.AnimationShown());
}

TEST(Animation, ViewerTimerRunsOnlyWhileAnAnimationIsInView) {
  TestApplication();
  TManualClock clock;
  TPageViewer viewer(nullptr);
  viewer.SetBounds(0, 0, 300, 100);
  std::string page = "<body bgcolor=white><p><img src=walker.gif>";
  for (int i = 0; i < 30; ++i) page += "<p>line " + std::to_string(i);
  page += "<p><img src=walker.gif>";
  viewer.LoadFromString(page, PicturesFolder() + "/page.htm");
  viewer.Widget();  // shown by painting into a bitmap below
  viewer.PaintToBitmap();
  EXPECT_TRUE(viewer.Animator().Running());  // the first walker is in view
  viewer.SetPosition(viewer.DocumentHeight());
  viewer.PaintToBitmap();
  EXPECT_TRUE(viewer.Animator().Running());  // now the second one
  // A hidden viewer stops at the next tick, whatever its last paint drew.
  viewer.SetVisible(false);
  viewer.Animator().Tick();
  EXPECT_FALSE(viewer.Animator().Running());
  // Scrolled so that no walker is in view: the paint leaves the timer off.
  viewer.SetVisible(true);
  viewer.SetPosition(viewer.DocumentHeight() / 2);
  viewer.PaintToBitmap();
  EXPECT_FALSE(viewer.Animator().Running());
}

}  // namespace
