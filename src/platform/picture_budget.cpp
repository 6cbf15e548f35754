/*
 * Keeps a running count of pixels in use and its highest value; a refused Take throws before
 * changing either.
 */
#include "platform/picture_budget.h"

#include <string>

#include "platform/errors.h"

void TPictureBudget::Take(int64_t pixels, const char* what) {
  // Comparing with what is left avoids a sum that could overflow.
  if (pixels < 0 || pixels > Left()) {
    throw EExcessiveSizeError(std::string("Picture too large: ") + what + " needs " + std::to_string(pixels) +
                              " pixels of memory, " + std::to_string(Left() < 0 ? 0 : Left()) + " are left of " +
                              std::to_string(FPixels));
  }
  FUsed += pixels;
  if (FUsed > FPeak) FPeak = FUsed;
}

void TPictureBudget::Give(int64_t pixels) {
  FUsed -= pixels;
  if (FUsed < 0) FUsed = 0;
}

void TPictureBudget::Absorb(const TPictureBudget& picture, bool keep) {
  // With 100 used and a picture that peaked at 50, the peak becomes at least 150, even if the
  // picture keeps only 20.
  if (FUsed + picture.Peak() > FPeak) FPeak = FUsed + picture.Peak();
  if (keep) Take(picture.Used(), "picture");
}
