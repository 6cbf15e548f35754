#pragma once
// A font description as the behaviour sets it: face name, size in points (or height in pixels),
// colour, styles and character set. Faces resolve to installed families when drawn: the common
// Windows faces map to their metric-compatible Liberation families.
#include <cstdint>
#include <string>

#include "platform/colors.h"

enum class TFontStyle : uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8, Overline = 16 };
using TFontStyles = uint8_t;
constexpr TFontStyles StyleBit(TFontStyle s) { return static_cast<TFontStyles>(s); }

constexpr int ScreenPixelsPerInch = 96;
constexpr int DEFAULT_CHARSET = 1;

struct TFont {
  std::string Name = "MS Sans Serif";  // face name, UTF-8
  int Height = -11;                    // pixels; negative = character height without leading
  TColor Color = clWindowText;
  TFontStyles Style = 0;
  int CharSet = DEFAULT_CHARSET;
  TColor DecorationColor = clNone;  // of the underline, overline and strike-out; clNone: Color

  int Size() const;  // points, from Height
  void SetSize(int points);
  bool Has(TFontStyle s) const { return (Style & StyleBit(s)) != 0; }
  void Add(TFontStyle s) { Style |= StyleBit(s); }
  bool operator==(const TFont&) const = default;
};

// The installed family that draws a face name (UTF-8).
std::string ResolveFontFamily(const std::string& faceName);
