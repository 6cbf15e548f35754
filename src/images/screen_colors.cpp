/*
 * Maps decoded bitmaps onto a small fixed set of colours when the screen's depth class is 8 or 4,
 * and leaves them alone at 24. ConvertToScreen and GetBitmap ask ColorBits for the class and pick
 * a palette; ReduceColors then walks the pixels, asking TNearest for a match and optionally
 * diffusing the error. The forced depth is unguarded static state behind ColorBits, so a
 * TScopedColorBits changes the answer for all callers while it lives.
 */
#include "images/screen_colors.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/screen.h"

namespace {

int DepthClass(int bits) { return bits <= 4 ? 4 : bits <= 8 ? 8 : 24; }

// Zero can mean "not forced" because DepthClass yields only 4, 8 or 24.
int& ForcedBits() {
  static int forced = 0;  // 0: measure the screen
  return forced;
}

// TColor holds red in the low byte, whereas bitmap pixels hold it in bits 16 to 23; ReduceColors
// has to cross between the two orders.
TColor RGBColor(int r, int g, int b) { return static_cast<TColor>(r | g << 8 | b << 16); }

TPalette MakePalette() {
  TPalette p{};
  const auto& system = SystemColors20();
  for (int i = 0; i < 10; ++i) p[i] = system[i];
  for (int i = 0; i < 10; ++i) p[246 + i] = system[10 + i];
  static constexpr int kLevels[6] = {55, 115, 165, 205, 235, 255};
  // n runs on through both loops: 10 + 215 cube colours = 225, then 20 greys = 245, the one slot
  // left below the system colours at 246.
  int n = 10;
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r)
        if (r != 5 || g != 5 || b != 5) p[n++] = RGBColor(kLevels[r], kLevels[g], kLevels[b]);
  // Levels 165, 205 and 235 (i = 7, 15, 21) are in the cube already.
  for (int i = 1; i <= 23; ++i)
    if (i != 7 && i != 15 && i != 21) p[n++] = RGBColor(5 * i + 130, 5 * i + 130, 5 * i + 130);
  p[n] = RGBColor(255, 255, 254);
  return p;
}

std::vector<TColor> ReductionPalette(TColorReduction reduction) {
  switch (reduction) {
    case TColorReduction::rmWindows20: {
      const auto& s = SystemColors20();
      return {s.begin(), s.end()};
    }
    case TColorReduction::rmNetscape: {
      std::vector<TColor> cube;
      for (int b = 0; b < 6; ++b)
        for (int g = 0; g < 6; ++g)
          for (int r = 0; r < 6; ++r) cube.push_back(RGBColor(r * 51, g * 51, b * 51));
      return cube;
    }
    case TColorReduction::rmMyPalette: {
      static const TPalette shared = MakePalette();  // the same colours whatever the screen
      return {shared.begin(), shared.end()};
    }
    case TColorReduction::rmNone: break;
  }
  // Only rmNone ends here with an empty list, which TNearest must not be given: it reads front()
  // on each new colour.
  return {};
}

// Nearest palette colours by squared RGB distance (the first of equals), remembered per colour.
class TNearest {
 public:
  explicit TNearest(std::vector<TColor> palette) : FPalette(std::move(palette)) {}
  TColor operator()(int r, int g, int b) {
    // Components must lie in 0 to 255, or they would spill into each other's bits and share a key
    // with another colour.
    const uint32_t key = static_cast<uint32_t>(r | g << 8 | b << 16);
    auto it = FSeen.find(key);
    if (it != FSeen.end()) return it->second;
    TColor best = FPalette.front();
    int bestDistance = INT32_MAX;
    for (TColor c : FPalette) {
      const int dr = r - static_cast<int>(c & 0xFF), dg = g - static_cast<int>((c >> 8) & 0xFF),
                db = b - static_cast<int>((c >> 16) & 0xFF);
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestDistance) {
        bestDistance = d;
        best = c;
      }
    }
    FSeen.emplace(key, best);
    return best;
  }

 private:
  std::vector<TColor> FPalette;
  std::unordered_map<uint32_t, TColor> FSeen;
};

}  // namespace

int ColorBits() {
  // Tested ahead of the static, so a forced depth neither triggers the screen measurement nor gets
  // stored as its result.
  if (ForcedBits() != 0) return ForcedBits();
  static const int measured = DepthClass(ScreenBitsPerPixel());
  return measured;
}

// The previous value is saved before the body overwrites it, so nested scopes unwind correctly
// when destroyed in reverse order.
TScopedColorBits::TScopedColorBits(int bits) : FPrevious(ForcedBits()) { ForcedBits() = DepthClass(bits); }

TScopedColorBits::~TScopedColorBits() { ForcedBits() = FPrevious; }

const std::array<TColor, 20>& SystemColors20() {
  static const std::array<TColor, 20> colors = {
      RGBColor(0, 0, 0),       RGBColor(128, 0, 0),     RGBColor(0, 128, 0),     RGBColor(128, 128, 0),
      RGBColor(0, 0, 128),     RGBColor(128, 0, 128),   RGBColor(0, 128, 128),   RGBColor(192, 192, 192),
      RGBColor(192, 220, 192), RGBColor(166, 202, 240), RGBColor(255, 251, 240), RGBColor(160, 160, 164),
      RGBColor(128, 128, 128), RGBColor(255, 0, 0),     RGBColor(0, 255, 0),     RGBColor(255, 255, 0),
      RGBColor(0, 0, 255),     RGBColor(255, 0, 255),   RGBColor(0, 255, 255),   RGBColor(255, 255, 255)};
  return colors;
}

const TPalette* ThePalette() {
  static const TPalette palette = MakePalette();
  // The depth is asked on each call, while the palette is built once and its address stays valid
  // until the program's statics are destroyed.
  return ColorBits() == 8 ? &palette : nullptr;
}

std::unique_ptr<TPalette> CopyPalette(const TPalette* palette) {
  if (!palette || ColorBits() > 8) return nullptr;
  return std::make_unique<TPalette>(*palette);
}

TBitmap ReduceColors(const TBitmap& source, TColorReduction reduction, TDitherMode dither) {
  TBitmap out = source;
  if (reduction == TColorReduction::rmNone || source.Empty()) return out;
  TNearest nearest(ReductionPalette(reduction));
  const int w = source.Width(), h = source.Height();
  // Diffused error per component, in sixteenths, for this row and the next (one pixel of
  // margin at each end).
  std::vector<int> here(static_cast<size_t>(w + 2) * 3, 0), below(here.size(), 0);
  for (int y = 0; y < h; ++y) {
    const bool forward = y % 2 == 0;
    const int step = forward ? 1 : -1;
    uint32_t* row = out.ScanLine(y);
    for (int i = 0; i < w; ++i) {
      // Odd rows run right to left: with w = 5, i = 0 gives x = 4.
      const int x = forward ? i : w - 1 - i;
      const uint32_t p = row[x];
      int c[3] = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
      if (dither == TDitherMode::dmFloydSteinberg) {
        // Index x + 1 skips the left margin. The stored error is in sixteenths, and 8 is added for
        // rounding: 70 becomes 78 / 16 = 4. Clamping keeps the values fit for TNearest's key.
        for (int k = 0; k < 3; ++k) c[k] = std::clamp(c[k] + (here[(x + 1) * 3 + k] + 8) / 16, 0, 255);
      }
      const TColor chosen = nearest(c[0], c[1], c[2]);
      row[x] = (p & 0xFF000000u) | (ColorToPixel(chosen) & 0xFFFFFFu);
      if (dither != TDitherMode::dmFloydSteinberg) continue;
      const int got[3] = {static_cast<int>(chosen & 0xFF), static_cast<int>((chosen >> 8) & 0xFF),
                          static_cast<int>((chosen >> 16) & 0xFF)};
      for (int k = 0; k < 3; ++k) {
        const int e = c[k] - got[k];
        // The weights add up to 16, so an error of 10 is stored as 70, 30, 50 and 10. At the row's
        // ends the outer shares land in the margin pixels, which are never read back.
        here[(x + 1 + step) * 3 + k] += 7 * e;
        below[(x + 1 - step) * 3 + k] += 3 * e;
        below[(x + 1) * 3 + k] += 5 * e;
        below[(x + 1 + step) * 3 + k] += e;
      }
    }
    here.swap(below);
    // After the swap, below holds the finished row's errors; left uncleared, they would be added
    // again two rows down.
    std::fill(below.begin(), below.end(), 0);
  }
  return out;
}

TBitmap GetBitmap(const TBitmap& source) {
  if (ColorBits() > 8) return source;
  return ReduceColors(source, ColorBits() < 8 ? TColorReduction::rmWindows20 : TColorReduction::rmMyPalette,
                      TDitherMode::dmFloydSteinberg);
}

void ConvertToScreen(TBitmap& picture) {
  if (ColorBits() > 8 || picture.Empty()) return;
  picture = GetBitmap(picture);
}
