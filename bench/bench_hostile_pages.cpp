// Pages written to break things, timed at 800 pixels wide:
// - InlineBackgrounds: a paragraph of N words, each in its own span with a background; one paint
//   of an 800 x 600 view in the middle of the laid-out page (Paint), and the layout with the
//   first paint, which works out the spans' boxes (LayoutAndFirstPaint). A paint costs what it
//   draws: 12,000 spans paint in about the time of 3,000.
// - FontSizes: a page of N paragraphs, each in a font size of its own (1 to N pixels), read, laid
//   out and painted: a measurer is made once per size, and the cache stays bounded.
// Peak memory per case: bench_hostile_pages --benchmark_filter=FontSizes/9000 under /usr/bin/time.
// - Costs: one table of page generators, each read, laid out and painted at growing sizes, with
//   the memory the laid-out document holds (DocumentMB) and the fitted complexity: every one
//   must grow linearly (or n log n) with its page. A larger table stops growing at the page's
//   table parts (THtmlBuilderLimits::MaxTableParts).
// - MissingPictures: N distinct missing picture names looked for in a folder of 1,100 files,
//   through one page's folder listings.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "html/building/html_parser.h"
#include "html/layout/section_list.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/font_metrics.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

std::string SpanParagraph(int spans) {
  std::string page = "<p>";
  for (int i = 0; i < spans; ++i) page += "<span style=\"background:yellow\">word" + std::to_string(i) + "</span> ";
  return page;
}

std::string FontSizePage(int sizes) {
  std::string page;
  for (int i = 0; i < sizes; ++i)
    page += "<p style=\"font-size:" + std::to_string(i + 1) + "px\">" + std::to_string(i) + "\n";
  return page;
}

int LayOut(TSectionList& document) {
  int scrollWidth = 0, curs = 0;
  return document.DoLogic(0, kWidth, 0, scrollWidth, curs);
}

void PaintMiddle(TSectionList& document, int height, TBitmap& bitmap) {
  TCanvas canvas(bitmap);
  document.YOffset = std::max(0, height / 2 - kHeight / 2);
  document.Draw(canvas, Rect(0, 0, kWidth, kHeight), kWidth, 0);
}

void InlineBackgroundsPaint(benchmark::State& state) {
  EnsureFontService();
  TSectionList document;
  ParseHTMLString(SpanParagraph(static_cast<int>(state.range(0))), document, nullptr);
  const int height = LayOut(document);
  TBitmap bitmap(kWidth, kHeight);
  PaintMiddle(document, height, bitmap);
  for (auto _ : state) {
    PaintMiddle(document, height, bitmap);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}

// Reading, layout and the first paint of the middle of a page, each round.
void ReadLayOutAndPaint(benchmark::State& state, const std::string& page) {
  EnsureFontService();
  TBitmap bitmap(kWidth, kHeight);
  for (auto _ : state) {
    TSectionList document;
    ParseHTMLString(page, document, nullptr);
    PaintMiddle(document, LayOut(document), bitmap);
    benchmark::DoNotOptimize(bitmap.Bits());
  }
}

void InlineBackgroundsLayoutAndFirstPaint(benchmark::State& state) {
  ReadLayOutAndPaint(state, SpanParagraph(static_cast<int>(state.range(0))));
}

void FontSizes(benchmark::State& state) {
  ReadLayOutAndPaint(state, FontSizePage(static_cast<int>(state.range(0))));
}

// Page generators of the cost table: n is the page's size in its own unit.
std::string TableCells(int n) {  // a table of n cells, sqrt(n) a side
  const int side = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
  std::string page = "<table>";
  for (int r = 0; r < side; ++r) {
    page += "<tr>";
    for (int c = 0; c < side; ++c) page += "<td>x";
  }
  return page + "</table>";
}
std::string BoldWords(int n) {  // one paragraph of n bold words
  std::string page = "<p>";
  for (int i = 0; i < n; ++i) page += "<b>word</b> ";
  return page;
}
std::string LongWord(int n) { return "<p>" + std::string(static_cast<size_t>(n), 'x'); }
std::string SpacedLetters(int n) {  // letters spaced at the length limit
  return "<p style=\"letter-spacing:3e9px\">" + std::string(static_cast<size_t>(n), 'x') + " y";
}

struct TCostCase {
  const char* Name;
  std::function<std::string(int)> Page;
  int Low, High;
};
const TCostCase kCostCases[] = {
    {"TableCells", TableCells, 8192, 65536},  // below the page's table parts
    {"BoldWords", BoldWords, 25000, 200000},
    {"LongWord", LongWord, 1 << 20, 8 << 20},
    {"SpacedLetters", SpacedLetters, 1 << 12, 1 << 15},
};

size_t HeapBytes() { return mallinfo2().uordblks; }

void Cost(benchmark::State& state, const TCostCase& c) {
  EnsureFontService();
  const std::string page = c.Page(static_cast<int>(state.range(0)));
  TBitmap bitmap(kWidth, kHeight);
  size_t held = 0;
  for (auto _ : state) {
    const size_t before = HeapBytes();
    TSectionList document;
    ParseHTMLString(page, document, nullptr);
    PaintMiddle(document, LayOut(document), bitmap);
    held = HeapBytes() - before;
    benchmark::DoNotOptimize(bitmap.Bits());
  }
  state.SetComplexityN(state.range(0));
  state.counters["DocumentMB"] = static_cast<double>(held) / (1 << 20);
}

[[maybe_unused]] const bool kCostsRegistered = [] {
  for (const TCostCase& c : kCostCases)
    benchmark::RegisterBenchmark((std::string("Cost/") + c.Name).c_str(), Cost, c)
        ->RangeMultiplier(2)
        ->Range(c.Low, c.High)
        ->Complexity()
        ->Unit(benchmark::kMillisecond);
  return true;
}();

// A folder of 1,100 files and n names that none of them is, in other letter cases.
void MissingPictures(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("discmenu-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (int i = 0; i < 1100; ++i) std::ofstream(folder / ("picture" + std::to_string(i) + ".gif"));
  const std::string native = folder.string();
  for (auto _ : state) {
    TFolderListings listings;
    for (int64_t i = 0; i < state.range(0); ++i)
      benchmark::DoNotOptimize(NativePath("Missing" + std::to_string(i) + ".GIF", native, native, &listings));
  }
  std::filesystem::remove_all(folder);
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(MissingPictures)->RangeMultiplier(4)->Range(1250, 20000)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(InlineBackgroundsPaint)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(InlineBackgroundsLayoutAndFirstPaint)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(FontSizes)->Arg(900)->Arg(9000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
