/*
 * Works out where a background picture starts on each axis and tiles it over the paint area.
 * DrawPageBackground gets both starts from BackgroundStart, skips tiles before the area, then
 * draws the rest under a clip.
 */
#include "html/layout/page_background.h"

#include <algorithm>

#include "html/layout/section_list.h"
#include "platform/canvas.h"

int BackgroundStart(const PtPositionRec& p, int box, int size) {
  int v = 0;
  switch (p.Kind) {
    case pCenter: v = box / 2 - size / 2; break;
    case pBottom: case pRight: v = box - size; break;
    // The percentage applies to the free space: box 500, size 100 and 50 percent give 200. The
    // 64-bit product avoids overflow.
    case PPercent: v = static_cast<int>(int64_t{box - size} * p.Value / 100); break;
    case pDim: v = p.Value; break;
    default: v = 0;
  }
  v = std::clamp(v, -size, std::max(box, -size));
  // Rounds up to whole tiles: a start of 250 with size 100 moves back 300 to -50. size must be
  // positive here.
  if (p.Repeats) v -= ((v + size - 1) / size) * size;  // back to at or before the start
  return v;
}

void DrawPageBackground(TCanvas& canvas, TSectionList& document, const TRect& area, int xOffset) {
  const TBitmap* found = document.Pictures.GetBackgroundBitmap(document);
  if (!found || found->Empty() || area.IsEmpty()) return;
  const PositionRec& pos = document.BackgroundPosition;
  const TBitmap* picture = &document.Pictures.TilePicture(*found, pos[0].Repeats, pos[1].Repeats);
  const int w = picture->Width(), h = picture->Height();
  // The page's top-left in canvas coordinates, or the area's when the picture stays put.
  const int originX = pos[1].Fixed ? area.Left : area.Left - xOffset;
  const int originY = pos[1].Fixed ? area.Top : -document.YOffset;
  const int boxW = std::max(area.Right - originX, area.Width());
  const int boxH = pos[1].Fixed ? area.Height() : std::max(area.Bottom - originY, area.Height());
  int x0 = BackgroundStart(pos[0], boxW, w);
  int y0 = BackgroundStart(pos[1], boxH, h);
  // Repeating axes skip the tiles above or left of the area.
  if (pos[0].Repeats && originX + x0 + w <= area.Left) x0 += (area.Left - originX - x0) / w * w;
  // With originY -1000, y0 0, h 300 and area.Top 0, this adds 900, so the first tile starts at
  // -100 and still covers the top edge.
  if (pos[1].Repeats && originY + y0 + h <= area.Top) y0 += (area.Top - originY - y0) / h * h;
  // An end of x0 + 1 makes the loop run exactly once when the axis doesn't repeat.
  const int xEnd = pos[0].Repeats ? area.Right - originX : x0 + 1;
  const int yEnd = pos[1].Repeats ? area.Bottom - originY : y0 + 1;
  canvas.SaveClip();
  canvas.IntersectClipRect(area);
  for (int y = y0; y < yEnd; y += h)
    for (int x = x0; x < xEnd; x += w) canvas.Draw(originX + x, originY + y, *picture);
  canvas.RestoreClip();
}
