#pragma once
// What a text measurer holds, for the platform's own drawing code: the layout font's metrics, and
// its raw face with a glyph per character so that plain runs are drawn without shaping.
#include <QFontMetrics>
#include <QRawFont>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/qt_large_fonts.h"
#include "platform/text_measure.h"

struct TTextMeasure::Impl {
  explicit Impl(const QFont& font);
  QFont font;
  QFontMetrics metrics;
  // For a font above kLargestExactPixels: advances are the reference face's, scaled.
  std::optional<TScaledMetrics> scaled;
  mutable std::unordered_map<char16_t, int16_t> others;
  // The raw face, made at the first drawing (measuring does not need it): a page may measure
  // thousands of sizes it never draws.
  const QRawFont& Raw() const;
  // Glyph indexes of the first 256 characters and, looked up lazily, of the others; 0 is the
  // face's "missing" glyph.
  uint32_t Glyph(char16_t c) const;

 private:
  mutable std::optional<QRawFont> raw;
  mutable std::array<uint32_t, 256> latinGlyphs{};
  mutable std::unordered_map<char16_t, uint32_t> otherGlyphs;
};
