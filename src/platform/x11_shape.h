#pragma once
// Private to the platform layer: a window's bounding shape on an X server, sent as pieces the
// server accepts. One request for a whole shape with millions of rectangles passes the server's
// request length limit and ends the connection; the pieces are the first set, then united.
#include <vector>

#include "platform/geometry.h"

// How many rectangles one shape request carries: it fits the length every X server accepts
// without the big-requests extension (65535 four-byte units).
constexpr int kX11ShapeRectsPerRequest = 32000;

// display is the toolkit's Xlib display; window its X window; rects in window coordinates.
void SetX11WindowShape(void* display, unsigned long window, const std::vector<TRect>& rects);
