// Hostile tables end in a bounded layout a person would accept: spans are cut to the table and
// to a thousand columns, nesting stops at ten tables, impossible percentages and widths fall
// back to what fits. (The largest cases, 100,000 rows and 10,000 columns, are timed in
// bench/bench_tables.cpp; the fuzz regressions replay mid-sized ones.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/repeat.h"
#include "html/building/html_parser.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/layout/table_objects.h"
#include "render_helpers.h"

namespace {

// Every table of the document with its nesting depth (1 for an outermost table), outer ones first.
struct FoundTable {
  ThtmlTable* Table;
  int Depth;
};
std::vector<FoundTable> Tables(TCellBasic& root) {
  std::vector<FoundTable> found;
  std::vector<std::pair<TCellBasic*, int>> pending{{&root, 0}};
  for (size_t next = 0; next < pending.size(); ++next) {
    auto [cell, depth] = pending[next];
    for (auto& item : cell->Items) {
      if (auto* block = dynamic_cast<TBlock*>(item.get())) pending.push_back({block->ContentCell.get(), depth});
      if (auto* table = dynamic_cast<ThtmlTable*>(item.get())) {
        found.push_back({table, depth + 1});
        for (auto& row : table->Rows)
          for (auto& c : row->Cells) pending.push_back({c->Cell.get(), depth + 1});
      }
    }
  }
  return found;
}

TEST(TableBadInput, SpansAreCutToTheTableAndToAThousandColumns) {
  TPageRender render = RenderPage(
      "<table><tr><td colspan=100000 rowspan=100000>a<td colspan=0 rowspan=-5>b<td colspan=-3>c<tr><td>d</table>", 800);
  auto tables = Tables(render.Document());
  ASSERT_EQ(tables.size(), 1u);
  ThtmlTable& t = *tables[0].Table;
  ASSERT_EQ(t.Rows.size(), 2u);
  const auto& first = t.Rows[0]->Cells;
  EXPECT_EQ(first[0]->ColSpan, TableLimits::MaxColSpan);
  EXPECT_EQ(first[0]->RowSpan, 2);  // the rows left
  EXPECT_EQ(first[1]->ColSpan, 1);
  EXPECT_EQ(first[1]->RowSpan, 1);
  EXPECT_EQ(first[2]->ColSpan, 1);
  EXPECT_EQ(t.NumCols, TableLimits::MaxColSpan + 2);
  EXPECT_EQ(t.Rows[1]->Cells[0]->Col, TableLimits::MaxColSpan);  // beside the tall cell
}

TEST(TableBadInput, NestingStopsAtTenTablesAndKeepsTheText) {
  TPageRender render = RenderPage(Repeat("<table><tr><td>", 100) + "deepest" + Repeat("</table>", 100) + "after", 800);
  int deepest = 0;
  for (const FoundTable& f : Tables(render.Document())) deepest = std::max(deepest, f.Depth);
  EXPECT_EQ(deepest, 10);
  const std::string dump = render.Dump();
  EXPECT_TRUE(DumpHas(dump, "\"deepest\"")) << dump;
  EXPECT_TRUE(DumpHas(dump, "\"after\"")) << dump;
}

struct FittingCase {
  const char* name;
  const char* page;
  int minWidth;  // the table is at least this wide
  int maxWidth;  // and at most this
};

class TableFitting : public ::testing::TestWithParam<FittingCase> {};

TEST_P(TableFitting, TakesAWidthThatAPersonWouldAccept) {
  TPageRender render = RenderPage(GetParam().page, 400);
  auto tables = Tables(render.Document());
  ASSERT_FALSE(tables.empty());
  ThtmlTable& t = *tables[0].Table;
  EXPECT_GE(t.TableWidth, GetParam().minWidth);
  EXPECT_LE(t.TableWidth, GetParam().maxWidth);
  for (int w : t.Widths) EXPECT_GE(w, 0);
  render.Paint();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableFitting,
    ::testing::Values(
        // Five columns of 100 % each add up to 500 %: they share the room.
        FittingCase{"percentages_of_500", "<table><tr><td width=100%>a<td width=100%>b<td width=100%>c<td width=100%>d<td width=100%>e</table>", 40, 380},
        FittingCase{"percentages_of_500_in_a_wide_table", "<table width=100%><tr><td width=300%>a<td width=200%>b</table>", 380, 380},
        // A huge WIDTH is held to the longest length the layout takes.
        FittingCase{"width_99999999", "<table width=99999999><tr><td>a</table>", MaxLength, MaxLength},
        FittingCase{"cell_width_99999999", "<table><tr><td width=99999999>a<td>b</table>", 20, MaxLength + 100},
        FittingCase{"negative_widths", "<table width=-50 cellspacing=-4 cellpadding=-9 border=-1><tr><td width=-7>a</table>", 5, 40}),
    [](const ::testing::TestParamInfo<FittingCase>& info) { return std::string(info.param.name); });

TEST(TableBadInput, ContentOutsideCellsGoesBeforeTheTable) {
  TPageRender render = RenderPage("<table>x<td>a</td>y<caption>c</caption><td>b<tr>z</table>", 400);
  const std::string dump = render.Dump();
  for (const char* word : {"\"x\"", "\"y\"", "\"z\"", "\"a\"", "\"b\"", "\"c\""})
    EXPECT_TRUE(DumpHas(dump, word)) << word << "\n" << dump;
  EXPECT_LT(dump.find("\"y\""), dump.find("table cols=2")) << dump;
}

TEST(TableBadInput, ManyRowsAndColumnsCostTheirCellsOnly) {
  TPageRender render = RenderPage("<table border=1>" + Repeat("<tr><td>r", 300) + "</table><table><tr>" +
                                      Repeat("<td>c", 300) + "</table>",
                                  400);
  auto tables = Tables(render.Document());
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].Table->Rows.size(), 300u);
  EXPECT_EQ(tables[0].Table->NumCols, 1);
  EXPECT_EQ(tables[1].Table->NumCols, 300);
  EXPECT_LE(tables[0].Table->BoxHeight, MaxCoordinate);
  render.Paint();
}

// The text of a cell's sections.
std::u16string CellText(const TCellObj& cell) {
  std::u16string text;
  for (auto& item : cell.Cell->Items)
    if (auto* section = dynamic_cast<TSection*>(item.get())) text += section->Text;
  return text;
}

TEST(TableBadInput, APageMakesBoundedTablePartsAndReadsTheRestAsText) {
  // 350 x 350 cells pass the page's parts; the rest of the table joins the last cell, a later
  // table is no table, and what follows is read.
  TPageRender render = RenderPage("<table>" + Repeat("<tr>" + Repeat("<td>x</td>", 350), 350) +
                                      "</table><table><tr><td>second</table><p>after",
                                  800);
  auto tables = Tables(render.Document());
  ASSERT_EQ(tables.size(), 1u);
  int64_t parts = 1;
  for (auto& row : tables[0].Table->Rows) parts += 1 + static_cast<int64_t>(row->Cells.size());
  EXPECT_LE(parts, THtmlBuilderLimits::MaxTableParts + 1);
  const TCellObj& last = *tables[0].Table->Rows.back()->Cells.back();
  EXPECT_GT(CellText(last).size(), 1000u);
  const std::string dump = render.Dump();
  EXPECT_TRUE(DumpHas(dump, "\"after\"")) << dump.substr(dump.size() - 500);
  EXPECT_NE(dump.find("second"), std::string::npos);
}

}  // namespace
