#pragma once
// Private to the platform layer. Fonts above kLargestExactPixels are measured on their face at
// that size and scaled: the toolkit makes a face for every size asked for, and its face cache
// slows down with every face it holds, so a page asking for thousands of huge sizes would take
// minutes. At such sizes outlines scale linearly and hinting no longer shows.
#include <QFont>
#include <QFontMetricsF>
#include <cmath>

constexpr int kLargestExactPixels = 256;

inline bool MeasuredScaled(const QFont& font) { return font.pixelSize() > kLargestExactPixels; }

// The metrics of the face at kLargestExactPixels, unhinted, and the factor to the font's size.
struct TScaledMetrics {
  explicit TScaledMetrics(const QFont& font)
      : Scale(static_cast<double>(font.pixelSize()) / kLargestExactPixels), Reference(ReferenceFont(font)) {}
  // A reference length at the font's size, in whole pixels.
  int Scaled(double length) const { return static_cast<int>(std::lround(length * Scale)); }
  double Scale;
  QFontMetricsF Reference;

 private:
  static QFont ReferenceFont(QFont font) {
    font.setPixelSize(kLargestExactPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
  }
};
