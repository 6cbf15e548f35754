/*
 * Hands out columns: Mark starts at the column FirstFree gives and stamps neighbours until one is
 * taken.
 */
#include "html/building/cell_manager.h"

#include <algorithm>
#include <climits>

int TCellManager::FirstFree(int row) const {
  for (size_t c = 0; c < FTakenUntil.size(); ++c)
    if (FTakenUntil[c] <= row) return static_cast<int>(c);
  return -1;
}

int TCellManager::Mark(int row, int colSpan, int rowSpan) {
  const int first = FirstFree(row);
  if (first < 0) return colSpan;
  // Row 2 with a span of 3 gives 5, so rows 2 to 4 are taken.
  const int until = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(row) + std::max(1, rowSpan)));
  int marked = 0;
  for (size_t c = static_cast<size_t>(first); c < FTakenUntil.size() && marked < colSpan && FTakenUntil[c] <= row; ++c) {
    FTakenUntil[c] = until;
    ++marked;
  }
  return std::max(1, marked);
}
