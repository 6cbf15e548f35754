// GIF decoding, strip composition and a few animation steps on arbitrary bytes. Checks: the
// picture keeps to its budget and to the size its file can describe, decoding twice gives the
// same strip, and the animation always shows a block of the logical screen's size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "images/gif/gif_image.h"
#include "images/picture_budget.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/streams.h"

namespace {
struct NullTarget : TAnimationTarget {
  void InvalidateRect(const TRect&, bool) override {}
};

// ',' + descriptor + LZW minimum + block terminator.
constexpr size_t kSmallestImage = 12;

std::unique_ptr<TGIFImage> Decode(const uint8_t* data, size_t size, TPictureBudget& budget) {
  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  bool nonAnimated = false;
  auto image = CreateAGifFromStream(nonAnimated, stream, &budget);
  FUZZ_CHECK(budget.Peak() <= ImageLimits::MaxPixels);
  if (!image) {
    FUZZ_CHECK(budget.Used() == 0);
    return image;
  }
  FUZZ_CHECK(nonAnimated == (image->FrameCount() < 2));
  return image;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TManualClock clock;
  TPictureBudget budget(kFuzzPictureBudgetPixels);
  auto image = Decode(data, size, budget);
  if (!image) return 0;
  const int64_t screen = static_cast<int64_t>(image->FrameWidth()) * image->FrameHeight();
  FUZZ_CHECK(image->FrameCount() >= 1 && static_cast<size_t>(image->FrameCount()) * kSmallestImage <= size);
  FUZZ_CHECK(budget.Used() >= screen * image->FrameCount());

  TPictureBudget again(kFuzzPictureBudgetPixels);
  auto second = Decode(data, size, again);
  FUZZ_CHECK(second && second->FrameCount() == image->FrameCount() && again.Used() == budget.Used());
  for (int k = 0; k < image->FrameCount(); ++k) FUZZ_CHECK(image->Strip().Blocks[k] == second->Strip().Blocks[k]);

  TGIFImage copy(*image);
  copy.SetAnimate(true);
  NullTarget target;
  for (int i = 0; i < 8; ++i) {
    clock.Advance(100);
    copy.CheckTime(target);
    const TBitmap& frame = copy.CurrentFrameImage();
    FUZZ_CHECK(frame.Width() == image->FrameWidth() && frame.Height() == image->FrameHeight());
  }
  const TPictureMask* mask = image->GetMask();
  FUZZ_CHECK(!mask == !image->HasTransparency());
  if (mask) FUZZ_CHECK(mask->Width() == image->FrameWidth() && mask->Height() == image->FrameHeight());
  return 0;
}
