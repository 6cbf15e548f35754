// The page viewer against QTextBrowser on the generated 1 MB pages of the layout benchmark, in an
// 800 x 600 viewer on Qt's offscreen platform:
//   Load: from LoadFromFile (setSource) to the first painted frame of the viewer.
//   Scroll: one step of 16 pixels in the middle of the page, and the repaint of the viewport.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>
#include <fstream>
#include <string>

#include "generated_pages.h"
#include "html/viewers/page_viewer.h"
#include "platform/bitmap.h"

namespace {

using namespace bench_pages;

constexpr int kWidth = 800, kHeight = 600, kStep = 16;

QApplication& Application() {
  static int argc = 3;
  static char arg0[] = "bench_viewer", arg1[] = "-platform", arg2[] = "offscreen";
  static char* argv[] = {arg0, arg1, arg2, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// The page of a kind in a file of its own, written once and removed at the end.
struct TPageFiles {
  std::string names[6];
  ~TPageFiles() {
    for (const std::string& name : names)
      if (!name.empty()) unlink(name.c_str());
  }
};

const std::string& PageFile(int kind) {
  static TPageFiles files;
  std::string& file = files.names[kind];
  if (file.empty()) {
    file = std::string("/tmp/discmenu-bench-viewer-") + std::to_string(getpid()) + "-" + kPages[kind].name + ".htm";
    std::ofstream(file, std::ios::binary) << Page(kind, kMB);
  }
  return file;
}

void OursLoad(benchmark::State& state, int kind) {
  Application();
  const std::string& file = PageFile(kind);
  for (auto _ : state) {
    TPageViewer viewer(nullptr);
    viewer.SetBounds(0, 0, kWidth, kHeight);
    viewer.LoadFromFile(file);
    benchmark::DoNotOptimize(viewer.PaintToBitmap().Width());
  }
}

void QtLoad(benchmark::State& state, int kind) {
  Application();
  const QUrl url = QUrl::fromLocalFile(QString::fromStdString(PageFile(kind)));
  for (auto _ : state) {
    QTextBrowser browser;
    browser.resize(kWidth, kHeight);
    browser.setSource(url);
    benchmark::DoNotOptimize(browser.grab().width());
  }
}

void OursScroll(benchmark::State& state, int kind) {
  Application();
  TPageViewer viewer(nullptr);
  viewer.SetBounds(0, 0, kWidth, kHeight);
  viewer.LoadFromFile(PageFile(kind));
  const int middle = viewer.DocumentHeight() / 2;
  int step = 0;
  for (auto _ : state) {
    viewer.SetPosition(middle + (step++ % 2) * kStep);
    benchmark::DoNotOptimize(viewer.PaintToBitmap().Width());
  }
}

void QtScroll(benchmark::State& state, int kind) {
  Application();
  QTextBrowser browser;
  browser.resize(kWidth, kHeight);
  browser.setSource(QUrl::fromLocalFile(QString::fromStdString(PageFile(kind))));
  QScrollBar* bar = browser.verticalScrollBar();
  const int middle = bar->maximum() / 2;
  int step = 0;
  for (auto _ : state) {
    bar->setValue(middle + (step++ % 2) * kStep);
    benchmark::DoNotOptimize(browser.grab().width());
  }
}

const bool kRegistered = [] {
  for (int kind = 0; kind < 6; ++kind) {
    const std::string name = std::string("/") + kPages[kind].name + "/1MB";
    benchmark::RegisterBenchmark(("OursLoad" + name).c_str(), OursLoad, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("QtLoad" + name).c_str(), QtLoad, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("OursScroll" + name).c_str(), OursScroll, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("QtScroll" + name).c_str(), QtScroll, kind)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
