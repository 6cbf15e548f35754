/*
 * Converts between a font's pixel height and its size in points, and maps common Windows face
 * names to substitute families.
 */
#include "platform/font.h"
#include "platform/ascii.h"


int TFont::Size() const {
  const int h = Height < 0 ? -Height : Height;
  // Adding half the divisor rounds to the nearest point: at 96 pixels per inch, Height -16 gives
  // (1152 + 48) / 96 = 12.
  return (h * 72 + ScreenPixelsPerInch / 2) / ScreenPixelsPerInch;
}

void TFont::SetSize(int points) { Height = -((points * ScreenPixelsPerInch + 36) / 72); }

std::string ResolveFontFamily(const std::string& faceName) {
  struct Mapping {
    const char* face;
    const char* family;
  };
  static constexpr Mapping kMappings[] = {
      {"Times New Roman", "Liberation Serif"}, {"Times", "Liberation Serif"},
      {"Arial", "Liberation Sans"},            {"Helvetica", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},    {"Microsoft Sans Serif", "Liberation Sans"},
      {"Tahoma", "DejaVu Sans"},               {"Verdana", "DejaVu Sans"},
      {"Courier New", "Liberation Mono"},      {"Courier", "Liberation Mono"},
      {"MS Serif", "Liberation Serif"},
  };
  for (const Mapping& m : kMappings) {
    if (ascii::EqualsNoCase(faceName, m.face)) return m.family;
  }
  // An unlisted face passes through unchanged.
  return faceName.empty() ? "Liberation Sans" : faceName;
}
