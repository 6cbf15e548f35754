// Pages written to break things, timed at 800 pixels wide:
// - InlineBackgrounds: a paragraph of N words, each in its own span with a background; one paint
//   of an 800 x 600 view in the middle of the laid-out page (Paint), and the layout with the
//   first paint, which works out the spans' boxes (LayoutAndFirstPaint). A paint costs what it
//   draws: 12,000 spans paint in about the time of 3,000.
// - FontSizes: a page of N paragraphs, each in a font size of its own (1 to N pixels), read, laid
//   out and painted: a measurer is made once per size, and the cache stays bounded.
// Peak memory per case: bench_hostile_pages --benchmark_filter=FontSizes/9000 under /usr/bin/time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "html/building/html_parser.h"
#include "html/layout/section_list.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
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

}  // namespace

BENCHMARK(InlineBackgroundsPaint)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(InlineBackgroundsLayoutAndFirstPaint)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);
BENCHMARK(FontSizes)->Arg(900)->Arg(9000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
