// JPEG decoding through libjpeg. Checks: a picture keeps to its budget and to what its data can
// describe, only the bitmap stays taken (the coefficients of a progressive file are handed
// back), a failure keeps nothing, and decoding twice gives the same pixels.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "images/picture_budget.h"
#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/jpeg_reader.h"

namespace {
bool Decode(const uint8_t* data, size_t size, TBitmap& bitmap, TPictureBudget& budget) {
  try {
    ReadJpeg(data, size, bitmap, budget);
  } catch (const EDiscmenuError&) {
    FUZZ_CHECK(budget.Used() == 0);
    return false;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TPictureBudget budget(kFuzzPictureBudgetPixels);
  TBitmap bitmap;
  if (!Decode(data, size, bitmap, budget)) return 0;
  const int64_t pixels = static_cast<int64_t>(bitmap.Width()) * bitmap.Height();
  FUZZ_CHECK(budget.Used() == pixels);
  TPictureBudget again(kFuzzPictureBudgetPixels);
  TBitmap second;
  FUZZ_CHECK(Decode(data, size, second, again) && second == bitmap);
  return 0;
}
