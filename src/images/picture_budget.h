#pragma once
// The picture budget of a page or of a skin: the memory all its pictures may take together,
// in pixels of 4 bytes, frames, masks, colour tables and decoding buffers included. Whoever
// loads a page's or a skin's pictures makes one TPictureBudget of this size and reads every
// picture under it; each single picture also keeps to ImageLimits::MaxPixels.
#include <cstdint>

#include "platform/picture_budget.h"

// 128 Mi pixels: 512 MiB.
inline constexpr int64_t kPictureBudgetPixels = 128LL * 1024 * 1024;
