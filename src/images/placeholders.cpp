#include "images/placeholders.h"

namespace {

constexpr int kSide = 16;
constexpr uint32_t kSilver = 0xFFC0C0C0u, kBlack = 0xFF000000u, kBlue = 0xFF0000FFu, kNavy = 0xFF000080u,
                   kOlive = 0xFF808000u, kYellow = 0xFFFFFF00u;

// The globe: a disc of sea on silver, with two olive land masses and a navy rim.
TBitmap MakeGlobe() {
  // 'o' land, '.' sea; rows of the disc's inside (the rim and the outside are drawn by distance).
  static const char* const kLand[kSide] = {
      "                ", "                ", "     ....       ", "    .oo....     ", "   .ooooo...    ",
      "   ..oooo....   ", "   ...oo..oo.   ", "   ......oooo   ", "   .....oooo.   ", "   ......oo..   ",
      "    .o.......   ", "    .oo.....    ", "     ......     ", "                ", "                ",
      "                "};
  TBitmap b(kSide, kSide, kSilver);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      // Distance from the centre (7.5, 7.5), doubled to stay in integers.
      const int dx = 2 * x - 15, dy = 2 * y - 15;
      const int d2 = dx * dx + dy * dy;
      if (d2 > 14 * 14) continue;
      b.SetPixel(x, y, d2 > 12 * 12 ? kNavy : kLand[y][x] == 'o' ? kOlive : kBlue);
    }
  }
  return b;
}

// Whether (x, y) lies in a clipped corner of the warning square (three pixels along each edge).
bool InClippedCorner(int x, int y) {
  const int cx = x < kSide / 2 ? x : kSide - 1 - x;
  const int cy = y < kSide / 2 ? y : kSide - 1 - y;
  return cx + cy < 3;
}

TPictureMask MakeWarningMask() {
  TPictureMask mask(kSide, kSide, false);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) mask.SetTransparent(x, y, InClippedCorner(x, y));
  return mask;
}

TBitmap MakeWarning() {
  TBitmap b(kSide, kSide, kYellow);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (InClippedCorner(x, y)) b.SetPixel(x, y, 0);  // transparent black
      const bool stroke = (x == 7 || x == 8) && ((y >= 3 && y <= 9) || y == 11 || y == 12);
      if (stroke) b.SetPixel(x, y, kBlack);
    }
  }
  return b;
}

}  // namespace

const TBitmap& DefBitMap() {
  static const TBitmap globe = MakeGlobe();
  return globe;
}

const TBitmap& ErrorBitMap() {
  static const TBitmap warning = MakeWarning();
  return warning;
}

const TPictureMask& ErrorBitmapMask() {
  static const TPictureMask mask = MakeWarningMask();
  return mask;
}
