#pragma once
// A drawing surface: a control's paint area or a bitmap. Text is UTF-16.
#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/colors.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/region.h"

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

enum class TBrushStyle { Solid, Clear };
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
};

struct CanvasPainter;  // the toolkit's painter, private to the platform layer

class TCanvas {
 public:
  // A canvas drawing into a bitmap for as long as it lives.
  explicit TCanvas(TBitmap& target);
  // A canvas on a painter owned by the platform (paint events).
  explicit TCanvas(CanvasPainter* painter);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Draws the bitmap with its top-left corner at (x, y).
  void Draw(int x, int y, const TBitmap& bitmap);
  // Draws the whole bitmap stretched into dest (nearest pixel), blending by its alpha.
  void StretchDraw(const TRect& dest, const TBitmap& bitmap);
  // Draws the part source of the bitmap at (x, y), leaving out pixels of colour transparent.
  void DrawTransparent(int x, int y, const TBitmap& bitmap, TRect source, TColor transparent);
  void FillRect(const TRect& rect);   // with Brush
  void FrameRect(const TRect& rect);  // one-pixel frame in Brush colour
  // The keyboard focus cue: a one-pixel frame of black and white pixels in turn, which shows on
  // any background.
  void DrawFocusRect(const TRect& rect);
  void Line(int x1, int y1, int x2, int y2);  // with Pen, end point excluded
  // Text with its top-left at (x, y), in Font; the background is filled unless Brush is Clear.
  void TextOut(int x, int y, const std::u16string& text);
  TSize TextExtent(const std::u16string& text);
  // Text with its baseline at y, each character advancing by its TTextMeasure width (so it ends
  // where layout measured it), on a transparent background.
  void TextRun(int x, int y, const char16_t* text, int n);
  // The part of the surface this paint has to cover: the whole bitmap, or the part of a control
  // that needs repainting. Drawing outside it is wasted.
  TRect PaintBounds() const;
  void SetClipRect(const TRect& rect);
  // Drawing is limited to the region from now on; an empty region lets nothing through.
  void SetClipRegion(const TRegion& region);
  void ResetClip();
  // Remembers the clipping in force, to be put back by RestoreClip (pairs nest).
  void SaveClip();
  void RestoreClip();
  // Narrows the clipping in force to rect as well.
  void IntersectClipRect(const TRect& rect);
  // Filled with Brush, outlined with Pen when its Width is positive.
  void Ellipse(const TRect& rect, TBrushStyle fill);
  void Polygon(const TPoint* points, int count);  // filled with Brush, no outline

 private:
  void ApplyFont();
  std::unique_ptr<struct CanvasState> FState;
};
