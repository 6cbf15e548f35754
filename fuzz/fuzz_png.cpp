// PNG decoding, and the picture entry point that adds the palette transparency mask. Checks: a
// picture keeps to its budget and to what its image data can inflate to, a failure keeps
// nothing, decoding twice gives the same pixels, and a mask has its picture's size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "images/image_errors.h"
#include "images/image_loading.h"
#include "images/picture_budget.h"
#include "images/png/png_image.h"
#include "platform/inflate.h"
#include "platform/streams.h"

namespace {
bool Decode(const uint8_t* data, size_t size, int maskIndex, TPNGImage& png, TPictureBudget& budget) {
  png.SetMaskIndex(maskIndex);
  try {
    png.LoadFromBytes(data, size, &budget);
  } catch (const EDiscmenuError&) {
    FUZZ_CHECK(budget.Used() == 0);
    return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int maskIndex = size > 0 ? data[size - 1] : 0;
  TPictureBudget budget(kFuzzPictureBudgetPixels);
  TPNGImage png;
  if (Decode(data, size, maskIndex, png, budget)) {
    const int64_t pixels = static_cast<int64_t>(png.Width()) * png.Height();
    // At least one bit a pixel comes out of inflate.
    FUZZ_CHECK(pixels <= static_cast<int64_t>(size) * kMaxInflateRatio * 8);
    FUZZ_CHECK(budget.Used() >= pixels && budget.Peak() <= ImageLimits::MaxPixels);
    if (!png.Mask().Empty()) FUZZ_CHECK(png.Mask().Width() == png.Width() && png.Mask().Height() == png.Height());
    TPictureBudget again(kFuzzPictureBudgetPixels);
    TPNGImage second;
    FUZZ_CHECK(Decode(data, size, maskIndex, second, again));
    FUZZ_CHECK(static_cast<const TBitmap&>(second) == static_cast<const TBitmap&>(png) && second.Mask() == png.Mask());
  }

  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  Transparency transparent = Transparency::NotTransp;
  std::unique_ptr<TPictureMask> mask;
  TPictureBudget pictures(kFuzzPictureBudgetPixels);
  auto bitmap = GetImageAndMaskFromStream(stream, transparent, mask, &pictures);
  FUZZ_CHECK(pictures.Peak() <= ImageLimits::MaxPixels);
  if (!bitmap) {
    FUZZ_CHECK(!mask && pictures.Used() == 0);
    return 0;
  }
  if (mask) FUZZ_CHECK(mask->Width() == bitmap->Width() && mask->Height() == bitmap->Height());
  FUZZ_CHECK(!mask || transparent == Transparency::TPng);
  return 0;
}
