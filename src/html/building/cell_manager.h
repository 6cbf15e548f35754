#pragma once
// Which of the columns that COL and COLGROUP define are taken by cells, row by row. Cells take
// columns from the first free one of their row, and a cell's columns stay taken down to the end
// of its rows; so a column is free in row r when every cell that took it ended above r, and
// one number per column says so.
#include <cstddef>
#include <vector>

class TCellManager {
 public:
  explicit TCellManager(size_t columns) : FTakenUntil(columns, 0) {}

  // The first column free in the row, or -1.
  int FirstFree(int row) const;
  // Takes columns for a cell starting in the row; returns its column span, cut short where a
  // taken column or the last defined one stops it.
  int Mark(int row, int colSpan, int rowSpan);

 private:
  std::vector<int> FTakenUntil;
};
