#pragma once
// A fuzz target fails by stopping at the first broken check (libFuzzer ignores return values).
#define FUZZ_CHECK(condition)          \
  do {                                 \
    if (!(condition)) __builtin_trap(); \
  } while (0)

#include <cstdint>

// Pictures are decoded under a budget of 16 Mi pixels: a big but legal picture would spend the
// search's time filling memory rather than in the decoders' logic. The full budget has its own tests.
constexpr int64_t kFuzzPictureBudgetPixels = int64_t{1} << 24;
