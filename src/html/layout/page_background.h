#pragma once
// Background pictures: where a picture starts along one axis of its box, and the body's
// background picture tiled behind the whole page.
#include "html/reading/properties.h"
#include "platform/geometry.h"

class TCanvas;
class TSectionList;

// The offset of a background picture of size along an axis of box pixels: an edge, the centre,
// a percentage or a length, clamped to the box; a repeating picture is moved back to at or
// before the box's start.
int BackgroundStart(const PtPositionRec& position, int box, int size);

// Tiles the document's background picture (looked up once) over area, the paint area in
// canvas coordinates, placed by the body's background position against the document (it
// scrolls with the page, xOffset pixels of it scrolled off to the left) or against area when
// fixed. Nothing without a picture.
void DrawPageBackground(TCanvas& canvas, TSectionList& document, const TRect& area, int xOffset = 0);
