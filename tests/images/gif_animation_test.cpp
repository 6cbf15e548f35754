// The animation model of TGIFImage driven by a manual clock: frame delays, loop limits,
// invalidation, frame selection, copies sharing the strip, and drawing through the mask.
#include <gtest/gtest.h>

#include "image_test_helpers.h"
#include "images/gif/gif_image.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/streams.h"

namespace {

// Collects the rectangles in call order for the tests to count and compare, and fails the running
// test when a call does not ask for erasing.
struct RecordingTarget : TAnimationTarget {
  std::vector<TRect> invalidated;
  void InvalidateRect(const TRect& rect, bool erase) override {
    EXPECT_TRUE(erase);
    invalidated.push_back(rect);
  }
};

// Three 2 x 2 frames of colours 1, 2, 3 with the given delays (hundredths); index 0 is
// transparent in frame 1 when asked.
std::unique_ptr<TGIFImage> ThreeFrames(int loopCount, std::vector<int> delays = {0, 5, 10}, bool transparent = false) {
  GifSpec layout;
  layout.width = 2;
  layout.height = 2;
  layout.globalColors = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  layout.loopCount = loopCount;
  // Frame k + 1 is filled with index k + 1, so frame 1 is red, frame 2 green and frame 3 blue, and
  // one pixel tells which frame was drawn.
  for (int k = 0; k < 3; ++k) {
    GifFrameSpec f;
    f.width = f.height = 2;
    f.indices.assign(4, uint8_t(k + 1));
    // Entry 3 of a 2 x 2 frame is the pixel (1, 1). Index 0 appears nowhere else, so frames 2 and
    // 3 stay opaque although they name the same transparent index.
    if (k == 0 && transparent) f.indices[3] = 0;
    f.control = true;
    f.delay = delays[k];
    f.transparent = transparent ? 0 : -1;
    layout.frames.push_back(f);
  }
  bool nonAnimated = true;
  TMemoryStream stream(WriteGifWithGiflib(layout));
  auto image = CreateAGifFromStream(nonAnimated, stream);
  EXPECT_FALSE(nonAnimated);
  return image;
}

// Runs the timer every 10 ms until the animation stops or the time is up; returns the frames
// shown, in order, starting with the first.
std::vector<int> Play(TGIFImage& image, TManualClock& clock, int totalMs) {
  RecordingTarget target;
  std::vector<int> shown{image.CurFrame()};
  // The 10 ms step divides the delays of 30, 50 and 100 ms, so CheckTime runs at the moment a
  // frame is due.
  for (int t = 0; t < totalMs && image.Animating(); t += 10) {
    clock.Advance(10);
    const int before = image.CurFrame();
    image.CheckTime(target);
    if (image.CurFrame() != before) shown.push_back(image.CurFrame());
  }
  return shown;
}

TEST(GifAnimation, FramesChangeAfterTheirDelays) {
  TManualClock clock;
  auto image = ThreeFrames(0);
  image->SetAnimate(true);
  RecordingTarget target;
  // Delays of 0, 5 and 10 hundredths run as 30, 50 and 100 ms. Frame 1 is still up after 20 ms and
  // gives way at 30; frame 2 lasts 40 + 10 ms, frame 3 lasts 90 + 10 ms, then frame 1 returns.
  const struct {
    int advance, frame;
  } steps[] = {{20, 1}, {10, 2}, {40, 2}, {10, 3}, {90, 3}, {10, 1}};  // 30 ms, 50 ms, 100 ms
  for (const auto& s : steps) {
    clock.Advance(s.advance);
    image->CheckTime(target);
    EXPECT_EQ(image->CurFrame(), s.frame) << "after " << s.advance;
  }
  EXPECT_EQ(target.invalidated.size(), 3u);
}

TEST(GifAnimation, LoopLimits) {
  const struct {
    const char* name;
    int loopCount;
    // Loop count 2 means two repeats after the first pass: 3 passes of 3 frames, 9 entries, ending
    // on frame 3, where the image stays.
    std::vector<int> shown;
  } cases[] = {
      {"no loop extension plays once", -1, {1, 2, 3}},
      {"loop count 2 plays three passes", 2, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    TManualClock clock;
    auto image = ThreeFrames(c.loopCount);
    image->SetAnimate(true);
    EXPECT_EQ(Play(*image, clock, 10000), c.shown) << c.name;
    EXPECT_FALSE(image->Animating()) << c.name;
    EXPECT_EQ(image->CurFrame(), 3) << c.name;
  }
  TManualClock clock;
  auto endless = ThreeFrames(0);
  endless->SetAnimate(true);
  // 2000 / 180 is 11 whole passes in integer division, 33 changes plus the starting frame. The 20
  // ms left over are short of the 30 ms of frame 1, so they add no change.
  EXPECT_EQ(Play(*endless, clock, 2000).size(), 1u + 2000 / 180 * 3);  // 30 + 50 + 100 ms a pass
  EXPECT_TRUE(endless->Animating());
}

TEST(GifAnimation, NothingMovesUntilAnimated) {
  TManualClock clock;
  auto image = ThreeFrames(0);
  RecordingTarget target;
  clock.Advance(1000);
  image->CheckTime(target);
  EXPECT_EQ(image->CurFrame(), 1);
  EXPECT_TRUE(target.invalidated.empty());
}

TEST(GifAnimation, FrameChangeInvalidatesWhereItWasLastDrawn) {
  TManualClock clock;
  auto image = ThreeFrames(0);
  TBitmap surface(50, 50, 0xFF123456u);
  {
    TCanvas canvas(surface);
    image->Draw(canvas, 10, 20, 8, 6);
  }
  image->SetAnimate(true);
  RecordingTarget target;
  clock.Advance(30);
  image->CheckTime(target);
  ASSERT_EQ(target.invalidated.size(), 1u);
  // The rectangle is the drawn one, 10 + 8 and 20 + 6, not the 2 x 2 of the frame.
  EXPECT_EQ(target.invalidated[0], Rect(10, 20, 18, 26));
}

TEST(GifAnimation, SetCurrentFrameWraps) {
  auto image = ThreeFrames(0);
  // Above the last frame the number becomes 1, below 1 it becomes the last. This is not a modulo,
  // which would turn -5 into frame 1.
  const struct {
    int n, frame;
  } cases[] = {{2, 2}, {4, 1}, {0, 3}, {-5, 3}, {3, 3}};
  for (const auto& c : cases) {
    image->SetCurrentFrame(c.n);
    EXPECT_EQ(image->CurFrame(), c.frame) << c.n;
  }
}

TEST(GifAnimation, CopiesShareTheStripAndAnimateOnTheirOwn) {
  TManualClock clock;
  auto image = ThreeFrames(0);
  image->SetCurrentFrame(3);
  TGIFImage copy(*image);
  EXPECT_TRUE(copy.SharesStrip());
  EXPECT_EQ(&copy.Strip(), &image->Strip());
  EXPECT_EQ(copy.CurFrame(), 1);
  EXPECT_EQ(copy.LoopLimit(), image->LoopLimit());
  copy.SetAnimate(true);
  RecordingTarget target;
  clock.Advance(30);
  copy.CheckTime(target);
  EXPECT_EQ(copy.CurFrame(), 2);
  EXPECT_EQ(image->CurFrame(), 3);
  image.reset();  // the copy keeps the strip alive
  EXPECT_EQ(copy.Strip().Blocks[1].Pixel(0, 0), 0xFF00FF00u);
}

TEST(GifAnimation, DrawStretchesTheCurrentFrameThroughItsMask) {
  auto image = ThreeFrames(0, {0, 5, 10}, true);
  TBitmap surface(8, 4, 0xFF123456u);
  {
    TCanvas canvas(surface);
    image->Draw(canvas, 0, 0, 4, 4);  // frame 1 doubled: its lower-right pixel transparent
  }
  // Frame pixel (0, 1) covers columns 0-1 and rows 2-3, so (1, 3) is red; the transparent (1, 1)
  // covers columns and rows 2-3, where the surface shows through. Column 5 lies outside the drawn
  // 4 x 4.
  EXPECT_EQ(surface.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(surface.Pixel(1, 3), 0xFFFF0000u);
  EXPECT_EQ(surface.Pixel(3, 3), 0xFF123456u);
  EXPECT_EQ(surface.Pixel(5, 0), 0xFF123456u);
  image->Visible = false;
  // Frame 2 is green, so drawing in spite of Visible would replace the red left by the first draw.
  image->SetCurrentFrame(2);
  {
    TCanvas canvas(surface);
    image->Draw(canvas, 0, 0, 4, 4);
  }
  EXPECT_EQ(surface.Pixel(0, 0), 0xFFFF0000u) << "nothing drawn while not visible";
}

TEST(GifAnimation, FirstFrameBitmapAndMask) {
  auto opaque = ThreeFrames(0);
  EXPECT_EQ(opaque->GetBitMap().Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(opaque->GetMask(), nullptr);
  auto transparent = ThreeFrames(0, {0, 5, 10}, true);
  ASSERT_NE(transparent->GetMask(), nullptr);
  EXPECT_TRUE(transparent->GetMask()->Transparent(1, 1));
  EXPECT_FALSE(transparent->GetMask()->Transparent(0, 0));
  EXPECT_EQ(transparent->GetMaskedBitmap().PixelColor(1, 1), clBlack);
}

}  // namespace
