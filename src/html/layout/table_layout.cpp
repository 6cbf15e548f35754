// Laying a table out: column widths for the room given, then row heights from the cells'
// content measured at those widths, then each cell's content placed in its row with its
// vertical alignment. Cells are measured at Y 0 and placed once more at their final Y; a table
// inside a cell that is being measured only measures itself, and places its cells when the
// outermost table places its own, so each cell is laid out twice per layout, however deep the
// nesting. Row heights found while measuring are kept for the placing.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "html/layout/indent_manager.h"
#include "html/layout/section_list.h"
#include "html/layout/table_objects.h"

namespace {

// Sums over ranges of rows with additions to ranges, both in logarithmic time, so cells spanning
// many rows cost no more than the rows they name.
class RangeSums {
 public:
  explicit RangeSums(size_t n) : FA(n + 1, 0), FB(n + 1, 0) {}
  void Add(size_t from, size_t to, int64_t v) {  // [from, to)
    Update(from, v, v * static_cast<int64_t>(from));
    Update(to, -v, -v * static_cast<int64_t>(to));
  }
  int64_t Sum(size_t from, size_t to) const { return Prefix(to) - Prefix(from); }

 private:
  void Update(size_t i, int64_t a, int64_t b) {
    for (size_t k = i + 1; k < FA.size(); k += k & (~k + 1)) {
      FA[k] += a;
      FB[k] += b;
    }
  }
  int64_t Prefix(size_t n) const {  // sum of [0, n)
    int64_t a = 0, b = 0;
    for (size_t k = n; k > 0; k -= k & (~k + 1)) {
      a += FA[k];
      b += FB[k];
    }
    return a * static_cast<int64_t>(n) - b;
  }
  std::vector<int64_t> FA, FB;
};

struct PlacedCell {
  TCellObj* Cell;
  size_t Row;
};

std::unique_ptr<RangeSums> SumsOf(const std::vector<int64_t>& values) {
  auto sums = std::make_unique<RangeSums>(values.size());
  for (size_t k = 0; k < values.size(); ++k) sums->Add(k, k + 1, values[k]);
  return sums;
}

// A cell spanning rows [row, row + span) that needs more than they have gets the difference spread
// evenly over them, the remainder to the last.
void SpreadOverRows(RangeSums& sums, size_t row, size_t span, int64_t value) {
  const int64_t have = sums.Sum(row, row + span);
  if (value <= have) return;
  const int64_t extra = value - have;
  sums.Add(row, row + span, extra / static_cast<int64_t>(span));
  sums.Add(row + span - 1, row + span, extra % static_cast<int64_t>(span));
}

// Each row but the last gets base + round(f * part); the last takes the rest of h.
std::vector<int64_t> ScaleRows(const std::vector<int64_t>& base, const std::vector<int64_t>& part, double f, int h) {
  std::vector<int64_t> out(base.size(), 0);
  int64_t used = 0;
  for (size_t k = 0; k + 1 < base.size(); ++k) {
    out[k] = base[k] + static_cast<int64_t>(std::nearbyint(f * static_cast<double>(part[k])));
    used += out[k];
  }
  out[base.size() - 1] = h - used;
  return out;
}

// The heights of rows (at least one) for a table h high: the minimums when even they do not fit,
// else between minimum and desired, else the desired heights with the rest given to the rows
// without a height of their own (or scaled up when every row has one).
std::vector<int64_t> DistributeRowHeights(const std::vector<int64_t>& mins, std::vector<int64_t> desired,
                                          const std::vector<bool>& marked, int h) {
  const size_t rows = mins.size();
  int64_t totMin = 0, totDes = 0;
  size_t unmarked = 0;
  for (size_t k = 0; k < rows; ++k) {
    desired[k] = std::max(desired[k], mins[k]);
    totMin += mins[k];
    totDes += desired[k];
    if (!marked[k]) ++unmarked;
  }
  if (totMin >= h) return mins;
  if (totDes >= h) {
    std::vector<int64_t> room(rows);
    for (size_t k = 0; k < rows; ++k) room[k] = desired[k] - mins[k];
    const double f = totDes > totMin ? static_cast<double>(h - totMin) / static_cast<double>(totDes - totMin) : 0.0;
    return ScaleRows(mins, room, f, h);
  }
  if (unmarked == 0) {
    const double f = totDes > 0 ? static_cast<double>(h) / static_cast<double>(totDes) : 0.0;
    return ScaleRows(std::vector<int64_t>(rows, 0), desired, f, h);
  }
  std::vector<int64_t> out = desired;
  const int64_t share = (h - totDes) / static_cast<int64_t>(unmarked);
  int64_t given = 0;
  size_t last = 0;
  for (size_t k = 0; k < rows; ++k) {
    if (marked[k]) continue;
    out[k] += share;
    given += share;
    last = k;
  }
  out[last] += h - totDes - given;
  return out;
}

}  // namespace

void ThtmlTable::MeasureCellHeight(TCellObj& cell, int pctBase, int64_t& need, int64_t& want) {
  cell.SpanWidth = FColumnStarts[static_cast<size_t>(cell.Col + cell.ColSpan)] - FColumnStarts[static_cast<size_t>(cell.Col)];
  int target = 0;
  if (cell.SpecHt > 0) target = cell.SpecHt;
  else if (cell.SpecHtPercent > 0) target = static_cast<int>(int64_t{pctBase} * cell.SpecHtPercent / 100);
  int scrollWidth = 0, curs = 0;
  cell.ContentHeight = cell.Cell->DoLogic(0, std::max(0, cell.SpanWidth - cell.HzSpace - CellSpacing),
                                          std::max(0, target - cell.VrSpace), 0, scrollWidth, curs);
  need = std::max<int64_t>(int64_t{cell.ContentHeight} + cell.VrSpace, cell.SpecHt) + CellSpacing;
  want = std::max<int64_t>(need, int64_t{target} + CellSpacing);
}

void ThtmlTable::FindRowHeights(int aHeight) {
  const size_t rows = Rows.size();
  const int h = aHeight - CellSpacing;
  std::vector<int64_t> mins(rows, 0), desired(rows, 0);
  std::vector<bool> marked(rows, false);
  std::vector<PlacedCell> cells;
  for (size_t r = 0; r < rows; ++r)
    for (auto& cell : Rows[r]->Cells) cells.push_back({cell.get(), r});
  std::stable_sort(cells.begin(), cells.end(),
                   [](const PlacedCell& a, const PlacedCell& b) { return a.Cell->RowSpan < b.Cell->RowSpan; });
  const int pctBase = static_cast<int>(std::max<int64_t>(0, int64_t{h} - int64_t{CellSpacing} * static_cast<int64_t>(rows)));
  std::unique_ptr<RangeSums> minSums, desSums;
  ++ParentList->TablesMeasuring;
  for (const PlacedCell& pc : cells) {
    TCellObj& cell = *pc.Cell;
    const size_t s = static_cast<size_t>(cell.RowSpan);
    int64_t need = 0, want = 0;
    MeasureCellHeight(cell, pctBase, need, want);
    if (cell.SpecHt > 0 || cell.SpecHtPercent > 0)
      for (size_t k = pc.Row; k < pc.Row + s; ++k) marked[k] = true;
    if (s == 1) {
      mins[pc.Row] = std::max(mins[pc.Row], need);
      desired[pc.Row] = std::max(desired[pc.Row], want);
      continue;
    }
    if (!minSums) {
      // The single rows are all measured: spans now add to what they found.
      minSums = SumsOf(mins);
      desSums = SumsOf(desired);
    }
    SpreadOverRows(*minSums, pc.Row, s, need);
    SpreadOverRows(*desSums, pc.Row, s, want);
  }
  --ParentList->TablesMeasuring;
  if (minSums) {
    for (size_t k = 0; k < rows; ++k) {
      mins[k] = minSums->Sum(k, k + 1);
      desired[k] = desSums->Sum(k, k + 1);
    }
  }
  Heights.assign(rows, 0);
  if (rows == 0) return;
  const std::vector<int64_t> out = DistributeRowHeights(mins, desired, marked, h);
  for (size_t k = 0; k < rows; ++k) Heights[k] = static_cast<int>(std::clamp<int64_t>(out[k], 0, MaxCoordinate));
}

void ThtmlTable::PlaceCells(int y, int& curs) {
  for (size_t r = 0; r < Rows.size(); ++r) {
    for (auto& cellPtr : Rows[r]->Cells) {
      TCellObj& cell = *cellPtr;
      const int d = cell.SpanHeight - cell.ContentHeight - CellSpacing - cell.VrSpace;
      switch (cell.VAlign) {
        case ATop: cell.YIndent = 0; break;
        case AMiddle: cell.YIndent = d / 2; break;
        case ABaseline: case ABottom: cell.YIndent = d; break;
        default: break;
      }
      cell.LayoutX = ClampCoordinate(int64_t{LayoutX} + FColumnStarts[static_cast<size_t>(cell.Col)]);
      cell.LayoutY = ClampCoordinate(int64_t{y} + FRowStarts[r]);
      const int contentY =
          ClampCoordinate(int64_t{cell.LayoutY} + CellSpacing + cell.PadTop + cell.BrdTop + cell.YIndent);
      int scrollWidth = 0;
      cell.Cell->DoLogic(contentY, std::max(0, cell.SpanWidth - CellSpacing - cell.HzSpace),
                         std::max(0, cell.SpanHeight - cell.VrSpace - CellSpacing), 0, scrollWidth, curs);
    }
  }
}

int ThtmlTable::DrawLogic(int x, int y, int, int, int aWidth, int aHeight, int, IndentManager&, int& maxWidth,
                          int& curs) {
  if (!Initialized) AddDummyCells();
  LayoutY = TopY = PaintTop = y;
  LayoutX = x;
  FirstChar = curs;
  // Text inside the cells is not a list item's first line.
  int* const baselineSlot = ParentList->FirstLineBaselineSlot;
  ParentList->FirstLineBaselineSlot = nullptr;
  const int avail = std::max(0, (SpecWidth > 0 ? SpecWidth : aWidth) - CellSpacing);
  ChooseWidths(avail);
  if (FHeightsCycle != ParentList->CycleNumber || FHeightsWidth != avail || FHeightsHeight != aHeight) {
    FindRowHeights(aHeight);
    FHeightsCycle = ParentList->CycleNumber;
    FHeightsWidth = avail;
    FHeightsHeight = aHeight;
  }
  const size_t rows = Rows.size();
  FRowStarts.assign(rows + 1, 0);
  for (size_t r = 0; r < rows; ++r) {
    Rows[r]->RowHeight = Heights[r];
    FRowStarts[r + 1] = ClampCoordinate(int64_t{FRowStarts[r]} + Heights[r]);
  }
  for (size_t r = 0; r < rows; ++r) {
    int maxSpan = Heights[r];
    for (auto& cell : Rows[r]->Cells) {
      cell->SpanWidth = FColumnStarts[static_cast<size_t>(cell->Col + cell->ColSpan)] - FColumnStarts[static_cast<size_t>(cell->Col)];
      cell->SpanHeight = FRowStarts[r + static_cast<size_t>(cell->RowSpan)] - FRowStarts[r];
      maxSpan = std::max(maxSpan, cell->SpanHeight);
    }
    Rows[r]->MaxSpanHeight = maxSpan;
  }
  if (ParentList->TablesMeasuring == 0) PlaceCells(y, curs);
  BoxHeight = PaintHeight = ClampCoordinate(int64_t{FRowStarts[rows]} + CellSpacing);
  BottomY = PaintBottom = ClampCoordinate(int64_t{y} + BoxHeight);
  CharCount = curs - FirstChar;
  maxWidth = TableWidth;
  ParentList->FirstLineBaselineSlot = baselineSlot;
  if (baselineSlot && *baselineSlot == 0) *baselineSlot = BottomY;
  return BoxHeight;
}
