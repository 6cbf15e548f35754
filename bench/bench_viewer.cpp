// The page viewer against QTextBrowser, both 800 x 600 on Qt's offscreen platform:
// - FirstPaint: from loading a generated 1 MB page file (LoadFromFile, setSource) to the first
//   painted frame of the viewer, rendered into a picture of the viewer's size;
// - ScrollStep: one step of the arrow keys' size in the middle of the loaded page, with the
//   repaint of the viewer.
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "generated_pages.h"
#include "html/viewers/page_viewer.h"
#include "platform/application.h"
#include "platform/bitmap.h"

namespace {

using namespace generated_pages;

constexpr int kWidth = 800, kHeight = 600;

// The 1 MB page of a kind, written once to a file of the temporary folder.
const std::string& PageFile(int kind) {
  static std::map<int, std::string> files;
  std::string& file = files[kind];
  if (file.empty()) {
    file = "/tmp/discmenu-bench-" + std::to_string(getpid()) + "-" + kPages[kind].name + ".htm";
    std::ofstream(file, std::ios::binary) << Page(kind, kMB);
  }
  return file;
}

void OursFirstPaint(benchmark::State& state, int kind) {
  TPageViewer viewer(nullptr);
  viewer.SetBounds(0, 0, kWidth, kHeight);
  for (auto _ : state) {
    viewer.LoadFromFile(PageFile(kind));
    benchmark::DoNotOptimize(viewer.PaintToBitmap());
  }
}

void QtFirstPaint(benchmark::State& state, int kind) {
  QTextBrowser browser;
  browser.resize(kWidth, kHeight);
  QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    browser.clear();
    browser.setSource(QUrl::fromLocalFile(QString::fromStdString(PageFile(kind))));
    browser.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}

void OursScrollStep(benchmark::State& state, int kind) {
  TPageViewer viewer(nullptr);
  viewer.SetBounds(0, 0, kWidth, kHeight);
  viewer.LoadFromFile(PageFile(kind));
  const int middle = viewer.DocumentHeight() / 2;
  int step = 0;
  for (auto _ : state) {
    viewer.SetPosition(middle + (step++ % 2) * TPageViewer::SmallChange);
    benchmark::DoNotOptimize(viewer.PaintToBitmap());
  }
}

void QtScrollStep(benchmark::State& state, int kind) {
  QTextBrowser browser;
  browser.resize(kWidth, kHeight);
  browser.setSource(QUrl::fromLocalFile(QString::fromStdString(PageFile(kind))));
  QImage frame(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  browser.render(&frame);
  QScrollBar* bar = browser.verticalScrollBar();
  const int middle = bar->maximum() / 2;
  int step = 0;
  for (auto _ : state) {
    bar->setValue(middle + (step++ % 2) * bar->singleStep());
    browser.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The platform layer's application object is the QApplication that QTextBrowser needs too.
  TApplication application(argc, argv);
  for (int kind = 0; kind < 6; ++kind) {
    const std::string name = kPages[kind].name;
    benchmark::RegisterBenchmark(("FirstPaint/Ours/" + name).c_str(), OursFirstPaint, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("FirstPaint/Qt/" + name).c_str(), QtFirstPaint, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ScrollStep/Ours/" + name).c_str(), OursScrollStep, kind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ScrollStep/Qt/" + name).c_str(), QtScrollStep, kind)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int kind = 0; kind < 6; ++kind) unlink(PageFile(kind).c_str());
  return 0;
}
