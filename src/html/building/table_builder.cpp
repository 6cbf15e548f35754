// Reading a TABLE: its rows, cells, caption and column definitions become the table objects.
// End tags may be left out: a cell ends at the next cell, row, caption or the table's end; a
// cell before any row opens a row of its own; text between cells goes before the table. Cell
// content is read by the flow loop, which hands back at the next table tag. Tables nest ten
// deep; a deeper TABLE tag is ignored, so its rows and cells join the table around it.
#include <algorithm>
#include <climits>
#include <exception>

#include "html/building/html_builder.h"
#include "html/layout/section_list.h"
#include "html/layout/table_objects.h"
#include "html/reading/tag_table.h"
#include "platform/ascii.h"

// GCC 12 reports overlapping copies inside std::string assignment and concatenation here that
// cannot happen (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

constexpr int kMaxTableNesting = 10;

// VALIGN of a row or cell; "baseline" counts as top.
AlignmentType VAlignOf(const TAttributeList& attributes, AlignmentType fallback) {
  const TAttribute* a = attributes.Find(VAlignSy);
  if (!a) return fallback;
  const std::string v = ascii::ToLower(a->Text).substr(0, 9);
  if (v == "top" || v == "baseline") return ATop;
  if (v == "middle") return AMiddle;
  if (v == "bottom") return ABottom;
  return fallback;
}

// Which of the columns that COL and COLGROUP define are taken by cells, row by row. Cells take
// columns from the first free one of their row, and a cell's columns stay taken down to the end
// of its rows; so a column is free in row r when every cell that took it ended above r, and
// one number per column says so.
class TCellManager {
 public:
  explicit TCellManager(size_t columns) : FTakenUntil(columns, 0) {}

  // The first column free in the row, or -1.
  int FirstFree(int row) const {
    for (size_t c = 0; c < FTakenUntil.size(); ++c)
      if (FTakenUntil[c] <= row) return static_cast<int>(c);
    return -1;
  }

  // Takes columns for a cell starting in the row; returns its column span, cut short where a
  // taken column or the last defined one stops it.
  int Mark(int row, int colSpan, int rowSpan) {
    const int first = FirstFree(row);
    if (first < 0) return colSpan;
    const int until = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(row) + std::max(1, rowSpan)));
    int marked = 0;
    for (size_t c = static_cast<size_t>(first); c < FTakenUntil.size() && marked < colSpan && FTakenUntil[c] <= row; ++c) {
      FTakenUntil[c] = until;
      ++marked;
    }
    return std::max(1, marked);
  }

 private:
  std::vector<int> FTakenUntil;
};

// One column definition from COLGROUP or COL, read in the order written.
struct ColumnAttributes {
  int SpecWidth = 0;
  bool IsPercent = false;
  std::string HAlign;
  AlignmentType VAlign = ANone;
  int Span = 1;

  void Read(const TAttributeList& attributes) {
    for (int i = 0; i < attributes.Count(); ++i) {
      const TAttribute& a = attributes[i];
      switch (a.Sym) {
        case AlignSy: {
          const AlignmentType al = AlignmentFromString(a.Text);
          if (al == AMiddle || al == ALeft || al == ARight || al == AJustify) HAlign = ascii::ToLower(a.Text);
          break;
        }
        case VAlignSy: {
          const AlignmentType al = AlignmentFromString(a.Text);
          if (al == ATop || al == AMiddle || al == ABaseline || al == ABottom) VAlign = al;
          break;
        }
        case WidthSy:
          if (a.Text.find('%') == std::string::npos) {
            SpecWidth = std::clamp(a.Value, 0, MaxLength);
          } else {
            IsPercent = true;
            if (a.Value >= 1 && a.Value <= 100) SpecWidth = a.Value * 10;
          }
          break;
        case SpanSy:
          Span = std::max(1, a.Value);
          break;
        default:
          break;
      }
    }
  }
};

}  // namespace

void THtmlBuilder::DoTable() {
  if (FTableLevel >= kMaxTableNesting || FDepth >= MaxBlockNesting) {
    Next();
    return;
  }
  static const SymbSet cellStop = MakeSymbSet({TableEndSy, TDSy, TDEndSy, TRSy, TREndSy, THSy, THEndSy, CaptionSy,
                                               CaptionEndSy, ColSy, ColGroupSy});
  ++FTableLevel;
  ++FDepth;
  DoLinkEnd();
  CloseSection();
  TCellBasic* const outer = FTargetCell;
  const int savedListLevel = FListLevel;
  const bool savedNoBreak = FNoBreak;

  // The enclosing text's alignment places the table.
  const std::string enclosingAlign = FPropStack.Last()[PropIndices::TextAlign].TextOrEmpty();
  const JustifyType justify = enclosingAlign == "center" ? Centered : enclosingAlign == "right" ? Right : NoJustify;

  TProperties& tableProps = PushUsual("table");
  const int tableIndex = FPropStack.Count() - 1;
  TAttributeList& attributes = FScanner.TagAttributes;
  auto tableOwned = std::make_unique<ThtmlTable>(&FDocument, &attributes, tableProps);
  ThtmlTable& table = *tableOwned;
  auto tableBlockOwned =
      std::make_unique<TTableBlock>(&FDocument, tableProps, outer, &table, &attributes, FTableLevel);
  TTableBlock& tableBlock = *tableBlockOwned;
  if (tableBlock.Justify != Centered && !tableBlock.Floated()) tableBlock.Justify = justify;
  tableBlock.ContentCell->Add(std::move(tableOwned));
  // The wrapper is kept only for a table with a caption; the table block answers to the ID.
  auto wrapper = std::make_unique<TTableAndCaptionBlock>(&FDocument, tableProps, outer, nullptr, &tableBlock);

  std::unique_ptr<TCellManager> columnMap;
  std::unique_ptr<TCellList> row;
  std::unique_ptr<TCellObj> pending;
  std::unique_ptr<TBlock> captionBlock;
  bool captionOnTop = true;
  bool columnsAllowed = true;
  AlignmentType rowVAlign = AMiddle;
  int depth = FPropStack.Count() - 1;
  std::exception_ptr failure;

  const auto popTo = [&](int top) {
    FPropStack.CloseAbove(top + 1);
    SyncCodePage();
  };
  const auto finishPending = [&] {
    if (!pending) return;
    CloseSection();
    pending->Cell->CheckLastBottomMargin();
    if (columnMap)
      pending->ColSpan = columnMap->Mark(static_cast<int>(table.Rows.size()), pending->ColSpan, pending->RowSpan);
    row->Add(std::move(pending));
    FTargetCell = outer;
  };
  const auto addRow = [&] {
    if (!row) return;
    table.Rows.push_back(std::move(row));
  };

  try {
    Next();
    for (;;) {
      const Symb sym = FScanner.CurrentSym;
      if (sym == TableEndSy || sym == EofSy || sym == CaptionEndSy) break;
      switch (sym) {
        case TDSy: case THSy: {
          columnsAllowed = false;
          DoLinkEnd();
          FListLevel = 0;
          if (row) {
            finishPending();
            popTo(depth + 1);
          } else {
            rowVAlign = AMiddle;
            depth = FPropStack.Count() - 1;
            TProperties& rowProps = Push("tr", "", "", "", "", nullptr);
            row = std::make_unique<TCellList>(nullptr, rowProps);
          }
          const bool isHead = sym == THSy;
          TProperties& props = PushUsual(isHead ? "th" : "td");
          AlignmentType vAlign = VAlignOf(attributes, rowVAlign);
          if (columnMap) {
            const int column = columnMap->FirstFree(static_cast<int>(table.Rows.size()));
            if (column >= 0 && static_cast<size_t>(column) < table.ColSpecs.size()) {
              const TColObj& definition = table.ColSpecs[static_cast<size_t>(column)];
              if (!definition.HAlign.empty()) props.Assign(definition.HAlign, PropIndices::TextAlign);
              if (definition.VAlign != ANone) vAlign = definition.VAlign;
            }
          }
          DoAlign(props);
          if (props[PropIndices::TextAlign].TextOrEmpty() == "none")
            props.Assign(isHead ? "center" : "left", PropIndices::TextAlign);
          pending = std::make_unique<TCellObj>(&FDocument, vAlign, &attributes, props);
          FTargetCell = pending->Cell.get();
          FNoBreak = attributes.Find(NoWrapSy) != nullptr && !(pending->SpecWd > 0 && !pending->PercentWidth);
          FScanner.SkipBlanks();
          Next();
          DoFlow(cellStop);
          break;
        }
        case TDEndSy: case THEndSy:
          finishPending();
          Next();
          break;
        case TRSy:
          DoLinkEnd();
          if (row) {
            finishPending();
            addRow();
            popTo(depth);
          }
          depth = FPropStack.Count() - 1;
          {
            TProperties& rowProps = PushUsual("tr");
            DoAlign(rowProps);
            row = std::make_unique<TCellList>(&attributes, rowProps);
          }
          rowVAlign = VAlignOf(attributes, AMiddle);
          Next();
          break;
        case TREndSy:
          DoLinkEnd();
          if (row) {
            finishPending();
            addRow();
            popTo(depth);
          }
          Next();
          break;
        case CaptionSy: {
          DoLinkEnd();
          FNoBreak = false;
          finishPending();
          if (const TAttribute* align = attributes.Find(AlignSy)) captionOnTop = ascii::ToLower(align->Text) != "bottom";
          TProperties& props = PushUsual("caption");
          if (!captionBlock) captionBlock = std::make_unique<TBlock>(&FDocument, props, outer, &attributes);
          FTargetCell = captionBlock->ContentCell.get();
          Next();
          DoFlow(cellStop);
          CloseSection();
          Pop("caption");
          FTargetCell = outer;
          if (FScanner.CurrentSym == CaptionEndSy) Next();
          break;
        }
        case ColGroupSy: case ColSy: {
          ColumnAttributes group;
          if (sym == ColGroupSy) {
            if (columnsAllowed) group.Read(attributes);
            FScanner.SkipBlanks();
            Next();
          }
          while (FScanner.CurrentSym == ColSy) {
            if (columnsAllowed) {
              ColumnAttributes column = group;
              column.Span = 1;
              column.Read(FScanner.TagAttributes);
              for (int i = 0; i < std::min(column.Span, 100); ++i)
                table.DoColumns(column.SpecWidth, column.IsPercent, column.VAlign, column.HAlign);
            }
            FScanner.SkipBlanks();
            Next();
          }
          if (FScanner.CurrentSym == ColGroupEndSy) Next();
          if (!columnMap && !table.ColSpecs.empty()) columnMap = std::make_unique<TCellManager>(table.ColSpecs.size());
          break;
        }
        case CommandSy:
          Next();
          break;
        default:
          if (sym == TextSy && FScanner.TextToken.GetString() == u" ") {
            Next();
            break;
          }
          {
            // Content outside any cell goes before the table.
            TCellBasic* const saved = FTargetCell;
            FTargetCell = outer;
            DoFlow(cellStop);
            CloseSection();
            FTargetCell = saved;
          }
      }
    }
    DoLinkEnd();
    finishPending();
    if (row) {
      addRow();
      popTo(depth);
    }
  } catch (...) {
    // What was read of the table stays on the page; the error goes on to the page's reader.
    failure = std::current_exception();
    if (pending && row) finishPending();
    CloseSection();
    addRow();
  }
  FTargetCell = outer;
  if (captionBlock) {
    tableBlock.HasCaption = true;
    tableBlock.FloatAlign = ANone;
    tableBlock.BoxValues[PropIndices::MarginTop] = 0;
    tableBlock.BoxValues[PropIndices::MarginBottom] = 0;
    tableBlock.OwnerCell = wrapper->ContentCell.get();
    captionBlock->OwnerCell = wrapper->ContentCell.get();
    wrapper->CaptionOnTop = captionOnTop;
    wrapper->SetCaptionBlock(captionBlock.get());
    if (captionOnTop) {
      wrapper->ContentCell->Add(std::move(captionBlock));
      wrapper->ContentCell->Add(std::move(tableBlockOwned));
    } else {
      wrapper->ContentCell->Add(std::move(tableBlockOwned));
      wrapper->ContentCell->Add(std::move(captionBlock));
    }
    outer->Add(std::move(wrapper));
  } else {
    outer->Add(std::move(tableBlockOwned));
  }
  popTo(tableIndex - 1);
  FListLevel = savedListLevel;
  FNoBreak = savedNoBreak;
  --FTableLevel;
  --FDepth;
  if (failure) std::rethrow_exception(failure);
  OpenNewSection();
  Next();
}
