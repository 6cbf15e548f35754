// Making the table objects from their tags and style, and normalising a table once before it is
// first measured: cells learn their columns, spans are cut to the table, cells complete their
// paddings, borders and backgrounds from their row and table.
#include "html/layout/table_objects.h"

#include <algorithm>
#include <cstdint>

#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "platform/ascii.h"

using P = PropIndices;

namespace {

bool ReadColor(const TAttribute& a, TColor& color) { return ColorFromString(a.Text, HexPound::Optional, color); }

}  // namespace

// ---- Cells ----

TCellObj::TCellObj(TSectionList* document, AlignmentType vAlign, const TAttributeList* attributes, TProperties& props)
    : VAlign(vAlign), Cell(std::make_unique<TCell>(document, nullptr, props.ElemTag)) {
  if (attributes) ReadAttributes(*attributes);
  AlignmentType styled;
  if (props.GetVertAlign(styled) && (styled == ATop || styled == AMiddle || styled == ABaseline || styled == ABottom))
    VAlign = styled;
  props.GetFont();  // measures the element's font, which gives its em and ex sizes
  EmPixels = props.EmSize;
  ExPixels = props.ExSize;
  ReadStyledSize(props);
  const TColor background = props.GetBackgroundColor();
  if (background != clNone) BackgroundColor = background;
  std::string image;
  if (props.GetBackgroundImage(image) && !image.empty()) {
    BackgroundImage = image;
    props.GetBackgroundPos(EmPixels, ExPixels, BackgroundPos);
  }
  ReadBoxStyle(props);
}

void TCellObj::ReadAttributes(const TAttributeList& attributes) {
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Sym) {
      case BGColorSy: ReadColor(a, BackgroundColor); break;
      case BackgroundSy:
        if (!a.Text.empty()) BackgroundImage = a.Text;
        break;
      case ColSpanSy:
        if (a.Value > 1) ColSpan = std::min(a.Value, TableLimits::MaxColSpan);
        break;
      case RowSpanSy:
        if (a.Value > 1) RowSpan = a.Value;  // cut to the rows left at normalisation
        break;
      case WidthSy:
        if (HasPercent(a.Text)) {
          if (a.Value >= 1 && a.Value <= 100) {
            SpecWd = a.Value * 10;
            PercentWidth = true;
          }
        } else if (a.Value > 0) {
          SpecWd = std::min(a.Value, MaxLength);
        }
        break;
      case HeightSy:
        if (HasPercent(a.Text)) SpecHtPercent = std::clamp(a.Value, 0, 100);
        else SpecHt = std::clamp(a.Value, 0, MaxLength);
        break;
      default:
        break;
    }
  }
}

void TCellObj::ReadStyledSize(const TProperties& props) {
  const TPropValue& width = props[P::Width];
  if (width.IsText() && !width.Text().empty() && width.Text() != "auto") {
    if (HasPercent(width.Text())) {
      const int pct = LengthToPixels(width.Text(), UnitlessLength::Pixels, 100, EmPixels, ExPixels, 0);
      if (pct > 0 && pct < 100) {
        SpecWd = pct * 10;
        PercentWidth = true;
      }
    } else {
      SpecWd = std::clamp(LengthToPixels(width.Text(), UnitlessLength::Pixels, 100, EmPixels, ExPixels, 0), 0, MaxLength);
      PercentWidth = false;
    }
  } else if (width.IsInt() && width.Int() > 0 && width.Int() != NotSet && width.Int() != AutoValue) {
    SpecWd = std::min(width.Int(), MaxLength);
    PercentWidth = false;
  }
  const TPropValue& height = props[P::Height];
  int styledHeight = 0;
  if (height.IsText()) styledHeight = LengthToPixels(height.Text(), UnitlessLength::Pixels, 100, EmPixels, ExPixels, 0);
  else if (height.IsInt() && height.Int() != NotSet && height.Int() != AutoValue) styledHeight = height.Int();
  if (styledHeight > 0) SpecHt = std::min(styledHeight, MaxLength);
}

void TCellObj::ReadBoxStyle(const TProperties& props) {
  BorderStyle = props.GetBorderStyle();
  TVMarginArray vm;
  props.GetVMarginArray(vm);
  int autoCount = 0;
  ConvMargArray(vm, 0, 0, EmPixels, ExPixels, BorderStyle, autoCount, BoxValues);
  TMarginArray padding{};
  ConvMargArrayForCellPadding(vm, EmPixels, ExPixels, padding);
  const P pads[4] = {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft};
  int* own[4] = {&PadTop, &PadRight, &PadBottom, &PadLeft};
  for (int i = 0; i < 4; ++i) {
    const int v = padding[pads[i]];
    // The conversion leaves -1 for a padding the style does not give; a percentage comes out
    // negative and, with no width to take it of, counts as none.
    FPaddingSet[i] = v >= 0;
    *own[i] = std::clamp(v, 0, MaxLength);
  }
  if (BorderStyle != bssNone) {
    BrdTop = std::clamp(BoxValues[P::BorderTopWidth], 0, MaxLength);
    BrdRight = std::clamp(BoxValues[P::BorderRightWidth], 0, MaxLength);
    BrdBottom = std::clamp(BoxValues[P::BorderBottomWidth], 0, MaxLength);
    BrdLeft = std::clamp(BoxValues[P::BorderLeftWidth], 0, MaxLength);
  }
}

void TCellObj::InitializeCell(const ThtmlTable& table) {
  int* own[4] = {&PadTop, &PadRight, &PadBottom, &PadLeft};
  for (int i = 0; i < 4; ++i)
    if (!FPaddingSet[i]) *own[i] = table.CellPadding;
  if (table.BorderWidth > 0 && BorderStyle == bssNone) {
    BrdTop = std::max(1, BrdTop);
    BrdRight = std::max(1, BrdRight);
    BrdBottom = std::max(1, BrdBottom);
    BrdLeft = std::max(1, BrdLeft);
  }
  HzSpace = PadLeft + BrdLeft + BrdRight + PadRight;
  VrSpace = PadTop + BrdTop + BrdBottom + PadBottom;
}

// ---- Rows ----

TCellList::TCellList(const TAttributeList* attributes, TProperties& props) {
  if (attributes) {
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Sym) {
        case BGColorSy: ReadColor(a, BackgroundColor); break;
        case BackgroundSy:
          if (!a.Text.empty()) BackgroundImage = a.Text;
          break;
        case HeightSy:
          if (HasPercent(a.Text)) HeightPercent = std::clamp(a.Value, 0, 100);
          else HeightAttr = std::clamp(a.Value, 0, MaxLength);
          break;
        default:
          break;
      }
    }
  }
  const TColor background = props.GetBackgroundColor();
  if (background != clNone) BackgroundColor = background;
  std::string image;
  if (props.GetBackgroundImage(image) && !image.empty()) {
    BackgroundImage = image;
    props.GetBackgroundPos(props.EmSize, props.ExSize, BackgroundPos);
  }
}

void TCellList::Add(std::unique_ptr<TCellObj> cell) {
  if (HeightAttr > 0) cell->SpecHt = std::max(HeightAttr, cell->SpecHt);
  if (HeightPercent > 0) cell->SpecHtPercent = std::max(HeightPercent, cell->SpecHtPercent);
  Cells.push_back(std::move(cell));
}

// ---- The table ----

ThtmlTable::ThtmlTable(TSectionList* document, const TAttributeList* attributes, TProperties&)
    : TSectionBase(document) {
  if (!attributes) return;
  for (int i = 0; i < attributes->Count(); ++i) {
    const TAttribute& a = (*attributes)[i];
    TColor color;
    switch (a.Sym) {
      case BorderSy: BorderWidth = std::clamp(a.Value, 0, 100); break;
      case CellPaddingSy: CellPadding = std::clamp(a.Value, 0, 50); break;
      case CellSpacingSy: CellSpacing = std::clamp(a.Value, 0, 40); break;
      case BorderColorSy:
        if (ReadColor(a, color)) {
          BorderLight = BorderDark = color;
          BorderColorsSet = true;
        }
        break;
      case BorderColorLightSy:
        if (ReadColor(a, color)) {
          BorderLight = color;
          BorderColorsSet = true;
        }
        break;
      case BorderColorDarkSy:
        if (ReadColor(a, color)) {
          BorderDark = color;
          BorderColorsSet = true;
        }
        break;
      case BGColorSy:
        if (ReadColor(a, color)) {
          BGColor = color;
          BGColorSet = true;
        }
        break;
      default:
        break;
    }
  }
}

ThtmlTable::~ThtmlTable() = default;

std::vector<TCellBasic*> ThtmlTable::ShownCells() {
  std::vector<TCellBasic*> cells;
  for (auto& row : Rows)
    for (auto& cell : row->Cells) cells.push_back(cell->Cell.get());
  return cells;
}

void ThtmlTable::DoColumns(int width, bool asPercent, AlignmentType vAlign, const std::string& align) {
  if (ColSpecs.size() >= static_cast<size_t>(TableLimits::MaxColumnDefinitions)) return;
  ColSpecs.push_back(TColObj{width, asPercent, vAlign, align});
}

namespace {

// For each column, the first row below the cells that cover it; asks for the first column from
// some column on that is free in a row in logarithmic time, so rows below many tall cells cost
// no more than rows below few.
class TCoverage {
 public:
  explicit TCoverage(int columns) {
    while (FSize < columns) FSize *= 2;
    FMin.assign(2 * static_cast<size_t>(FSize), 0);
  }
  int Size() const { return FSize; }
  // The first column at or after from that is free in row, or Size().
  int FirstFree(int from, int row) const { return Find(1, 0, FSize, from, row); }
  void Cover(int column, int untilRow) {
    size_t i = static_cast<size_t>(column + FSize);
    FMin[i] = std::max(FMin[i], untilRow);
    for (i /= 2; i >= 1; i /= 2) FMin[i] = std::min(FMin[2 * i], FMin[2 * i + 1]);
  }

 private:
  int Find(size_t node, int lo, int hi, int from, int row) const {
    if (hi <= from || FMin[node] > row) return FSize;
    if (hi - lo == 1) return lo;
    const int mid = (lo + hi) / 2;
    const int left = Find(2 * node, lo, mid, from, row);
    return left < FSize ? left : Find(2 * node + 1, mid, hi, from, row);
  }
  int FSize = 1;
  std::vector<int> FMin;  // a tree of minima over the columns' rows
};

}  // namespace

// Cells are placed in row order: each at the first column of its row not covered by a cell with
// ROWSPAN from a row above, spanning its COLSPAN to the right.
void ThtmlTable::AddDummyCells() {
  const int rowCount = static_cast<int>(Rows.size());
  int64_t spanSum = 1;
  for (auto& row : Rows)
    for (auto& cell : row->Cells) spanSum += std::max(1, cell->ColSpan);
  TCoverage coverage(static_cast<int>(std::min<int64_t>(spanSum, TableLimits::MaxColumns)));
  HasAbsWidths = false;
  NumCols = 0;
  for (int r = 0; r < rowCount; ++r) {
    TCellList& row = *Rows[static_cast<size_t>(r)];
    int c = 0;
    for (auto& cellPtr : row.Cells) {
      TCellObj& cell = *cellPtr;
      if (cell.BackgroundColor == clNone) cell.BackgroundColor = row.BackgroundColor;
      if (cell.BackgroundColor == clNone && BGColorSet) cell.BackgroundColor = BGColor;
      if (cell.BackgroundImage.empty() && !row.BackgroundImage.empty()) {
        cell.BackgroundImage = row.BackgroundImage;
        cell.BackgroundPos = row.BackgroundPos;
      }
      cell.InitializeCell(*this);
      if (cell.SpecWd > 0 && !cell.PercentWidth) HasAbsWidths = true;
      cell.RowSpan = std::clamp(cell.RowSpan, 1, rowCount - r);
      c = std::min(coverage.FirstFree(c, r), coverage.Size());
      // Past the widest table we lay out, cells share the last column rather than add more.
      c = std::min(c, TableLimits::MaxColumns - 1);
      cell.Col = c;
      cell.ColSpan = std::clamp(cell.ColSpan, 1, std::min(TableLimits::MaxColumns, coverage.Size()) - c);
      const int end = c + cell.ColSpan;
      for (int k = c; k < end; ++k) coverage.Cover(k, r + cell.RowSpan);
      NumCols = std::max(NumCols, end);
      c = end;
    }
  }
  // Column definitions give their widths to the cells that start in their columns.
  if (!ColSpecs.empty()) {
    bool anyAbsolute = false;
    for (auto& row : Rows) {
      for (auto& cell : row->Cells) {
        if (cell->Col < static_cast<int>(ColSpecs.size())) {
          const TColObj& definition = ColSpecs[static_cast<size_t>(cell->Col)];
          if (definition.SpecWidth > 0) {
            cell->SpecWd = definition.SpecWidth;
            cell->PercentWidth = definition.IsPercent;
          }
        }
        if (cell->SpecWd > 0 && !cell->PercentWidth) anyAbsolute = true;
      }
    }
    HasAbsWidths = anyAbsolute;
    ColSpecs.clear();
    ColSpecs.shrink_to_fit();
  }
  const auto n = static_cast<size_t>(NumCols);
  Widths.assign(n, 0);
  MaxWidths.assign(n, 0);
  MinWidths.assign(n, 0);
  Percents.assign(n, 0);
  Initialized = true;
}
