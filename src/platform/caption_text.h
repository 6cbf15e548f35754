#pragma once
// A label's or button's caption as it is shown: "&&" is one "&", "&X" marks X as the accelerator
// (drawn underlined), and CR LF (or a lone LF) breaks the line.
#include <string>
#include <vector>

#include "platform/canvas.h"

struct TCaptionLine {
  std::u16string Text;
  int Accelerator = -1;  // index in Text of the underlined unit, -1 for none
  bool operator==(const TCaptionLine&) const = default;
};

std::vector<TCaptionLine> CaptionLines(const std::string& utf8Caption);

// The size of the lines one under the other, in the canvas's font.
TSize CaptionExtent(TCanvas& canvas, const std::vector<TCaptionLine>& lines);
// Draws the lines with their top-left at (x, y), each accelerator underlined in the font colour.
void DrawCaption(TCanvas& canvas, int x, int y, const std::vector<TCaptionLine>& lines);
