/*
 * Scales two tables of sizes, laid out for a 12-point default, to the given one: at 18 points,
 * proportional size 3 becomes 18 * 12 / 12 = 18.
 */
#include "html/reading/font_scale.h"

#include <cstddef>

TFontScale TFontScale::ForPointSize(double pointSize) {
  static constexpr double kProportional[8] = {0, 8, 10, 12, 14, 18, 24, 36};
  static constexpr double kFixed[8] = {0, 7, 8, 10, 12, 15, 20, 30};
  TFontScale scale;
  scale.DefaultPointSize = pointSize;
  for (size_t i = 1; i <= 7; ++i) {
    scale.FontConv[i] = pointSize * kProportional[i] / 12.0;
    scale.PreFontConv[i] = pointSize * kFixed[i] / 12.0;
  }
  return scale;
}
