#pragma once
// The font sizes of one document, all read from its default point size: the base of the CSS
// size keywords and of elements without a size, and HTML's FONT SIZE 1..7 in proportional and in
// preformatted text. The style list makes them with its default sheet.
#include <array>

struct TFontScale {
  double DefaultPointSize = 12.0;
  std::array<double, 8> FontConv{};     // FONT SIZE 1..7 in points (index 0 unused)
  std::array<double, 8> PreFontConv{};  // the same inside PRE

  static TFontScale ForPointSize(double pointSize);
};
