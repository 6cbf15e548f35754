#include "platform/font.h"

#include <strings.h>

#include "platform/codepages.h"
#include "platform/files.h"

int TFont::Size() const {
  const int h = Height < 0 ? -Height : Height;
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
  const std::string utf8 = CodePageToUtf8(SkinCodePage, faceName);
  for (const Mapping& m : kMappings) {
    if (strcasecmp(utf8.c_str(), m.face) == 0) return m.family;
  }
  return utf8.empty() ? "Liberation Sans" : utf8;
}
