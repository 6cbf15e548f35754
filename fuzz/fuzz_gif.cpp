// GIF decoding, strip composition and a few animation steps on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/gif/gif_image.h"
#include "platform/clock.h"
#include "platform/streams.h"

namespace {
struct NullTarget : TAnimationTarget {
  void InvalidateRect(const TRect&, bool) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TManualClock clock;
  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  bool nonAnimated = false;
  auto image = CreateAGifFromStream(nonAnimated, stream);
  if (!image) return 0;
  TGIFImage copy(*image);
  copy.SetAnimate(true);
  NullTarget target;
  for (int i = 0; i < 8; ++i) {
    clock.Advance(100);
    copy.CheckTime(target);
  }
  const TBitmap frame = copy.CurrentFrameImage();
  image->GetBitMap();
  image->GetMask();
  return frame.Width() == image->FrameWidth() ? 0 : 1;
}
