// Page reading plus layout of table pages at 800 pixels wide, against Qt's rich-text engine and
// litehtml as in bench_layout.cpp: a generated 1 MB page of many small tables and one table of
// 5,000 rows, and its 10 MB form (the large table grows with the page: 50,000 rows) for the
// growth. Hostile tables of the same kind (100,000 rows; 10,000 columns; spans of 100000) are
// timed for our engine alone, to show that they stay in proportion to their mark-up.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <map>
#include <string>

#include "html/building/html_parser.h"
#include "html/layout/section_list.h"
#include "platform/font_metrics.h"
#include "generated_pages.h"
#include "litehtml_peer.h"

namespace {

constexpr int kWidth = 800;
using generated_pages::kMB;
using generated_pages::Words;

// A start page's kind of table: a heading row across three columns, a cell spanning two rows,
// widths in pixels and percent, colours and a border.
std::string SmallTable(size_t& seed, int i) {
  const std::string n = std::to_string(i);
  return "<table border=1 cellpadding=3 width=" + std::string(i % 2 ? "90%" : "600") +
         "><tr bgcolor=#dde8f6><th colspan=3>" + Words(seed, 3) + " " + n + "</th></tr><tr><td rowspan=2 width=60>" +
         n + "</td><td><a href=\"p" + n + ".htm\">" + Words(seed, 3) + "</a><br>" + Words(seed, 8) +
         "</td><td width=20% align=right>" + Words(seed, 1) + "</td></tr><tr><td bgcolor=#f0f0f0>" + Words(seed, 6) +
         "</td><td>" + Words(seed, 2) + "</td></tr></table>\n";
}

std::string LargeTable(size_t& seed, int rows) {
  std::string t = "<table border=1 cellspacing=0 cellpadding=2><tr><th>Name<th>Size<th>Description</tr>\n";
  for (int r = 0; r < rows; ++r)
    t += "<tr><td>" + Words(seed, 1) + std::to_string(r) + "<td align=right>" + std::to_string(r * 37 % 9000) +
         " KB<td>" + Words(seed, 5) + "\n";
  return t + "</table>\n";
}

// Small tables fill the page around one large table of 5,000 rows per megabyte.
std::string TablePage(size_t size) {
  size_t seed = 1;
  std::string page = "<html><body>";
  const std::string large = LargeTable(seed, static_cast<int>(5000 * (size / kMB)));
  for (int i = 0; page.size() + large.size() < size; ++i) {
    page += SmallTable(seed, i);
    if (i == 100) page += large;  // in the page, not at its end
  }
  return page + "</body></html>";
}

const std::string& Page(size_t size) {
  static std::map<size_t, std::string> pages;
  auto& page = pages[size];
  if (page.empty()) page = TablePage(size);
  return page;
}

void Ours(benchmark::State& state, const std::string& page) {
  EnsureFontService();
  for (auto _ : state) {
    TSectionList document;
    ParseHTMLString(page, document, nullptr);
    int scrollWidth = 0, curs = 0;
    benchmark::DoNotOptimize(document.DoLogic(0, kWidth, 0, scrollWidth, curs));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void Qt(benchmark::State& state, const std::string& page) {
  EnsureFontService();
  const QString text = QString::fromUtf8(page.c_str());
  for (auto _ : state) {
    QTextDocument document;
    document.setHtml(text);
    document.setTextWidth(kWidth);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize().height());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void Litehtml(benchmark::State& state, const std::string& page) {
  EnsureFontService();
  for (auto _ : state) {
    LitehtmlPeer peer(kWidth);
    litehtml::document::ptr document = litehtml::document::createFromUTF8(page.c_str(), &peer, &peer.Context());
    benchmark::DoNotOptimize(document->render(kWidth));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

const bool kRegistered = [] {
  for (size_t size : {kMB, 10 * kMB}) {
    const std::string tag = size == kMB ? "/tables/1MB" : "/tables/10MB";
    const std::string& page = Page(size);
    benchmark::RegisterBenchmark(("Ours" + tag).c_str(), Ours, page)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    benchmark::RegisterBenchmark(("Qt" + tag).c_str(), Qt, page)->Unit(benchmark::kMillisecond)->MinTime(0.5);
    benchmark::RegisterBenchmark(("Litehtml" + tag).c_str(), Litehtml, page)->Unit(benchmark::kMillisecond)->MinTime(0.5);
  }
  static const std::string rows = "<table border=1>" + Repeat("<tr><td>r", 100000) + "</table>";
  static const std::string columns = "<table border=1><tr>" + Repeat("<td>c", 10000) + "</table>";
  static const std::string spans =
      "<table><tr><td colspan=100000 rowspan=100000>a" + Repeat("<tr><td colspan=1000 rowspan=100000>b", 10000) + "</table>";
  benchmark::RegisterBenchmark("Ours/hostile/100000rows", Ours, rows)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Ours/hostile/10000columns", Ours, columns)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Ours/hostile/spans", Ours, spans)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
