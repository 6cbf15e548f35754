// Hostile pictures against the picture budget: each is refused before its memory is taken, or
// takes memory in proportion to what it shows, counted in full. The peak a budget records is
// what the readers took at once; the real peak memory of the same files is measured by
// bench_images.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "../support/hostile_pictures.h"
#include "image_test_helpers.h"
#include "images/gif/gif_image.h"
#include "images/image_loading.h"
#include "images/picture_budget.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/streams.h"

namespace {

std::unique_ptr<TGIFImage> DecodeGif(const Bytes& file, TPictureBudget& budget) {
  TMemoryStream stream(file);
  bool nonAnimated = false;
  return CreateAGifFromStream(nonAnimated, stream, &budget);
}

TEST(PictureBudget, RefusesWhatIsNotLeftAndRemembersThePeak) {
  TPictureBudget budget(100);
  budget.Take(60, "a");
  EXPECT_THROW(budget.Take(41, "b"), EExcessiveSizeError);
  budget.Give(60);
  budget.TakeBytes(10, "c");  // 3 pixels
  EXPECT_EQ(budget.Used(), 3);
  EXPECT_EQ(budget.Peak(), 60);
  TPictureBudget picture(50);
  picture.Take(40, "d");
  picture.Give(30);
  budget.Absorb(picture, true);
  EXPECT_EQ(budget.Used(), 13);
  EXPECT_EQ(budget.Peak(), 60) << "3 + 40 stays below the earlier peak";
}

TEST(PictureBudget, LargeScreenWithOneTransparentPixel) {
  // 43 bytes: an 8192 x 8192 screen is a whole picture's pixels before anything else is
  // counted, so it is refused before its block is taken.
  const Bytes file = RegressionInput("gif/screen-8192-one-transparent-pixel.gif");
  ASSERT_EQ(file.size(), 43u);
  TPictureBudget budget(kPictureBudgetPixels);
  EXPECT_FALSE(DecodeGif(file, budget));
  EXPECT_EQ(budget.Used(), 0);
  EXPECT_LT(budget.Peak(), 1024);
  // At 4096 x 4096 it shows, and its mask costs nothing beyond the block's pixels.
  Bytes smaller = file;
  smaller[6] = 0, smaller[7] = 0x10, smaller[8] = 0, smaller[9] = 0x10;
  TPictureBudget enough(kPictureBudgetPixels);
  auto image = DecodeGif(smaller, enough);
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->HasTransparency());
  EXPECT_GE(enough.Used(), 4096 * 4096);
  EXPECT_LE(enough.Used(), 4096 * 4096 + 64);
  EXPECT_LE(enough.Peak(), 4096 * 4096 + 128);
}

TEST(PictureBudget, EveryFrameCountsWithItsTableAndBlock) {
  // The 31 MB original had 1.5 M frames; a budget of 1 Mi pixels stops a smaller one early.
  const Bytes file = ManyFramesGif(1, 1, 200000, true);
  TPictureBudget budget(1 << 20);
  EXPECT_FALSE(DecodeGif(file, budget));
  EXPECT_EQ(budget.Used(), 0);
  EXPECT_LE(budget.Peak(), 1 << 20);
  // What 3000 of them keep: a frame costs its 1-pixel block and its records, not a table.
  TPictureBudget enough(kPictureBudgetPixels);
  auto image = DecodeGif(RegressionInput("gif/3000-frames-local-tables.gif"), enough);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->FrameCount(), 3000);
  EXPECT_GE(enough.Used(), 3000 * 10);
  EXPECT_LE(enough.Used(), 3000 * 40);
}

TEST(PictureBudget, TinyFramesOnASmallScreenCostTheirBlocks) {
  // The 138 KB original had 6000 frames on 100 x 100: 60 M pixels of blocks. Under a budget
  // of 16 Mi pixels it stops at the frame that would pass it; 600 frames fit and cost their
  // blocks.
  const Bytes file = ManyFramesGif(100, 100, 6000, false);
  TPictureBudget small(16 << 20);
  EXPECT_FALSE(DecodeGif(file, small));
  EXPECT_EQ(small.Used(), 0);
  EXPECT_LE(small.Peak(), 16 << 20);
  TPictureBudget budget(kPictureBudgetPixels);
  auto image = DecodeGif(ManyFramesGif(100, 100, 600, false), budget);
  ASSERT_TRUE(image);
  EXPECT_GE(budget.Used(), 600LL * 100 * 100);
  EXPECT_LE(budget.Used(), 600LL * (100 * 100 + 64));
}

TEST(PictureBudget, ShortFilesClaimingLargePicturesTakeNothing) {
  const char* files[] = {"png/16384x4096-from-69-bytes.png", "bmp/rle8-16384x4096-from-1kb.bmp",
                         "jpeg/baseline-claiming-16384x4096.jpg", "jpeg/progressive-claiming-16384x4096.jpg"};
  for (const char* name : files) {
    const Bytes file = RegressionInput(name);
    ASSERT_FALSE(file.empty()) << name;
    TMemoryStream stream(file);
    Transparency transparent = Transparency::NotTransp;
    std::unique_ptr<TPictureMask> mask;
    TPictureBudget budget(kPictureBudgetPixels);
    EXPECT_FALSE(GetImageAndMaskFromStream(stream, transparent, mask, &budget)) << name;
    EXPECT_EQ(budget.Peak(), 0) << name;
  }
}

TEST(PictureBudget, PagePicturesShareTheBudget) {
  // A budget of eight 256 x 256 pictures (and a little) holds eight of them, not nine.
  PngLayout layout;
  layout.width = layout.height = 256;
  layout.colorType = 0;
  layout.samples.assign(size_t(256) * 256, 7);
  const Bytes file = WritePngWithLibpng(layout);
  TPictureBudget budget(8LL * 256 * 256 + 1024);
  std::vector<std::unique_ptr<TBitmap>> kept;
  for (int i = 0; i < 9; ++i) {
    TMemoryStream stream(file);
    Transparency transparent = Transparency::NotTransp;
    std::unique_ptr<TPictureMask> mask;
    kept.push_back(GetImageAndMaskFromStream(stream, transparent, mask, &budget));
    EXPECT_EQ(kept.back() != nullptr, i < 8) << "picture " << i + 1;
  }
  EXPECT_EQ(budget.Used(), 8LL * 256 * 256);
}

}  // namespace
