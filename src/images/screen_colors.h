#pragma once
// Bringing pictures to the screen's colours. On true-colour screens pictures are used as they
// are. On palette screens (8 bits or fewer) every picture is reduced once, at load, to one shared
// palette (ThePalette, 256 entries) or to the 20 system colours (fewer than 8 bits), with
// Floyd-Steinberg error diffusion, so that drawing needs no palette switching. No machine we
// test on has such a screen: tests force the depth with TScopedColorBits.
#include <array>
#include <memory>

#include "platform/bitmap.h"
#include "platform/colors.h"

// The screen's depth class: 4 (at most 4 bits a pixel), 8 (5 to 8) or 24 (more); measured on the
// screen at first use.
int ColorBits();

// Makes ColorBits return bits (reduced to its class) until destroyed (tests only).
class TScopedColorBits {
 public:
  explicit TScopedColorBits(int bits);
  ~TScopedColorBits();
  TScopedColorBits(const TScopedColorBits&) = delete;
  TScopedColorBits& operator=(const TScopedColorBits&) = delete;

 private:
  int FPrevious;
};

using TPalette = std::array<TColor, 256>;

// The shared palette of 8-bit screens: the system's 20 static colours at 0-9 and 246-255, a cube
// of six levels (55, 115, 165, 205, 235, 255) of red, green and blue at 10-224 (without white;
// red varies fastest), 20 more greys at 225-244 and (255, 255, 254) at 245. nullptr unless
// ColorBits() is 8.
const TPalette* ThePalette();
// A copy of a palette; nullptr on screens above 8 bits or without a palette.
std::unique_ptr<TPalette> CopyPalette(const TPalette* palette);
// The 20 static colours of the system palette, in palette order.
const std::array<TColor, 20>& SystemColors20();

enum class TColorReduction { rmNone, rmWindows20, rmNetscape, rmMyPalette };
enum class TDitherMode { dmNearest, dmFloydSteinberg };

// A copy of the picture whose every pixel is a colour of the reduction's palette (rmNone: a
// plain copy): the nearest colour, or with Floyd-Steinberg error diffusion (the error of each
// component spread 7/16 ahead, 3/16 behind below, 5/16 below and 1/16 ahead below; the scan
// direction alternates from row to row). Alpha is kept.
TBitmap ReduceColors(const TBitmap& source, TColorReduction reduction, TDitherMode dither);
// The picture reduced for the screen: to the 20 system colours below 8 bits, to ThePalette at 8
// bits, diffusing the error; an unchanged copy on deeper screens.
TBitmap GetBitmap(const TBitmap& source);
// Brings a decoded picture to the screen's colours in place (nothing on true-colour screens).
void ConvertToScreen(TBitmap& picture);
