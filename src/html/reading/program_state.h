#pragma once
// What the reading layer keeps for the whole program rather than for one document. Pages rely
// on it carrying over from one document to the next; everything else lives in the objects of
// one document (the scanner, the style list, the property stack).
#include <array>
#include <cstdint>
#include <string>

#include "platform/colors.h"

struct TReadingProgramState {
  // Decimal character references below 256 are bytes of the page's code page while this is
  // false. FONT and BASEFONT tags set it (a "Symbol" face clears it).
  bool NoSymbol = false;
  // The default point size of the last default sheet.
  double DefaultPointSize = 12.0;
  uint32_t NextPropertyID = 0;  // wraps around; IDs only tell property sets apart
  std::array<double, 8> FontConv{};     // FONT SIZE 1..7 in points (index 0 unused)
  std::array<double, 8> PreFontConv{};  // the same inside PRE
  // ColorFromString's one-entry cache: the same colour text recurs across many elements. It
  // starts with a text no trimmed input can equal.
  std::string ColorCacheText = " ";
  TColor ColorCacheValue = 0;
};

TReadingProgramState& ReadingProgramState();
