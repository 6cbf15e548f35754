#pragma once
// The objects of an HTML table. A TTableBlock gives the table its box (margins, floating,
// alignment, the outer 3-D border); inside it a ThtmlTable holds the rows (TCellList), each row
// its cells (TCellObj), each cell its content (a TCell, laid out like a small document). A table
// with a caption is wrapped once more in a TTableAndCaptionBlock holding the caption block and the
// table block, both sized to one width.
//
// Rows keep only their real cells. The slots a spanning cell covers are not stored: after
// normalisation every cell knows its first column (Col), and the layout walks the cells, never a
// rows-by-columns grid, so a table costs memory in proportion to its cells.
#include <memory>
#include <string>
#include <vector>

#include "html/layout/block.h"
#include "html/layout/section_base.h"

class TAttributeList;
class TCanvas;

// Hard bounds that keep hostile tables in proportion to their mark-up.
struct TableLimits {
  static constexpr int MaxColSpan = 1000;   // COLSPAN above this counts as this
  static constexpr int MaxColumns = 16384;  // cells starting further right share the last column
  static constexpr int MaxColumnDefinitions = 1000;  // COL columns beyond these are ignored
};

// A column defined by COL or COLGROUP.
struct TColObj {
  int SpecWidth = 0;  // pixels, or tenths of a percent
  bool IsPercent = false;
  AlignmentType VAlign = ANone;
  std::string HAlign;
};

class ThtmlTable;

class TCellObj {
 public:
  TCellObj(TSectionList* document, AlignmentType vAlign, const TAttributeList* attributes, TProperties& props);

  int ColSpan = 1;
  int RowSpan = 1;
  int Col = 0;  // first column, from normalisation
  int SpanWidth = 0;
  int SpanHeight = 0;
  int ContentHeight = 0;
  int YIndent = 0;
  AlignmentType VAlign = AMiddle;
  int SpecWd = 0;  // pixels, or tenths of a percent
  bool PercentWidth = false;
  int SpecHt = 0;
  int SpecHtPercent = 0;
  int EmPixels = 0, ExPixels = 0;
  int PadTop = 0, PadRight = 0, PadBottom = 0, PadLeft = 0;
  int BrdTop = 0, BrdRight = 0, BrdBottom = 0, BrdLeft = 0;
  int HzSpace = 0, VrSpace = 0;
  BorderStyleType BorderStyle = bssNone;
  std::unique_ptr<TCell> Cell;
  TColor BackgroundColor = clNone;
  std::string BackgroundImage;
  PositionRec BackgroundPos{};
  TMarginArray BoxValues{};  // border colours and styles, from the cell's style
  // Where the cell was last placed: its outer box's left in document coordinates and its top.
  int LayoutX = 0;
  int LayoutY = 0;

  bool HasContent() const { return !Cell->Items.empty(); }
  // Unset paddings take the table's, borders follow the table's; sums the spaces.
  void InitializeCell(const ThtmlTable& table);
  void Draw(TCanvas& canvas, const TRect& aRect, const ThtmlTable& table, int x, int y);

 private:
  // Construction in steps: the cell's attributes, its styled width and height (over the
  // attributes), its borders and padding.
  void ReadAttributes(const TAttributeList& attributes);
  void ReadStyledSize(const TProperties& props);
  void ReadBoxStyle(const TProperties& props);
  bool FPaddingSet[4] = {};  // top, right, bottom, left given by the style
};

// A row.
class TCellList {
 public:
  TCellList(const TAttributeList* attributes, TProperties& props);

  std::vector<std::unique_ptr<TCellObj>> Cells;
  int RowHeight = 0;
  int HeightAttr = 0;
  int HeightPercent = 0;
  int MaxSpanHeight = 0;
  TColor BackgroundColor = clNone;
  std::string BackgroundImage;
  PositionRec BackgroundPos{};

  // Takes the row's height into the cell.
  void Add(std::unique_ptr<TCellObj> cell);
};

class ThtmlTable : public TSectionBase {
 public:
  ThtmlTable(TSectionList* document, const TAttributeList* attributes, TProperties& props);
  ~ThtmlTable() override;

  std::vector<std::unique_ptr<TCellList>> Rows;
  std::vector<TColObj> ColSpecs;
  int NumCols = 0;
  int BorderWidth = 0;
  int CellPadding = 1;
  int CellSpacing = 2;
  TColor BorderLight = clBtnHighlight;
  TColor BorderDark = clBtnShadow;
  bool BorderColorsSet = false;
  int SpecWidth = 0;
  int TableWidth = 0;
  bool HasAbsWidths = false;
  bool Initialized = false;
  bool IsFloat = false;
  bool BGColorSet = false;
  TColor BGColor = clNone;
  int PaintX = 0, PaintY = 0;
  int LayoutX = 0;  // the table's left in document coordinates

  std::vector<int> Widths, MaxWidths, MinWidths, Percents;
  std::vector<int> Heights;

  void DoColumns(int width, bool asPercent, AlignmentType vAlign, const std::string& align);
  void AddRow(std::unique_ptr<TCellList> row) { Rows.push_back(std::move(row)); }
  int RowCount() const { return static_cast<int>(Rows.size()); }

  void MinMaxWidth(int& min, int& max) override;
  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) override;
  // Every cell's content, row by row.
  std::vector<TCellBasic*> ShownCells() override;

  // The column offsets from the table's left, NumCols + 1 of them (after layout).
  const std::vector<int>& ColumnStarts() const { return FColumnStarts; }

 private:
  void AddDummyCells();
  // Column minima and maxima for a layout cycle; which algorithm ran is part of the key.
  enum class WidthRule { Percentages, Absolute };
  void GetMinMax(WidthRule rule, int theWidth, int& min, int& max);
  // One cell's minimum and maximum (mn, mx) taken into its columns' values, by each rule.
  void TakeAbsoluteCell(const TCellObj& cell, int mn, int mx);
  void TakePercentCell(const TCellObj& cell, int mn, int mx, int p);
  void ChooseWidths(int avail);
  void FindRowHeights(int aHeight);
  // Lays a cell out at its span's width to measure it: need is the height its rows must give it,
  // want the height it asks for.
  void MeasureCellHeight(TCellObj& cell, int pctBase, int64_t& need, int64_t& want);
  void PlaceCells(int y, int& curs);

  int FMinMaxCycle = -1;
  WidthRule FMinMaxRule = WidthRule::Percentages;
  int FMinMaxWidth = -1;
  int FMin = 0, FMax = 0;
  int FHeightsCycle = -1;
  int FHeightsWidth = -1;
  int FHeightsHeight = -1;
  std::vector<int> FColumnStarts;
  std::vector<int> FRowStarts;
};

class TTableBlock : public TBlock {
 public:
  TTableBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell, ThtmlTable* table,
              const TAttributeList* attributes, int tableLevel);

  ThtmlTable* Table;
  int WidthAttr = 0;  // pixels, or tenths of a percent
  bool AsPercent = false;
  bool BGColorSet = false;
  TColor BGColor = clNone;
  int HSpace = 0;
  int VSpace = 0;
  bool HasCaption = false;
  bool TableBorder = false;
  JustifyType Justify = NoJustify;
  int TableIndent = 0;

  int FindWidth(int aWidth, int aHeight, int autoCount) override;
  // The border-box width the table takes in a column aWidth wide (after ConvertBox).
  int FindWidth1(int aWidth);
  void MinMaxWidth(int& min, int& max) override;
  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) override;
  void DrawBlockBorder(TCanvas& canvas, const TRect& oRect, const TRect& iRect) override;
  using TBlock::ConvertBox;

 private:
  // The content width the WIDTH asks for in a column aWidth wide, or 0.
  int SpecifiedContentWidth(int aWidth) const;
  int SidesOf(const TMarginArray& m) const;
};

class TTableAndCaptionBlock : public TBlock {
 public:
  TTableAndCaptionBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell,
                        const TAttributeList* attributes, TTableBlock* tableBlock);

  TTableBlock* TableBlock;
  TBlock* CaptionBlock = nullptr;
  bool CaptionOnTop = true;
  JustifyType Justify = NoJustify;

  void SetCaptionBlock(TBlock* block) { CaptionBlock = block; }
  int FindWidth(int aWidth, int aHeight, int autoCount) override;
  void MinMaxWidth(int& min, int& max) override;
};
