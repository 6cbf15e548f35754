// Page reading plus layout at 800 pixels wide on generated 1 MB pages (and 10 MB ones for the
// growth), against Qt's rich-text engine (setHtml, then layout at the same width) and litehtml
// (read, then render at the same width, measuring text through the same fonts), and painting
// an 800 x 600 viewport of each page (ours and Qt's). Peak memory is measured per process:
//   bench_layout --benchmark_filter='Ours/plain/10MB'   (then the same for Qt) under /usr/bin/time.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <functional>
#include <map>
#include <string>

#include "html/building/html_parser.h"
#include "html/layout/section_list.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/font_metrics.h"
#include "generated_pages.h"
#include "litehtml_peer.h"

namespace {

using namespace bench_pages;

constexpr int kWidth = 800;
void Ours(benchmark::State& state, int kind, size_t size) {
  EnsureFontService();
  const std::string& page = Page(kind, size);
  for (auto _ : state) {
    TSectionList document;
    ParseHTMLString(page, document, nullptr);
    int scrollWidth = 0, curs = 0;
    benchmark::DoNotOptimize(document.DoLogic(0, kWidth, 0, scrollWidth, curs));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void Qt(benchmark::State& state, int kind, size_t size) {
  EnsureFontService();
  const QString page = QString::fromUtf8(Page(kind, size).c_str());
  for (auto _ : state) {
    QTextDocument document;
    document.setHtml(page);
    document.setTextWidth(kWidth);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize().height());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Page(kind, size).size()));
}

void Litehtml(benchmark::State& state, int kind, size_t size) {
  EnsureFontService();
  const std::string& page = Page(kind, size);
  for (auto _ : state) {
    LitehtmlPeer peer(kWidth);
    litehtml::document::ptr document = litehtml::document::createFromUTF8(page.c_str(), &peer, &peer.Context());
    benchmark::DoNotOptimize(document->render(kWidth));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

// Painting an 800 x 600 viewport in the middle of the laid-out page.
void OursPaint(benchmark::State& state, int kind) {
  EnsureFontService();
  TSectionList document;
  ParseHTMLString(Page(kind, kMB), document, nullptr);
  int scrollWidth = 0, curs = 0;
  const int height = document.DoLogic(0, kWidth, 0, scrollWidth, curs);
  document.YOffset = height / 2;
  TBitmap bitmap(kWidth, 600);
  TCanvas canvas(bitmap);
  for (auto _ : state) document.Draw(canvas, Rect(0, 0, kWidth, 600), 6000, 0);
}

void QtPaint(benchmark::State& state, int kind) {
  EnsureFontService();
  QTextDocument document;
  document.setHtml(QString::fromUtf8(Page(kind, kMB).c_str()));
  document.setTextWidth(kWidth);
  const qreal height = document.documentLayout()->documentSize().height();
  QImage image(kWidth, 600, QImage::Format_ARGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.translate(0, -height / 2);
    document.drawContents(&painter, QRectF(0, height / 2, kWidth, 600));
  }
}

const bool kRegistered = [] {
  for (int kind = 0; kind < 6; ++kind) {
    const std::string name = kPages[kind].name;
    for (size_t size : {kMB, 10 * kMB}) {
      const std::string tag = "/" + name + (size == kMB ? "/1MB" : "/10MB");
      benchmark::RegisterBenchmark(("Ours" + tag).c_str(), Ours, kind, size)->Unit(benchmark::kMillisecond)->MinTime(0.5);
      benchmark::RegisterBenchmark(("Qt" + tag).c_str(), Qt, kind, size)->Unit(benchmark::kMillisecond)->MinTime(0.5);
      benchmark::RegisterBenchmark(("Litehtml" + tag).c_str(), Litehtml, kind, size)
          ->Unit(benchmark::kMillisecond)
          ->MinTime(0.5);
    }
    benchmark::RegisterBenchmark(("OursPaint/" + name).c_str(), OursPaint, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("QtPaint/" + name).c_str(), QtPaint, kind)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
