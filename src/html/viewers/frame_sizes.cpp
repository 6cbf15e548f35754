/*
 * Turns a list of cell sizes into pixel edges, and edges back into shares after a line is dragged.
 * ReadFrameSizes codes each size as one int, ShareOut turns those into shares of an extent, and
 * LineOffsets scales the shares into edges. SharesAfterDrag takes such edges and returns shares
 * that LineOffsets can scale again. Nothing here keeps state between calls.
 */
#include "html/viewers/frame_sizes.h"

#include <algorithm>
#include <numeric>

#include "platform/ascii.h"

std::vector<int> ReadFrameSizes(std::string_view value) {
  std::vector<int> sizes;
  size_t i = 0;
  const auto atEnd = [&] { return i >= value.size(); };
  const auto isAny = [&](std::string_view set) { return !atEnd() && set.find(value[i]) != std::string_view::npos; };
  // Each pass pushes one entry even when nothing is left to read, so an empty value gives {-1} and
  // "100," gives {100, -1}.
  for (;;) {
    while (!atEnd() && !ascii::IsDigit(value[i]) && value[i] != '*' && value[i] != ',') ++i;
    int entry = -1;
    if (!atEnd() && ascii::IsDigit(value[i])) {
      int64_t n = 0;
      for (int digits = 0; !atEnd() && ascii::IsDigit(value[i]); ++i)
        if (++digits <= 20) n = std::min<int64_t>(n * 10 + (value[i] - '0'), 1'000'000'000);
      n = std::max<int64_t>(n, 1);
      while (!atEnd() && !isAny("%*,")) ++i;
      if (isAny("*")) {
        entry = -static_cast<int>(std::min<int64_t>(FrameSizeLimits::MaxWeight, n));
        ++i;
      } else if (isAny("%")) {
        // For "12.5%" n is 12, the scan above passed over ".5" to reach the percent sign, and the
        // entry is -112.
        entry = -static_cast<int>(std::min<int64_t>(FrameSizeLimits::MaxPercentEntry, n + 100));
        ++i;
      } else {
        entry = static_cast<int>(std::min<int64_t>(n, FrameSizeLimits::MaxPixels));
      }
    } else if (isAny("*")) {
      ++i;
    }
    sizes.push_back(entry);
    while (!atEnd() && value[i] != ',') ++i;
    if (atEnd() || static_cast<int>(sizes.size()) >= FrameSizeLimits::MaxEntries) return sizes;
    ++i;  // the comma
  }
}

int MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  const int64_t product = a * b;
  // Half the divisor is added away from zero before the truncating division: 7 / 2 becomes (7 + 1)
  // / 2 = 4, and -7 / 2 becomes (-7 - 1) / 2 = -4.
  const int64_t half = (c < 0 ? -c : c) / 2;
  const int64_t rounded = (product >= 0) == (c > 0) ? (product + (c > 0 ? half : -half)) / c
                                                   : (product - (c > 0 ? half : -half)) / c;
  return static_cast<int>(rounded);
}

std::vector<int> ShareOut(const std::vector<int>& sizes, int extent) {
  int pixels = 0, percents = 0, weights = 0;
  for (int s : sizes) {
    if (s > 0) pixels += s;
    else if (s <= -100) percents += -s - 100;
    else weights += -s;
  }
  std::vector<int> shares(sizes.size(), 0);
  const int free = extent - pixels;
  if (free > 0) {
    // With {100, -150, -1, -1} at 500, 400 is free, percentSpace is 250 and perWeight is 75,
    // giving 100, 250, 75, 75. Percentages that ask for more than is free divide what there is.
    const int percentSpace = std::min(MulDiv(extent, percents, 100), free);
    const int perWeight = weights > 0 ? (free - percentSpace) / weights : 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
      const int s = sizes[i];
      if (s > 0) shares[i] = s;
      else if (s <= -100) shares[i] = MulDiv(-s - 100, percentSpace, percents);
      else shares[i] = -s * perWeight;
    }
  } else {
    // The pixel entries use up the whole extent, so the others stay 0: {300, 300, -1} at 400 gives
    // 200, 200, 0.
    for (size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i] > 0) shares[i] = MulDiv(sizes[i], extent, pixels);
  }
  return shares;
}

std::vector<int> LineOffsets(const std::vector<int>& shares, int extent) {
  const int64_t total = std::accumulate(shares.begin(), shares.end(), int64_t{0});
  std::vector<int> offsets(shares.size() + 1, 0);
  int offset = 0;
  for (size_t i = 0; i < shares.size(); ++i) {
    offset += total > 0 ? MulDiv(shares[i], extent, total) : 0;
    offsets[i + 1] = offset;
  }
  return offsets;
}

std::vector<int> SharesAfterDrag(std::vector<int> offsets, int line, int position, int shareTotal) {
  // The first and last offsets are the outer edges and do not move.
  if (line <= 0 || line + 1 >= static_cast<int>(offsets.size())) return {};
  const int low = offsets[static_cast<size_t>(line) - 1] + 1, high = offsets[static_cast<size_t>(line) + 1] - 1;
  if (low > high) return {};  // no room between the neighbouring lines
  offsets[static_cast<size_t>(line)] = std::clamp(position, low, high);
  const int whole = offsets.back();
  std::vector<int> shares(offsets.size() - 1);
  for (size_t i = 0; i + 1 < offsets.size(); ++i) shares[i] = MulDiv(offsets[i + 1] - offsets[i], shareTotal, whole);
  return shares;
}
