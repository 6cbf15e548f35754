// Every page ends in a laid-out document, whatever its mark-up: deep nesting is read without
// unbounded recursion, huge values are clamped so coordinates stay in range, and odd mark-up
// loses no text.
#include <gtest/gtest.h>

#include <functional>

#include "../support/repeat.h"
#include "html/layout/block.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/building/html_parser.h"
#include "render_helpers.h"

namespace {

// The deepest block nesting of the laid-out document, walked without recursion.
int BlockDepth(TCellBasic& root) {
  int deepest = 0;
  // Cells still to visit with their depth: the root is 0, a block directly in it 1, a block in
  // that one's content 2. The pointers are borrowed from the document, which must stay unchanged
  // during the walk.
  std::vector<std::pair<TCellBasic*, int>> pending{{&root, 0}};
  while (!pending.empty()) {
    // Copies the entry before it is popped; a reference into the vector would dangle from the next
    // line on.
    auto [cell, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (auto& item : cell->Items)
      if (auto* block = dynamic_cast<TBlock*>(item.get())) pending.push_back({block->ContentCell.get(), depth + 1});
  }
  return deepest;
}

struct BadPage {
  const char* name;
  // A function and not a string, so that the pages, some of them megabytes long, are built when
  // their test runs and not while the tests are registered.
  std::function<std::string()> page;
};

class BadInput : public ::testing::TestWithParam<BadPage> {};

TEST_P(BadInput, EndsInABoundedLayout) {
  TPageRender render = RenderPage(GetParam().page(), 800);
  TSectionList& document = render.Document();
  int scrollWidth = 0, curs = 0;
  // Lays the document out again at the same width of 800 to get the total height back, with the
  // scroll width through the reference argument.
  const int height = document.DoLogic(0, 800, 0, scrollWidth, curs);
  // A sum that wrapped round would show as a negative height, hence the lower bound beside the
  // upper one.
  EXPECT_GE(height, 0);
  EXPECT_LE(height, MaxCoordinate);
  EXPECT_LE(scrollWidth, MaxCoordinate);
  // The bound follows the builder's limit: for a limit of 100 it is 204, while 10000 repeats of
  // two nested tags would give far more if nothing stopped them.
  EXPECT_LE(BlockDepth(document), 2 * THtmlBuilderLimits::MaxBlockNesting + 4);
  render.Paint();
}

// The repeat counts make unbounded nesting or summing show. The long word is 1048576 letters with
// no place to break, and the indented paragraph has 220000 * 11 = 2420000 characters.
INSTANTIATE_TEST_SUITE_P(
    Pages, BadInput,
    ::testing::Values(
        BadPage{"nested_lists", [] { return Repeat("<ul><li>x", 10000); }},
        BadPage{"nested_blocks", [] { return Repeat("<div><blockquote>", 10000) + "x"; }},
        BadPage{"nested_tables", [] { return Repeat("<table><tr><td>", 3000) + "x"; }},
        BadPage{"nested_inline", [] { return Repeat("<b><i><font size=+1><span style=\"border:1px solid\">", 20000) + "x"; }},
        BadPage{"huge_values",
                [] {
                  // 2147483647 is the largest 32-bit signed value, so adding a margin or border to
                  // it overflows unless it is clamped first. The list starts there as well, which
                  // puts the number of its second item out of range.
                  return "<img width=999999999 height=999999999><img width=-5 height=-5 hspace=-999999>"
                         "<p style=\"margin:-99999999px 99999999px; text-indent:-2147483647px; "
                         "font-size:99999999pt; line-height:99999999px; letter-spacing:9999999px\">x"
                         "<div style=\"width:2147483647px; height:2147483647px; padding:99999999px; "
                         "border:99999999px solid red; position:relative; top:-2147483647px; "
                         "left:2147483647px; z-index:2147483647\">y</div>"
                         "<hr size=99999 width=99999999><font size=99999>z</font>"
                         "<ol start=2147483647><li>a<li>b</ol>";
                }},
        BadPage{"long_word", [] { return std::string(1 << 20, 'w'); }},
        BadPage{"many_floats", [] { return Repeat("<img width=10 height=10 align=left>w ", 3000); }},
        BadPage{"only_tags", [] { return Repeat("<p><b></i><table><td><tr><li><ul></div></table><br clear=all>", 1500); }},
        BadPage{"unclosed_everything", [] { return "<pre><b><a href=x><table><td><select><option>x<textarea>y"; }},
        // Steps and percentages taken at their word: the sums must not overflow.
        BadPage{"font_size_steps", [] { return "<font size=+2147483647>a</font><basefont size=-2147483648><font size=-2147483647>b"; }},
        BadPage{"percent_indent_on_a_long_paragraph",
                [] { return "<table><tr><td><p style=\"text-indent:90%\">" + Repeat("wide words ", 220000) + "</table>"; }}),
    [](const ::testing::TestParamInfo<BadPage>& info) { return std::string(info.param.name); });

// A plain test that shares just the suite name with the cases above; it takes no parameter.
TEST(BadInput, MisnestedMarkupKeepsAllItsText) {
  // Combines crossed b and i tags, text in a table outside its cell, and a list end without a
  // list. The check is that the words survive, not where they end up.
  const std::string dump =
      RenderPage("<b>bold <i>both</b> italic</i><p><table><td>cell</p>after</table><li>item</ul>end").Dump();
  for (const char* word : {"bold", "both", "italic", "cell", "after", "item", "end"})
    EXPECT_TRUE(DumpHas(dump, word)) << word << "\n" << dump;
}

}  // namespace
