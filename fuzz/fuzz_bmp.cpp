// BMP reading through the picture entry point, with the lower-left corner mask. Checks: a
// picture keeps to its budget and to what its file can set, a failure keeps nothing, the mask
// has the picture's size, and reading twice gives the same pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_check.h"
#include "images/image_loading.h"
#include "images/picture_budget.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMemoryStream stream(std::vector<uint8_t>(data, data + size));
  Transparency transparent = Transparency::LLCorner;
  std::unique_ptr<TPictureMask> mask;
  TPictureBudget budget(kFuzzPictureBudgetPixels);
  auto bitmap = GetImageAndMaskFromStream(stream, transparent, mask, &budget);
  FUZZ_CHECK(budget.Peak() <= ImageLimits::MaxPixels);
  if (!bitmap) {
    FUZZ_CHECK(!mask && budget.Used() == 0);
    return 0;
  }
  // The entry point reads the other formats too; their own targets check them.
  if (KindOfImage(data, size) != ImageType::Bmp) return 0;
  const int64_t pixels = static_cast<int64_t>(bitmap->Width()) * bitmap->Height();
  // Uncompressed rows give at least one pixel a bit; RLE runs at most 255 pixels in 2 bytes.
  FUZZ_CHECK(pixels <= static_cast<int64_t>(size) * 128 + ImageLimits::UnprovenPixels);
  FUZZ_CHECK(mask && mask->Width() == bitmap->Width() && mask->Height() == bitmap->Height());
  FUZZ_CHECK(budget.Used() >= pixels);

  TBitmap second;
  try {
    second.LoadFromBytes(data, size);
  } catch (const EDiscmenuError&) {
    __builtin_trap();  // the entry point read it
  }
  FUZZ_CHECK(second == *bitmap);
  return 0;
}
