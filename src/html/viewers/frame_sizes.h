#pragma once
// The arithmetic of a frame set: reading its ROWS or COLS list into size entries, sharing the
// frame set's extent out among its cells, and the pixel sizes of the cells at a given extent.
#include <cstdint>
#include <string_view>
#include <vector>

// Size entries: 1..5000 pixels; -1..-99 a weight (n* gives -n, * or an empty entry -1);
// -101..-1000 a percentage (n% gives -(n + 100)).
struct FrameSizeLimits {
  static constexpr int MaxEntries = 20;
  static constexpr int MaxPixels = 5000;
  static constexpr int MaxWeight = 99;
  static constexpr int MaxPercentEntry = 1000;
};

// The entries of a ROWS or COLS value; never empty, at most MaxEntries long.
std::vector<int> ReadFrameSizes(std::string_view value);

// The share of each entry in an extent: pixel entries keep their size when they fit (scaled down
// when they do not), percentages take their part of the extent and weights the rest.
std::vector<int> ShareOut(const std::vector<int>& sizes, int extent);

// a * b / c in 64 bits, rounded to the nearest integer (0 when c is 0).
int MulDiv(int64_t a, int64_t b, int64_t c);

// The far edge of each cell when the shares are scaled to an extent: offsets[0] = 0 and
// offsets[i + 1] = the end of cell i. A total share of 0 gives every cell size 0.
std::vector<int> LineOffsets(const std::vector<int>& shares, int extent);

// The shares after the line between cell line - 1 and cell line was moved to position (kept a
// pixel inside its neighbours): every share becomes its new pixel span in proportion to the
// whole. Empty when the line cannot move.
std::vector<int> SharesAfterDrag(std::vector<int> offsets, int line, int position, int shareTotal);
