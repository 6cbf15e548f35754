#pragma once
// Drawing helpers shared by blocks, rules, pictures and list markers: borders of every style,
// raised and sunken frames, and text wrapped inside a box.
#include <array>
#include <string>

#include "html/reading/style_values.h"
#include "platform/colors.h"
#include "platform/font.h"
#include "platform/geometry.h"

class TCanvas;
class TSectionList;

using SideColors = std::array<TColor, 4>;            // left, top, right, bottom
using SideStyles = std::array<BorderStyleType, 4>;  // left, top, right, bottom

inline SideColors htColors(TColor left, TColor top, TColor right, TColor bottom) { return {left, top, right, bottom}; }
inline SideStyles htStyles(BorderStyleType left, BorderStyleType top, BorderStyleType right, BorderStyleType bottom) {
  return {left, top, right, bottom};
}

// The border between the outer edge oRect and the inner edge iRect; bGround is the block's
// background colour (clNone when it has none).
void DrawBorder(TCanvas& canvas, TRect oRect, TRect iRect, const SideColors& colors, const SideStyles& styles,
                TColor bGround);

enum class RaisedStyle { Sunken, Raised };
// A frame around (x1, y1)-(x2, y2) in the light and dark colours of the page.
void RaisedRect(const TSectionList& document, TCanvas& canvas, int x1, int y1, int x2, int y2, RaisedStyle raised,
                int w);
void RaisedRectColor(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor light, TColor dark, RaisedStyle raised,
                     int w);

// Words placed on lines of the font's height inside box; text stops at the box bottom.
void WrapText(TCanvas& canvas, const TFont& font, const std::u16string& text, const TRect& box);

// Each RGB channel times 0.75, rounded (the darker side of inset and outset borders).
TColor DarkerColor(TColor color);
