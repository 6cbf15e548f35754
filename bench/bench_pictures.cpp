// Pictures in pages, against Qt in the same run:
// - load to first paint of a page with 200 small pictures (100 GIF, 100 PNG, 32 x 32, all
//   different): our page viewer (cold picture cache) beside QTextBrowser showing the same file;
// - the CPU a page with ten animated GIFs playing takes per second of wall time: our page viewer
//   (its GIF timer) beside ten QMovies playing in QLabels. Both on Qt's offscreen platform, the
//   windows shown; each iteration runs the event loop for one second, so the CPU column is the
//   CPU milliseconds per second of playing.
// Run: QT_QPA_PLATFORM=offscreen bench_pictures --benchmark_repetitions=3
//        --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stdlib.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QMovie>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

constexpr int kSide = 32;

TApplication& App() {
  static int argc = 1;
  static char name[] = "bench_pictures";
  static char* argv[] = {name, nullptr};
  // Never destroyed, so its start-up threads are waited for at once.
  static TApplication* app = [] {
    auto* made = new TApplication(argc, argv);
    made->FinishStartUp();
    return made;
  }();
  return *app;
}

// A GIF of frames x side x side with a moving bar of colour seed; delayCs per frame, looping.
void WriteGif(const std::string& path, int side, int frames, int seed, int delayCs) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  GifColorType colors[4] = {{255, 255, 255}, {static_cast<GifByteType>(seed * 37 % 256), 40, 160}, {0, 0, 0}, {200, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(4, colors);
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, side, side, 2, 0, map);
  if (frames > 1) {
    const unsigned char netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    const unsigned char loop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, sizeof netscape, netscape);
    EGifPutExtensionBlock(gif, sizeof loop, loop);
    EGifPutExtensionTrailer(gif);
  }
  std::vector<GifPixelType> row(side);
  for (int f = 0; f < frames; ++f) {
    if (frames > 1) {
      const unsigned char control[] = {0, static_cast<unsigned char>(delayCs), 0, 0};
      EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    EGifPutImageDesc(gif, 0, 0, side, side, false, nullptr);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) row[x] = (x + seed) % side / 4 == f % (side / 4) ? 1 : (x ^ y) % 7 == 0 ? 2 : 0;
      EGifPutLine(gif, row.data(), side);
    }
  }
  GifFreeMapObject(map);
  EGifCloseFile(gif, &error);
}

void WritePng(const std::string& path, int seed) {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) image.setPixel(x, y, qRgb((x * 8 + seed) % 256, (y * 8) % 256, seed * 13 % 256));
  image.save(QString::fromStdString(path), "PNG");
}

// A folder with the pictures and the pages, made once.
const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/discmenu-bench-pictures-XXXXXX";
    const std::string f = mkdtemp(pattern);
    std::string page = "<body bgcolor=white><p>";
    for (int i = 0; i < 100; ++i) {
      WriteGif(f + "/g" + std::to_string(i) + ".gif", kSide, 1, i, 0);
      WritePng(f + "/p" + std::to_string(i) + ".png", i);
      page += "<img src=\"g" + std::to_string(i) + ".gif\"> <img src=\"p" + std::to_string(i) + ".png\"> ";
    }
    std::ofstream(f + "/many.htm") << page;
    std::string animated = "<body bgcolor=white><p>";
    for (int i = 0; i < 10; ++i) {
      WriteGif(f + "/a" + std::to_string(i) + ".gif", 64, 8, i, 4);
      animated += "<img src=\"a" + std::to_string(i) + ".gif\"> ";
    }
    std::ofstream(f + "/animated.htm") << animated;
    return f;
  }();
  return folder;
}

void OursFirstPaint(benchmark::State& state) {
  App();
  const std::string page = Folder() + "/many.htm";
  for (auto _ : state) {
    TPageViewer viewer(nullptr);  // its own, cold picture cache
    viewer.SetBounds(0, 0, 800, 600);
    viewer.LoadFromFile(page);
    benchmark::DoNotOptimize(viewer.PaintToBitmap());
  }
}

void QtFirstPaint(benchmark::State& state) {
  App();
  const QUrl page = QUrl::fromLocalFile(QString::fromStdString(Folder() + "/many.htm"));
  for (auto _ : state) {
    QTextBrowser browser;  // its own resource cache
    browser.resize(800, 600);
    browser.setSource(page);
    benchmark::DoNotOptimize(browser.grab());
  }
}

// Runs the event loop for a second of wall time.
void PlayOneSecond() {
  QEventLoop loop;
  QTimer::singleShot(1000, &loop, &QEventLoop::quit);
  loop.exec();
}

void OursTenAnimations(benchmark::State& state) {
  App();
  TForm form(nullptr);
  form.SetBounds(0, 0, 800, 200);
  TPageViewer* viewer = new TPageViewer(&form);
  viewer->SetParent(&form);
  viewer->SetBounds(0, 0, 800, 200);
  viewer->LoadFromFile(Folder() + "/animated.htm");
  form.SetVisible(true);
  PlayOneSecond();  // shown and playing
  const int before = viewer->Document().Pictures.AnimatedGifs.front()->LoopsDone();
  for (auto _ : state) PlayOneSecond();
  // Passes through the eight frames of 40 ms each: about three a second when playing.
  state.counters["passes/s"] = static_cast<double>(viewer->Document().Pictures.AnimatedGifs.front()->LoopsDone() - before) /
                               static_cast<double>(state.iterations());
}

// The same page in a hidden pane: the animations cost nothing.
void OursTenAnimationsHidden(benchmark::State& state) {
  App();
  TForm form(nullptr);
  form.SetBounds(0, 0, 800, 200);
  TPageViewer* viewer = new TPageViewer(&form);
  viewer->SetParent(&form);
  viewer->SetBounds(0, 0, 800, 200);
  viewer->LoadFromFile(Folder() + "/animated.htm");
  form.SetVisible(true);
  PlayOneSecond();
  form.SetVisible(false);
  for (auto _ : state) PlayOneSecond();
}

void QtTenMovies(benchmark::State& state) {
  App();
  QWidget window;
  window.resize(800, 200);
  auto* layout = new QHBoxLayout(&window);
  std::vector<std::unique_ptr<QMovie>> movies;
  for (int i = 0; i < 10; ++i) {
    movies.push_back(std::make_unique<QMovie>(QString::fromStdString(Folder() + "/a" + std::to_string(i) + ".gif")));
    auto* label = new QLabel(&window);
    label->setMovie(movies.back().get());
    layout->addWidget(label);
    movies.back()->start();
  }
  window.show();
  PlayOneSecond();
  for (auto _ : state) PlayOneSecond();
}

BENCHMARK(OursFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(QtFirstPaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(OursTenAnimations)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OursTenAnimationsHidden)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(QtTenMovies)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
