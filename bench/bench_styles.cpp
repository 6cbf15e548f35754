// Style sheet reading throughput on a 1 MB sheet, the cascade's cost per element on a
// page-sized walk of the property stack with a realistic sheet, and pages of many contextual
// rules ("div .cK p"): read with 2,000 paragraphs (ContextualRulesPage) and alone
// (ContextualRulesAlone), each with the memory taken through operator new while it is read
// (peak_MB, above what was held before) and the fitted complexity in the number of rules.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "html/building/html_parser.h"
#include "html/layout/section_list.h"
#include "html/reading/property_stack.h"
#include "html/reading/style_list.h"
#include "html/reading/style_parser.h"
#include "platform/font_metrics.h"

#include "memory_counting.h"

namespace {

// A site's sheet: element, class, id and contextual selectors, shorthands and comments.
std::string SiteSheet(int copies) {
  std::string css;
  for (int i = 0; i < copies; ++i) {
    const std::string n = std::to_string(i);
    css += "/* section " + n + " */\n";
    css += "body { font: 10pt/1.4 Verdana, Arial, sans-serif; background: #fff url(img/bg" + n +
           ".gif) repeat-x top left; margin: 0 }\n";
    css += "h1, h2, h3 { color: #336699; margin: 12px 0 6px; font-weight: bold }\n";
    css += ".nav" + n + " { border: 1px solid rgb(200, 200, 200); padding: 4px 8px; background-color: #eef }\n";
    css += ".nav" + n + " a { color: navy; text-decoration: none }\n";
    css += "ul.menu" + n + " li a:hover { color: red; text-decoration: underline }\n";
    css += "#content" + n + " p { text-indent: 2em; line-height: 1.5; margin-bottom: 0.5em }\n";
    css += "table.grid" + n + " td { border-bottom: 1px dotted #ccc; padding: 2px 4px; vertical-align: top }\n";
    css += "@media print { .nav" + n + " { display: none } }\n";
  }
  return css;
}

void ReadSheet(TStyleList& styles, const std::string& css) {
  char ch = '>';
  DoStyle(styles, ch, StringStyleReader(css), "c:\\disc\\css\\");
}

// Reads the sheet into a new style list per iteration, reporting bytes per second.
void TimeSheet(benchmark::State& state, const std::string& css) {
  for (auto _ : state) {
    TStyleList styles;
    ReadSheet(styles, css);
    benchmark::DoNotOptimize(styles.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(css.size()));
  state.counters["sheet_bytes"] = static_cast<double>(css.size());
}

void BM_StyleSheet1MB(benchmark::State& state) {
  // The same rules over and over: the list stays small, the reading is what is timed.
  const std::string block = SiteSheet(1);
  std::string css;
  while (css.size() < (1u << 20)) css += block;
  TimeSheet(state, css);
}
BENCHMARK(BM_StyleSheet1MB)->Unit(benchmark::kMillisecond);

void BM_StyleSheetManyRules1MB(benchmark::State& state) {
  const std::string css = SiteSheet(1500);  // distinct selectors: about 12,000 keys
  TimeSheet(state, css);
}
BENCHMARK(BM_StyleSheetManyRules1MB)->Unit(benchmark::kMillisecond);

// One page: a body with a menu list, a content block of paragraphs with inline runs, and a
// table; every element is opened and closed as the builder does.
struct Element {
  const char* tag;
  const char* cls;
  const char* id;
  int depthChange;  // +1 opens and stays open, 0 opens and closes at once, -1 closes the last open
};

std::vector<Element> PageWalk() {
  std::vector<Element> walk;
  walk.push_back({"body", "", "", 1});
  walk.push_back({"div", "nav3", "", 1});
  walk.push_back({"ul", "menu3", "", 1});
  for (int i = 0; i < 20; ++i) {
    walk.push_back({"li", "", "", 1});
    walk.push_back({"a", "", "", 0});
    walk.push_back({"", "", "", -1});
  }
  walk.push_back({"", "", "", -1});
  walk.push_back({"", "", "", -1});
  walk.push_back({"div", "", "content3", 1});
  for (int i = 0; i < 60; ++i) {
    walk.push_back({"p", "", "", 1});
    walk.push_back({"b", "", "", 0});
    walk.push_back({"i", "", "", 0});
    walk.push_back({"span", "note", "", 0});
    walk.push_back({"", "", "", -1});
  }
  walk.push_back({"table", "grid3", "", 1});
  for (int r = 0; r < 30; ++r) {
    walk.push_back({"tr", "", "", 1});
    for (int c = 0; c < 5; ++c) walk.push_back({"td", "", "", 0});
    walk.push_back({"", "", "", -1});
  }
  walk.push_back({"", "", "", -1});
  walk.push_back({"", "", "", -1});
  walk.push_back({"", "", "", -1});
  return walk;
}

void BM_CascadePerElement(benchmark::State& state) {
  TStyleList styles;
  styles.Initialize(TDefaultStyle());
  ReadSheet(styles, SiteSheet(static_cast<int>(state.range(0))));
  const std::vector<Element> walk = PageWalk();
  int64_t elements = 0;
  for (auto _ : state) {
    TPropStack stack;
    stack.StartDocument(styles);
    std::vector<std::string> open;
    for (const Element& e : walk) {
      if (e.depthChange < 0) {
        stack.PopAProp(styles, open.back());
        open.pop_back();
        continue;
      }
      stack.PushNewProp(styles, e.tag, e.cls, e.id, "", "", nullptr);
      ++elements;
      if (e.depthChange > 0) open.push_back(e.tag);
      else stack.PopAProp(styles, e.tag);
    }
    benchmark::DoNotOptimize(stack.Count());
  }
  state.SetItemsProcessed(elements);
  state.counters["rules"] = styles.Count();
}
BENCHMARK(BM_CascadePerElement)->Arg(4)->Arg(40);

// N rules "div .cK p", each with a colour of its own; then, when asked, paragraphs each in a DIV
// of one of the classes, so every paragraph meets one rule that applies among N that do not.
std::string ContextualRulesPage(int rules, int paragraphs) {
  std::string page = "<html><head><style>\n";
  for (int k = 0; k < rules; ++k) {
    char color[8];
    std::snprintf(color, sizeof color, "#%06x", (k * 2654435761u) & 0xFFFFFF);
    page += "div .c" + std::to_string(k) + " p { color: " + color + " }\n";
  }
  page += "</style></head><body>\n";
  for (int i = 0; i < paragraphs; ++i) {
    page += "<div><div class=c" + std::to_string(i * 7919 % rules) + "><p>paragraph " + std::to_string(i) +
            " of the page</p></div></div>\n";
  }
  return page + "</body></html>";
}

constexpr int kParagraphs = 2000;

void RuleCounts(benchmark::internal::Benchmark* b) {
  for (int rules = 2500; rules <= 40000; rules *= 2) b->Arg(rules);
}

// Reads the page into a new document per iteration; the memory counter is the most taken at
// once above what was held before the document was made.
void ReadPage(benchmark::State& state, const std::string& page) {
  EnsureFontService();
  size_t peak = 0;
  for (auto _ : state) {
    const size_t before = gCurrentBytes;
    gPeakBytes = before;
    {
      TSectionList document;
      ParseHTMLString(page, document, nullptr);
      benchmark::DoNotOptimize(document.Styles.Count());
    }
    peak = std::max(peak, gPeakBytes - before);
  }
  state.SetComplexityN(state.range(0));
  state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}

void ContextualRulesPage(benchmark::State& state) {
  ReadPage(state, ContextualRulesPage(static_cast<int>(state.range(0)), kParagraphs));
}
BENCHMARK(ContextualRulesPage)->Apply(RuleCounts)->Unit(benchmark::kMillisecond)->Complexity();

void ContextualRulesAlone(benchmark::State& state) {
  ReadPage(state, ContextualRulesPage(static_cast<int>(state.range(0)), 0));
}
BENCHMARK(ContextualRulesAlone)->Apply(RuleCounts)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
