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
#include "litehtml_peer.h"

namespace {

constexpr int kWidth = 800;
constexpr size_t kMB = 1 << 20;

const char* const kWords[] = {"disc",  "menu",     "install", "program", "the",    "documents", "of",
                              "setup", "readme",   "browser", "a",       "window", "picture",   "and",
                              "page",  "language", "to",      "start",   "files",  "options"};

std::string Words(size_t& seed, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245 + 12345;
    out += kWords[(seed >> 16) % 20];
    out += ' ';
  }
  return out;
}

std::string Grow(size_t size, const std::string& head, const std::function<std::string(size_t&, int)>& piece) {
  std::string page = "<html><head>" + head + "</head><body>";
  size_t seed = 1;
  for (int i = 0; page.size() < size; ++i) page += piece(seed, i);
  return page + "</body></html>";
}

std::string PlainPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int) { return "<p>" + Words(seed, 80) + "\n"; });
}

std::string TagPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int i) {
    std::string p = "<p>";
    for (int k = 0; k < 8; ++k)
      p += "<b>" + Words(seed, 2) + "</b><i>" + Words(seed, 1) + "</i><a href=\"p" + std::to_string(i) + ".htm\">" +
           Words(seed, 2) + "</a><span>" + Words(seed, 1) + "</span><font color=red>x</font> ";
    return p + "\n";
  });
}

std::string EntityPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int) {
    std::string p = "<p>";
    for (int k = 0; k < 20; ++k) p += Words(seed, 2) + "&amp; &lt;&gt; &eacute;t&eacute; &#1046;&#x416; &copy; &nbsp;";
    return p + "\n";
  });
}

std::string SheetPage(size_t size) {
  std::string sheet = "<style>\n";
  for (int i = 0; i < 2000; ++i) {
    const std::string n = std::to_string(i);
    sheet += ".c" + n + " { color: #" + std::to_string(100000 + i) + "; margin-left: " + std::to_string(i % 40) +
             "px }\n";
    sheet += "div.c" + n + " p { font-weight: bold }\n";
  }
  sheet += "</style>";
  return Grow(size, sheet, [](size_t& seed, int i) {
    const std::string c = std::to_string(i % 2000);
    return "<div class=c" + c + "><p class=c" + std::to_string((i * 7) % 2000) + ">" + Words(seed, 40) +
           "<span class=c" + c + ">" + Words(seed, 5) + "</span></div>\n";
  });
}

std::string FloatPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int i) {
    const char* side = i % 2 ? "left" : "right";
    return "<div style=\"float:" + std::string(side) + "; width:120px; height:40px\">" + Words(seed, 3) +
           "</div><p>" + Words(seed, 60) + "\n";
  });
}

std::string ListPage(size_t size) {
  return Grow(size, "", [](size_t& seed, int) {
    std::string l = "<ul>";
    for (int k = 0; k < 5; ++k) l += "<li>" + Words(seed, 8) + "<ol><li>" + Words(seed, 6) + "<li>" + Words(seed, 4) + "</ol>";
    return l + "</ul>\n";
  });
}

struct PageKind {
  const char* name;
  std::string (*make)(size_t);
};
const PageKind kPages[] = {{"plain", PlainPage}, {"tags", TagPage},     {"entities", EntityPage},
                           {"sheet", SheetPage}, {"floats", FloatPage}, {"lists", ListPage}};

const std::string& Page(int kind, size_t size) {
  static std::map<std::pair<int, size_t>, std::string> pages;
  auto& page = pages[{kind, size}];
  if (page.empty()) page = kPages[kind].make(size);
  return page;
}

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
