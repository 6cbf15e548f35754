#pragma once
// Measuring a font the way pages are laid out: cell height, internal leading (cell height less
// the character height), descent, external leading, widest character and the character set the
// font really has. Needs the desktop's font service; when the program has not started its
// application object yet (tools, fuzzers, benchmarks), an off-screen one is started.
#include "platform/font.h"

struct TFontMetrics {
  int Height = 0;
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;
  int ExternalLeading = 0;
  int MaxCharWidth = 0;
  int AveCharWidth = 0;
  int XHeight = 0;  // the height of a lower-case x
  int CharSet = 0;
};

constexpr int SYMBOL_CHARSET = 2;

TFontMetrics MeasureFont(const TFont& font);

// Starts an off-screen font service when no application object exists yet.
void EnsureFontService();
