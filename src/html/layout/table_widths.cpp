// Column widths. Each column has a minimum (its widest unbreakable content), a maximum (its
// content unwrapped) and a percentage (tenths of a percent), gathered from the cells that start
// in it; cells spanning several columns are taken after the single ones, narrowest span first,
// and spread what their columns lack over them. The widths are then chosen for the room there is:
// minima when it is short, maxima when it is ample, and in between by slack and percentages.
//
// Every column value is held within MaxCoordinate and sums are taken in 64 bits, so a table of
// any number of huge cells cannot overflow.
#include <algorithm>
#include <cstdint>

#include "html/layout/section_list.h"
#include "html/layout/table_objects.h"

namespace {

// a * b / c in 64 bits, rounded to nearest; 0 when c is 0.
int MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  const int64_t p = a * b;
  const int64_t q = (p >= 0) == (c > 0) ? (p + (c > 0 ? c : -c) / 2) / c : (p - (c > 0 ? c : -c) / 2) / c;
  return ClampCoordinate(q);
}

int Sum(const std::vector<int>& v, size_t from = 0, size_t to = SIZE_MAX) {
  int64_t s = 0;
  for (size_t i = from; i < std::min(to, v.size()); ++i) s += v[i];
  return ClampCoordinate(s);
}

// The real cells in the order their column spans are taken: single columns first.
std::vector<TCellObj*> CellsBySpan(const std::vector<std::unique_ptr<TCellList>>& rows) {
  std::vector<TCellObj*> cells;
  for (auto& row : rows)
    for (auto& cell : row->Cells) cells.push_back(cell.get());
  std::stable_sort(cells.begin(), cells.end(), [](const TCellObj* a, const TCellObj* b) { return a->ColSpan < b->ColSpan; });
  return cells;
}

// A span's columns [c, end) holding less than need grow in proportion to what they hold (the
// first takes it all when they hold nothing).
void GrowInProportion(std::vector<int>& v, size_t c, size_t end, int need) {
  const int total = Sum(v, c, end);
  if (total >= need) return;
  if (total == 0) {
    v[c] = need;
    return;
  }
  for (size_t i = c; i < end; ++i) v[i] += MulDiv(need - total, v[i], total);
}

// The span's columns [c, end) are set to need shared in proportion to what they held of total
// (evenly when they held nothing), the rounding loss to the first.
void ShareInProportion(std::vector<int>& v, size_t c, size_t end, int need, int total) {
  const int s = static_cast<int>(end - c);
  int64_t placed = 0;
  for (size_t i = c; i < end; ++i) {
    v[i] = total > 0 ? MulDiv(need, v[i], total) : need / s;
    placed += v[i];
  }
  if (placed < need) v[c] += static_cast<int>(need - placed);
}

}  // namespace

void ThtmlTable::TakeAbsoluteCell(const TCellObj& cell, int mn, int mx) {
  const auto c = static_cast<size_t>(cell.Col);
  const size_t end = c + static_cast<size_t>(cell.ColSpan);
  const bool absolute = cell.SpecWd > 0 && !cell.PercentWidth;
  if (absolute && cell.ColSpan == 1) mx = std::max(mn, cell.HzSpace + CellSpacing + cell.SpecWd);
  else if (absolute) mx = mn = std::max(mn, cell.SpecWd);
  if (cell.ColSpan == 1) {
    MinWidths[c] = std::max(MinWidths[c], mn);
    MaxWidths[c] = std::max(MaxWidths[c], mx);
    return;
  }
  GrowInProportion(MinWidths, c, end, mn);
  GrowInProportion(MaxWidths, c, end, mx);
}

void ThtmlTable::TakePercentCell(const TCellObj& cell, int mn, int mx, int p) {
  const auto c = static_cast<size_t>(cell.Col);
  const size_t end = c + static_cast<size_t>(cell.ColSpan);
  if (cell.ColSpan == 1) {
    MinWidths[c] = std::max(MinWidths[c], mn);
    MaxWidths[c] = std::max(MaxWidths[c], mx);
    Percents[c] = std::max(Percents[c], p);
    return;
  }
  int totMin = 0, totMax = 0, pctSum = 0, k = 0;
  for (size_t i = c; i < end; ++i) {
    totMin = ClampCoordinate(int64_t{totMin} + MinWidths[i]);
    totMax = ClampCoordinate(int64_t{totMax} + MaxWidths[i]);
    if (Percents[i] > 0) pctSum += Percents[i];
    else ++k;
  }
  const int exMin = mn - totMin, exMax = mx - totMax;
  if (p <= 0 && pctSum <= 0) {
    if (exMin > 0) ShareInProportion(MinWidths, c, end, mn, totMin);
    if (exMax > 0) ShareInProportion(MaxWidths, c, end, mx, totMax);
    return;
  }
  if (k == 0 && pctSum < p) {
    for (size_t i = c; i < end; ++i) Percents[i] = MulDiv(Percents[i], p, pctSum);
  } else if (k > 0 && (p - pctSum) / k > 0) {
    const int share = (p - pctSum) / k;
    for (size_t i = c; i < end; ++i)
      if (Percents[i] == 0) Percents[i] = share;
  }
  const int pt = std::max(pctSum, p);
  if (exMin > 0) {
    for (size_t i = c; i < end; ++i)
      MinWidths[i] += k > 0 && totMax > 0 ? MulDiv(exMin, MaxWidths[i], totMax) : MulDiv(exMin, Percents[i], pt);
  }
  if (exMax > 0) {
    for (size_t i = c; i < end; ++i) MaxWidths[i] += MulDiv(exMax, Percents[i], pt);
  }
}

void ThtmlTable::GetMinMax(WidthRule rule, int theWidth, int& min, int& max) {
  if (FMinMaxCycle == ParentList->CycleNumber && FMinMaxRule == rule && FMinMaxWidth == theWidth) {
    min = FMin;
    max = FMax;
    return;
  }
  std::fill(MinWidths.begin(), MinWidths.end(), 0);
  std::fill(MaxWidths.begin(), MaxWidths.end(), 0);
  std::fill(Percents.begin(), Percents.end(), 0);
  for (TCellObj* cell : CellsBySpan(Rows)) {
    int mn = 0, mx = 0;
    cell->Cell->MinMaxWidth(mn, mx);
    const int e = cell->HzSpace + CellSpacing;
    mn = ClampCoordinate(int64_t{mn} + e);
    mx = ClampCoordinate(int64_t{std::max(mx, 0)} + e);
    if (rule == WidthRule::Absolute) {
      TakeAbsoluteCell(*cell, mn, mx);
      continue;
    }
    const bool absolute = cell->SpecWd > 0 && !cell->PercentWidth;
    int p = 0;
    if (cell->PercentWidth) p = cell->SpecWd;
    else if (absolute && theWidth > 0) p = std::min(1000, MulDiv(cell->SpecWd, 1000, theWidth));
    TakePercentCell(*cell, mn, mx, p);
  }
  // Spreading spans may leave a column's maximum below its minimum; the choice of widths
  // below counts on slack that is never negative.
  for (size_t i = 0; i < MinWidths.size(); ++i) {
    MinWidths[i] = std::clamp(MinWidths[i], 0, MaxCoordinate);
    MaxWidths[i] = std::clamp(MaxWidths[i], MinWidths[i], MaxCoordinate);
  }
  min = Sum(MinWidths);
  max = Sum(MaxWidths);
  FMinMaxCycle = ParentList->CycleNumber;
  FMinMaxRule = rule;
  FMinMaxWidth = theWidth;
  FMin = min;
  FMax = max;
}

namespace {

// The narrowest width at which every percentage column gets its share and at least its maximum
// while the other columns together get their maxima; 0 without percentages (or above 100 %).
int64_t PercentageWidth(const std::vector<int>& maxs, const std::vector<int>& pcts) {
  int64_t pctSum = 0, nonPctMax = 0, a = 0;
  for (size_t i = 0; i < pcts.size(); ++i) {
    pctSum += pcts[i];
    if (pcts[i] == 0) nonPctMax += maxs[i];
    else a = std::max<int64_t>(a, MulDiv(maxs[i], 1000, pcts[i]));
  }
  if (pctSum <= 0 || pctSum > 1000) return 0;
  const int64_t b = pctSum < 1000 ? MulDiv(nonPctMax, 1000, 1000 - pctSum) : nonPctMax > 0 ? 30000 : 0;
  return std::max(a, b);
}

}  // namespace

void ThtmlTable::MinMaxWidth(int& min, int& max) {
  if (!Initialized) AddDummyCells();
  if (HasAbsWidths && SpecWidth <= 0) {
    GetMinMax(WidthRule::Absolute, 0, min, max);
  } else {
    GetMinMax(WidthRule::Percentages, SpecWidth, min, max);
    // A table without a width asks for the room its percentage columns need.
    if (SpecWidth <= 0) max = std::max<int>(max, ClampCoordinate(PercentageWidth(MaxWidths, Percents)));
  }
  min = std::max(ClampCoordinate(int64_t{min} + CellSpacing), SpecWidth);
  max = std::max(ClampCoordinate(int64_t{max} + CellSpacing), SpecWidth);
}

namespace {

// A table with a width to fill: percentage columns take their share of it, the others their
// minimum; then what is over or short is taken from or given to them.
void SpecifiedAndWillFit(std::vector<int>& widths, const std::vector<int>& mins, const std::vector<int>& maxs,
                         const std::vector<int>& pcts, int w) {
  const size_t n = widths.size();
  std::vector<bool> fixed(n, false);
  int64_t slackTotal = 0, pctTotal = 0;
  int nonPct = 0;
  for (size_t i = 0; i < n; ++i) {
    if (pcts[i] == 0) {
      widths[i] = mins[i];
      slackTotal += std::max(0, maxs[i] - mins[i]);
      ++nonPct;
    } else {
      const int share = MulDiv(w, pcts[i], 1000);
      if (share > mins[i]) {
        widths[i] = share;
        pctTotal += pcts[i];
      } else {
        widths[i] = mins[i];
        fixed[i] = true;
      }
    }
  }
  int64_t over = int64_t{Sum(widths)} - w;
  const auto unfixedPct = [&](size_t i) { return pcts[i] > 0 && !fixed[i]; };
  if (over > 0) {
    for (int round = 0; round < 4; ++round) {
      bool changed = false;
      for (size_t i = 0; i < n; ++i) {
        if (!unfixedPct(i) || pctTotal <= 0) continue;
        if (widths[i] - MulDiv(over, pcts[i], pctTotal) < mins[i]) {
          over -= widths[i] - mins[i];
          pctTotal -= pcts[i];
          widths[i] = mins[i];
          fixed[i] = true;
          changed = true;
        }
      }
      if (!changed) break;
    }
    if (pctTotal > 0 && over > 0) {
      const int64_t total = pctTotal;
      for (size_t i = 0; i < n; ++i)
        if (unfixedPct(i)) widths[i] -= MulDiv(over, pcts[i], total);
    }
  } else if (over < 0 && nonPct == 0) {
    if (pctTotal > 0)
      for (size_t i = 0; i < n; ++i)
        if (unfixedPct(i)) widths[i] += MulDiv(-over, pcts[i], pctTotal);
  } else if (over < 0 && slackTotal > 0 && slackTotal >= -over / 4) {
    for (size_t i = 0; i < n; ++i)
      if (pcts[i] == 0) widths[i] += MulDiv(-over, std::max(0, maxs[i] - mins[i]), slackTotal);
  } else if (over < 0) {
    for (size_t i = 0; i < n; ++i)
      if (pcts[i] == 0) widths[i] += static_cast<int>(-over / nonPct);
  }
  const int64_t sum = Sum(widths);
  if (n == 0) return;
  if (sum > w) {
    for (size_t i = 0; i < n; ++i) {
      if (fixed[i]) continue;
      widths[i] = std::max(0, static_cast<int>(widths[i] - (sum - w)));
      break;
    }
  } else {
    widths[0] += static_cast<int>(w - sum);
  }
}

// A table without a width: percentage columns decide how wide it must be to honour them all;
// when that does not fit, the percentages that cannot be kept are given up.
void NotSpecifiedAndWillFit(std::vector<int>& widths, std::vector<int>& mins, std::vector<int>& maxs,
                            std::vector<int>& pcts, int min, int max, int w) {
  const size_t n = widths.size();
  if (n == 0) return;
  int64_t pctSum = 0, nonPctMax = 0;
  for (size_t i = 0; i < n; ++i) {
    pctSum += pcts[i];
    if (pcts[i] == 0) nonPctMax += maxs[i];
  }
  if (pctSum > 0 && pctSum <= 1000) {
    const int64_t needed = PercentageWidth(maxs, pcts);
    if (w >= needed) {
      const int rest = nonPctMax > 0 ? MulDiv(needed, 1000 - pctSum, 1000) : 0;
      for (size_t i = 0; i < n; ++i)
        widths[i] = pcts[i] > 0 ? MulDiv(needed, pcts[i], 1000) : MulDiv(maxs[i], rest, nonPctMax);
      return;
    }
    int64_t cap = 268435455;
    // Each round gives up the percentages that cannot be met, or scales the rest to fit and
    // ends; the cap shrinks every round, so the rounds end.
    for (int round = 0; round < 64; ++round) {
      int64_t s = 0, d = 0;
      int remaining = 0;
      for (size_t i = 0; i < n; ++i) {
        if (pcts[i] > 0 && MulDiv(w, pcts[i], 1000) < mins[i]) pcts[i] = 0;
        if (pcts[i] == 0) s += mins[i];
        else {
          d += MulDiv(w, pcts[i], 1000);
          ++remaining;
        }
      }
      if (remaining == 0) break;
      if (s + d > w) {
        const int64_t nn = std::min<int64_t>(w - s, cap - 1);
        for (size_t i = 0; i < n; ++i)
          if (pcts[i] > 0) pcts[i] = std::max(0, MulDiv(pcts[i], nn, d));
        cap = nn;
        if (cap <= 0) break;
        continue;
      }
      for (size_t i = 0; i < n; ++i)
        if (pcts[i] > 0) mins[i] = maxs[i] = MulDiv(w, pcts[i], 1000);
      min = Sum(mins);
      max = Sum(maxs);
      break;
    }
  }
  if (max == min) {
    for (size_t i = 0; i < n; ++i) widths[i] = mins[i] + (w - min) / static_cast<int>(n);
  } else {
    for (size_t i = 0; i < n; ++i) widths[i] = mins[i] + MulDiv(maxs[i] - mins[i], int64_t{w} - min, int64_t{max} - min);
  }
  const int64_t diff = int64_t{w} - Sum(widths);
  if (diff != 0) {
    size_t widest = 0;
    int slack = 0;
    for (size_t i = 0; i < n; ++i)
      if (maxs[i] - mins[i] > slack) {
        slack = maxs[i] - mins[i];
        widest = i;
      }
    widths[widest] = std::max(0, static_cast<int>(widths[widest] + diff));
  }
}

}  // namespace

void ThtmlTable::ChooseWidths(int avail) {
  int min = 0, max = 0;
  const size_t n = Widths.size();
  if (HasAbsWidths && SpecWidth <= 0) {
    GetMinMax(WidthRule::Absolute, 0, min, max);
    if (avail < min) {
      Widths = MinWidths;
    } else if (avail >= max) {
      Widths = MaxWidths;
    } else {
      for (size_t i = 0; i < n; ++i)
        Widths[i] = MinWidths[i] + MulDiv(MaxWidths[i] - MinWidths[i], int64_t{avail} - min, int64_t{max} - min);
      int64_t diff = int64_t{avail} - Sum(Widths);
      for (size_t i = 0; i < n && diff != 0; ++i) {
        if (diff > 0) {
          ++Widths[i];
          --diff;
        } else if (MinWidths[i] < MaxWidths[i]) {
          --Widths[i];
          ++diff;
        }
      }
    }
  } else {
    GetMinMax(WidthRule::Percentages, avail, min, max);
    if (min >= avail) {
      Widths = MinWidths;
    } else if (SpecWidth > 0) {
      SpecifiedAndWillFit(Widths, MinWidths, MaxWidths, Percents, avail);
    } else {
      // The rounds may give up percentages and raise minima: they work on copies, so the next
      // layout of this cycle starts from the measured columns again.
      std::vector<int> mins = MinWidths, maxs = MaxWidths, pcts = Percents;
      NotSpecifiedAndWillFit(Widths, mins, maxs, pcts, min, max, avail);
    }
  }
  for (int& w : Widths) w = std::clamp(w, 0, MaxCoordinate);
  FColumnStarts.assign(n + 1, 0);
  int64_t x = 0;
  for (size_t i = 0; i < n; ++i) {
    x += Widths[i];
    FColumnStarts[i + 1] = ClampCoordinate(x);
  }
  TableWidth = ClampCoordinate(int64_t{CellSpacing} + x);
}
