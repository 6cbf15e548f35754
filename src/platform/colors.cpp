/*
 * Resolves system colours, which are negative values with a table index in the low byte, and
 * translates between them and their names. The three functions share one table whose order is the
 * index, so entries must not be reordered.
 */
#include "platform/colors.h"

#include <cstring>
#include <strings.h>

namespace {

struct SystemColorEntry {
  const char* name;
  TColor rgb;
};

// The classic desktop scheme; fixed so that pages and skins look the same on every machine.
constexpr SystemColorEntry kSystemColors[SystemColorCount] = {
    {"clScrollBar", 0xC8D0D4},        {"clBackground", 0xA56E3A},
    {"clActiveCaption", 0x6A240A},    {"clInactiveCaption", 0x808080},
    {"clMenu", 0xC8D0D4},             {"clWindow", 0xFFFFFF},
    {"clWindowFrame", 0x000000},      {"clMenuText", 0x000000},
    {"clWindowText", 0x000000},       {"clCaptionText", 0xFFFFFF},
    {"clActiveBorder", 0xC8D0D4},     {"clInactiveBorder", 0xC8D0D4},
    {"clAppWorkSpace", 0x808080},     {"clHighlight", 0x6A240A},
    {"clHighlightText", 0xFFFFFF},    {"clBtnFace", 0xC8D0D4},
    {"clBtnShadow", 0x808080},        {"clGrayText", 0x808080},
    {"clBtnText", 0x000000},          {"clInactiveCaptionText", 0xC8D0D4},
    {"clBtnHighlight", 0xFFFFFF},     {"cl3DDkShadow", 0x404040},
    {"cl3DLight", 0xC8D0D4},          {"clInfoText", 0x000000},
    {"clInfoBk", 0xE1FFFF},
};

}  // namespace

TColor ColorToRGB(TColor color) {
  if (color < 0) {
    // Only the low byte is used, and an index past the table gives black instead of reading beyond
    // it.
    const int index = color & 0xFF;
    return index < SystemColorCount ? kSystemColors[index].rgb : clBlack;
  }
  return color & 0xFFFFFF;
}

const char* SystemColorName(TColor color) {
  // Stricter than ColorToRGB: the bits between the sign and the index must be zero. 0x8000000F is
  // entry 15, "clBtnFace", while -1 has no name.
  if (color >= 0 || (static_cast<uint32_t>(color) & 0x7FFFFF00u) != 0) return nullptr;
  const int index = color & 0xFF;
  return index < SystemColorCount ? kSystemColors[index].name : nullptr;
}

// Ignores case; color is left untouched when no name matches.
bool SystemColorFromName(const char* name, TColor& color) {
  for (int i = 0; i < SystemColorCount; ++i) {
    if (strcasecmp(name, kSystemColors[i].name) == 0) {
      color = SystemColor(i);
      return true;
    }
  }
  return false;
}
