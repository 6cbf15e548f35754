// Reading a TABLE: its rows, cells, caption and column definitions become the table objects.
// End tags may be left out: a cell ends at the next cell, row, caption or the table's end; a
// cell before any row opens a row of its own; text between cells goes before the table. Cell
// content is read by the flow loop, which hands back at the next table tag. Tables nest ten
// deep; a deeper TABLE tag is ignored, so its rows and cells join the table around it. Once the
// page has made its tables, rows and cells (THtmlBuilderLimits::MaxTableParts), table tags read
// as nothing and the rest of the table is read into the cell open last.
#include <algorithm>
#include <optional>

#include "html/building/cell_manager.h"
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
// A COL element stands for at most this many columns.
constexpr int kMaxColumnSpan = 100;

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

// Reads one TABLE, from the symbol after its start tag to its end, and places it in the cell
// the builder adds to. Each step reads one table tag and what belongs to it.
class TTableReader {
 public:
  // At the TABLE tag: makes the table, its block and the wrapper a caption needs.
  explicit TTableReader(THtmlBuilder& builder);
  void Read();

 private:
  using TTargetCellScope = THtmlBuilder::TTargetCellScope;
  TAttributeList& Attributes() { return FBuilder.FScanner.TagAttributes; }
  Symb Current() const { return FBuilder.FScanner.CurrentSym; }
  // Closes the open elements above the given index of the property stack.
  void PopTo(int top);
  // Takes cost parts of the page's table parts; false (nothing taken) when they are spent.
  bool TakeParts(int cost);
  bool PartsSpent() const { return FBuilder.FDoc.TableParts >= THtmlBuilderLimits::MaxTableParts; }
  // With the parts spent: the table tag is read as nothing and reading goes on in the open cell
  // (one more is opened when none is, so the rest of the table stays in one place).
  void ReadOnInLastCell(Symb sym);

  void ReadContent();
  void StartCell(Symb sym);
  void StartRowForCell();
  // A cell under a defined column takes the column's alignments.
  void ApplyColumn(TProperties& props, AlignmentType& vAlign);
  void FinishCell();
  void StartRow();
  void FinishRow();
  void ReadCaption();
  void ReadColumns(Symb sym);
  void ReadOutsideCells();
  void EndContent();
  // After an error: the rows read so far stay.
  void KeepWhatWasRead();
  void PlaceTable();
  void RestoreReading();

  THtmlBuilder& FBuilder;
  TCellBasic* FOuter = nullptr;  // the cell the table goes into
  int FSavedListLevel = 0;
  bool FSavedNoBreak = false;
  int FTableIndex = 0;  // the table's element on the property stack
  ThtmlTable* FTable = nullptr;
  std::unique_ptr<TTableBlock> FTableBlock;
  // The wrapper is kept only for a table with a caption; the table block answers to the ID.
  std::unique_ptr<TTableAndCaptionBlock> FWrapper;
  std::unique_ptr<TCellManager> FColumnMap;
  std::unique_ptr<TCellList> FRow;
  int FRowBase = 0;  // the property stack's top below the open row
  AlignmentType FRowVAlign = AMiddle;
  std::unique_ptr<TCellObj> FCell;  // the open cell, not yet in its row
  std::optional<TTargetCellScope> FInCell;
  std::unique_ptr<TBlock> FCaption;
  bool FCaptionOnTop = true;
  bool FColumnsAllowed = true;
};

namespace {

const SymbSet& CellStop() {
  static const SymbSet set = MakeSymbSet({TableEndSy, TDSy, TDEndSy, TRSy, TREndSy, THSy, THEndSy, CaptionSy,
                                          CaptionEndSy, ColSy, ColGroupSy});
  return set;
}

}  // namespace

TTableReader::TTableReader(THtmlBuilder& builder) : FBuilder(builder) {
  ++builder.FDoc.TableLevel;
  ++builder.FDoc.Depth;
  builder.DoLinkEnd();
  builder.CloseSection();
  FOuter = builder.FDoc.TargetCell;
  FSavedListLevel = builder.FDoc.ListLevel;
  FSavedNoBreak = builder.FDoc.NoBreak;
  // The enclosing text's alignment places the table.
  const std::string enclosingAlign = builder.FPropStack.Last()[PropIndices::TextAlign].TextOrEmpty();
  const JustifyType justify = enclosingAlign == "center" ? Centered : enclosingAlign == "right" ? Right : NoJustify;

  TProperties& tableProps = builder.PushUsual("table");
  FTableIndex = builder.FPropStack.Count() - 1;
  TSectionList* document = &builder.FDocument;
  auto table = std::make_unique<ThtmlTable>(document, &Attributes(), tableProps);
  FTable = table.get();
  FTableBlock = std::make_unique<TTableBlock>(document, tableProps, FOuter, FTable, &Attributes(),
                                              builder.FDoc.TableLevel);
  if (FTableBlock->Justify != Centered && !FTableBlock->Floated()) FTableBlock->Justify = justify;
  FTableBlock->ContentCell->Add(std::move(table));
  FWrapper = std::make_unique<TTableAndCaptionBlock>(document, tableProps, FOuter, nullptr, FTableBlock.get());
  FRowBase = builder.FPropStack.Count() - 1;
}

void TTableReader::Read() {
  try {
    FBuilder.Next();
    ReadContent();
    EndContent();
  } catch (...) {
    // What was read of the table stays on the page; the error goes on to the page's reader.
    KeepWhatWasRead();
    PlaceTable();
    RestoreReading();
    throw;
  }
  PlaceTable();
  RestoreReading();
  FBuilder.OpenNewSection();
  FBuilder.Next();
}

void TTableReader::PopTo(int top) {
  FBuilder.FPropStack.CloseAbove(top + 1);
  FBuilder.SyncCodePage();
}

void TTableReader::ReadContent() {
  for (;;) {
    const Symb sym = Current();
    if (sym == TableEndSy || sym == EofSy || sym == CaptionEndSy) return;
    switch (sym) {
      case TDSy: case THSy: {
        const TAttribute* span = Attributes().Find(ColSpanSy);
        if (TakeParts(span ? std::clamp(span->Value, 1, TableLimits::MaxColSpan) : 1)) StartCell(sym);
        else ReadOnInLastCell(sym);
        break;
      }
      case TDEndSy: case THEndSy:
        if (PartsSpent()) {
          FBuilder.Next();
          break;
        }
        FinishCell();
        FBuilder.Next();
        break;
      case TRSy:
        if (TakeParts(1)) StartRow();
        else ReadOnInLastCell(sym);
        break;
      case TREndSy:
        if (PartsSpent()) {
          FBuilder.Next();
          break;
        }
        FBuilder.DoLinkEnd();
        FinishRow();
        FBuilder.Next();
        break;
      case CaptionSy:
        ReadCaption();
        break;
      case ColGroupSy: case ColSy:
        ReadColumns(sym);
        break;
      case CommandSy:
        FBuilder.Next();
        break;
      default:
        if (sym == TextSy && FBuilder.FScanner.TextToken.GetString() == u" ") FBuilder.Next();
        else ReadOutsideCells();
    }
  }
}

bool TTableReader::TakeParts(int cost) {
  if (PartsSpent()) return false;
  FBuilder.FDoc.TableParts += cost;
  return true;
}

void TTableReader::ReadOnInLastCell(Symb sym) {
  if (!FCell) {
    StartCell(sym == THSy ? THSy : TDSy);
    return;
  }
  FBuilder.Next();
  FBuilder.DoFlow(CellStop());
}

void TTableReader::StartCell(Symb sym) {
  FColumnsAllowed = false;
  FBuilder.DoLinkEnd();
  FBuilder.FDoc.ListLevel = 0;
  if (FRow) {
    FinishCell();
    PopTo(FRowBase + 1);
  } else {
    StartRowForCell();
  }
  const bool isHead = sym == THSy;
  TProperties& props = FBuilder.PushUsual(isHead ? "th" : "td");
  AlignmentType vAlign = VAlignOf(Attributes(), FRowVAlign);
  ApplyColumn(props, vAlign);
  FBuilder.DoAlign(props);
  if (props[PropIndices::TextAlign].TextOrEmpty() == "none")
    props.Assign(isHead ? "center" : "left", PropIndices::TextAlign);
  FCell = std::make_unique<TCellObj>(&FBuilder.FDocument, vAlign, &Attributes(), props);
  FInCell.emplace(FBuilder, FCell->Cell.get());
  FBuilder.FDoc.NoBreak = Attributes().Find(NoWrapSy) != nullptr && !(FCell->SpecWd > 0 && !FCell->PercentWidth);
  FBuilder.FScanner.SkipBlanks();
  FBuilder.Next();
  FBuilder.DoFlow(CellStop());
}

// A cell before any row opens a row of its own.
void TTableReader::StartRowForCell() {
  FRowVAlign = AMiddle;
  FRowBase = FBuilder.FPropStack.Count() - 1;
  TProperties& rowProps = FBuilder.Push("tr", "", "", "", "", nullptr);
  FRow = std::make_unique<TCellList>(nullptr, rowProps);
}

void TTableReader::ApplyColumn(TProperties& props, AlignmentType& vAlign) {
  if (!FColumnMap) return;
  const int column = FColumnMap->FirstFree(FTable->RowCount());
  if (column < 0 || static_cast<size_t>(column) >= FTable->ColSpecs.size()) return;
  const TColObj& definition = FTable->ColSpecs[static_cast<size_t>(column)];
  if (!definition.HAlign.empty()) props.Assign(definition.HAlign, PropIndices::TextAlign);
  if (definition.VAlign != ANone) vAlign = definition.VAlign;
}

void TTableReader::FinishCell() {
  if (!FCell) return;
  FBuilder.CloseSection();
  FCell->Cell->CheckLastBottomMargin();
  if (FColumnMap) FCell->ColSpan = FColumnMap->Mark(FTable->RowCount(), FCell->ColSpan, FCell->RowSpan);
  FRow->Add(std::move(FCell));
  FInCell.reset();
}

void TTableReader::StartRow() {
  FBuilder.DoLinkEnd();
  FinishRow();
  FRowBase = FBuilder.FPropStack.Count() - 1;
  TProperties& rowProps = FBuilder.PushUsual("tr");
  FBuilder.DoAlign(rowProps);
  FRow = std::make_unique<TCellList>(&Attributes(), rowProps);
  FRowVAlign = VAlignOf(Attributes(), AMiddle);
  FBuilder.Next();
}

void TTableReader::FinishRow() {
  if (!FRow) return;
  FinishCell();
  FTable->AddRow(std::move(FRow));
  PopTo(FRowBase);
}

void TTableReader::ReadCaption() {
  FBuilder.DoLinkEnd();
  FBuilder.FDoc.NoBreak = false;
  FinishCell();
  if (const TAttribute* align = Attributes().Find(AlignSy)) FCaptionOnTop = ascii::ToLower(align->Text) != "bottom";
  TProperties& props = FBuilder.PushUsual("caption");
  if (!FCaption) FCaption = std::make_unique<TBlock>(&FBuilder.FDocument, props, FOuter, &Attributes());
  {
    const TTargetCellScope inCaption(FBuilder, FCaption->ContentCell.get());
    FBuilder.Next();
    FBuilder.DoFlow(CellStop());
    FBuilder.CloseSection();
    FBuilder.Pop("caption");
  }
  if (Current() == CaptionEndSy) FBuilder.Next();
}

void TTableReader::ReadColumns(Symb sym) {
  THtmlScanner& scanner = FBuilder.FScanner;
  ColumnAttributes group;
  if (sym == ColGroupSy) {
    if (FColumnsAllowed) group.Read(Attributes());
    scanner.SkipBlanks();
    FBuilder.Next();
  }
  while (Current() == ColSy) {
    if (FColumnsAllowed) {
      ColumnAttributes column = group;
      column.Span = 1;
      column.Read(Attributes());
      for (int i = 0; i < std::min(column.Span, kMaxColumnSpan); ++i)
        FTable->DoColumns(column.SpecWidth, column.IsPercent, column.VAlign, column.HAlign);
    }
    scanner.SkipBlanks();
    FBuilder.Next();
  }
  if (Current() == ColGroupEndSy) FBuilder.Next();
  if (!FColumnMap && !FTable->ColSpecs.empty()) FColumnMap = std::make_unique<TCellManager>(FTable->ColSpecs.size());
}

// Content outside any cell goes before the table.
void TTableReader::ReadOutsideCells() {
  const TTargetCellScope beforeTable(FBuilder, FOuter);
  FBuilder.DoFlow(CellStop());
  FBuilder.CloseSection();
}

void TTableReader::EndContent() {
  FBuilder.DoLinkEnd();
  FinishCell();
  if (FRow) {
    FTable->AddRow(std::move(FRow));
    PopTo(FRowBase);
  }
}

void TTableReader::KeepWhatWasRead() {
  if (FCell && FRow) FinishCell();
  FBuilder.CloseSection();
  if (FRow) FTable->AddRow(std::move(FRow));
}

void TTableReader::PlaceTable() {
  if (!FCaption) {
    FOuter->Add(std::move(FTableBlock));
    return;
  }
  TCellBasic* wrapperCell = FWrapper->ContentCell.get();
  FTableBlock->HasCaption = true;
  FTableBlock->FloatAlign = ANone;
  FTableBlock->BoxValues[PropIndices::MarginTop] = 0;
  FTableBlock->BoxValues[PropIndices::MarginBottom] = 0;
  FTableBlock->OwnerCell = wrapperCell;
  FCaption->OwnerCell = wrapperCell;
  FWrapper->CaptionOnTop = FCaptionOnTop;
  FWrapper->SetCaptionBlock(FCaption.get());
  if (FCaptionOnTop) {
    wrapperCell->Add(std::move(FCaption));
    wrapperCell->Add(std::move(FTableBlock));
  } else {
    wrapperCell->Add(std::move(FTableBlock));
    wrapperCell->Add(std::move(FCaption));
  }
  FOuter->Add(std::move(FWrapper));
}

void TTableReader::RestoreReading() {
  PopTo(FTableIndex - 1);
  FBuilder.FDoc.ListLevel = FSavedListLevel;
  FBuilder.FDoc.NoBreak = FSavedNoBreak;
  --FBuilder.FDoc.TableLevel;
  --FBuilder.FDoc.Depth;
}

void THtmlBuilder::DoTable() {
  if (FDoc.TableLevel >= kMaxTableNesting || FDoc.Depth >= MaxBlockNesting ||
      FDoc.TableParts >= THtmlBuilderLimits::MaxTableParts) {
    Next();
    return;
  }
  ++FDoc.TableParts;
  TTableReader(*this).Read();
}
