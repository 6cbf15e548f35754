// Window outlines from pictures: our BitmapToRgn against Qt's mask-to-region path, on a
// 1920 x 1080 skin with a ragged outline and on a 2048 x 2048 checkerboard; and evaluating the
// launcher's region texts.
#include <benchmark/benchmark.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/bitmap.h"
#include "regions/pict_ext_rgn.h"
#include "regions/region_expression.h"

namespace {

constexpr uint32_t kKey = 0xFF0000FFu;  // clBlue

// Opaque body whose left and right edges wander row by row, with a few key-coloured holes.
const TBitmap& RaggedSkin() {
  static const TBitmap skin = [] {
    TBitmap b(1920, 1080, kKey);
    std::mt19937 random(3);
    int left = 60, right = 1860;
    for (int y = 0; y < b.Height(); ++y) {
      left = std::clamp(left + static_cast<int>(random() % 7) - 3, 10, 200);
      right = std::clamp(right + static_cast<int>(random() % 7) - 3, 1700, 1910);
      uint32_t* row = b.ScanLine(y);
      for (int x = left; x < right; ++x) row[x] = 0xFF000000u | (0x203040u + static_cast<uint32_t>(x));
      if (y % 90 < 30) {
        for (int x = 400 + y % 90; x < 460; ++x) row[x] = kKey;  // a slanted hole
      }
    }
    return b;
  }();
  return skin;
}

QRegion QtOutline(const TBitmap& skin) {
  const QImage image(reinterpret_cast<const uchar*>(skin.Bits()), skin.Width(), skin.Height(), skin.Width() * 4,
                     QImage::Format_ARGB32);
  return QRegion(QBitmap::fromImage(image.createMaskFromColor(kKey, Qt::MaskInColor)));
}

void BM_BitmapToRgn(benchmark::State& state) {
  const TBitmap& skin = RaggedSkin();
  // Both paths must give the same pixels for the timings to compare.
  QRegion ours;
  for (const TRect& r : BitmapToRgn(skin, clBlue, false).Rects()) ours += QRect(r.Left, r.Top, r.Width(), r.Height());
  if (!ours.xored(QtOutline(skin)).isEmpty()) {
    state.SkipWithError("outline differs from Qt's");
    return;
  }
  size_t rects = 0;
  for (auto _ : state) {
    TRegion r = BitmapToRgn(skin, clBlue, false);
    rects = r.RectCount();
    benchmark::DoNotOptimize(r);
  }
  state.counters["rects"] = static_cast<double>(rects);
}
BENCHMARK(BM_BitmapToRgn)->Unit(benchmark::kMillisecond);

// Qt from the same picture: the colour mask, the bitmap, the region. With MaskInColor Qt's region
// is the pixels that differ from the key, as ours (checked in BM_BitmapToRgn).
void BM_QtMaskToRegion(benchmark::State& state) {
  const TBitmap& skin = RaggedSkin();
  const QImage image(reinterpret_cast<const uchar*>(skin.Bits()), skin.Width(), skin.Height(), skin.Width() * 4,
                     QImage::Format_ARGB32);
  size_t rects = 0;
  for (auto _ : state) {
    const QImage mask = image.createMaskFromColor(kKey, Qt::MaskInColor);
    QRegion r(QBitmap::fromImage(mask));
    rects = static_cast<size_t>(r.rectCount());
    benchmark::DoNotOptimize(r);
  }
  state.counters["rects"] = static_cast<double>(rects);
}
BENCHMARK(BM_QtMaskToRegion)->Unit(benchmark::kMillisecond);

// Qt's region step alone, with the bitmap made beforehand.
void BM_QtRegionFromBitmapOnly(benchmark::State& state) {
  const TBitmap& skin = RaggedSkin();
  const QImage image(reinterpret_cast<const uchar*>(skin.Bits()), skin.Width(), skin.Height(), skin.Width() * 4,
                     QImage::Format_ARGB32);
  const QBitmap bitmap = QBitmap::fromImage(image.createMaskFromColor(kKey, Qt::MaskInColor));
  for (auto _ : state) {
    QRegion r(bitmap);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_QtRegionFromBitmapOnly)->Unit(benchmark::kMillisecond);

// The hardest picture for a run-based outline: a 2048 x 2048 checkerboard of single pixels,
// 2.1 million runs, none of which merges with the row above.
const TBitmap& Checkerboard() {
  static const TBitmap board = [] {
    TBitmap b(2048, 2048, kKey);
    for (int y = 0; y < b.Height(); ++y)
      for (int x = (y & 1); x < b.Width(); x += 2) b.SetPixel(x, y, 0xFF000000u);
    return b;
  }();
  return board;
}

void BM_BitmapToRgnCheckerboard(benchmark::State& state) {
  const TBitmap& board = Checkerboard();
  size_t rects = 0;
  for (auto _ : state) {
    TRegion r = BitmapToRgn(board, clBlue, false);
    rects = r.RectCount();
    benchmark::DoNotOptimize(r);
  }
  state.counters["rects"] = static_cast<double>(rects);
}
BENCHMARK(BM_BitmapToRgnCheckerboard)->Unit(benchmark::kMillisecond);

void BM_QtMaskToRegionCheckerboard(benchmark::State& state) {
  const TBitmap& board = Checkerboard();
  const QImage image(reinterpret_cast<const uchar*>(board.Bits()), board.Width(), board.Height(), board.Width() * 4,
                     QImage::Format_ARGB32);
  size_t rects = 0;
  for (auto _ : state) {
    QRegion r(QBitmap::fromImage(image.createMaskFromColor(kKey, Qt::MaskInColor)));
    rects = static_cast<size_t>(r.rectCount());
    benchmark::DoNotOptimize(r);
  }
  state.counters["rects"] = static_cast<double>(rects);
}
BENCHMARK(BM_QtMaskToRegionCheckerboard)->Unit(benchmark::kMillisecond);

// The launcher's drag area with forty excluded controls, evaluated once per control added.
void BM_EvaluateDragText(benchmark::State& state) {
  std::string text = "R0,0,W,H\r\nX\r\nR1,2,3,4";
  for (int i = 0; i < 40; ++i) {
    const int l = 20 + (i % 8) * 230, t = 20 + (i / 8) * 200;
    text += "\r\nX\r\nR" + std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(l + 200) + "," +
            std::to_string(t + 40);
  }
  TRegionEnvironment env;
  env.Geometry = TRegionGeometry{1920, 1080, 0, 0, 1920, 1080, -19};
  for (auto _ : state) {
    auto r = EvaluateRegionText(text, env);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_EvaluateDragText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);  // QBitmap needs the GUI side of Qt
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
