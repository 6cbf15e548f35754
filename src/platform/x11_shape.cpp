#include "platform/x11_shape.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>

void SetX11WindowShape(void* display, unsigned long window, const std::vector<TRect>& rects) {
  auto* x = static_cast<Display*>(display);
  std::vector<XRectangle> piece;
  piece.reserve(static_cast<size_t>(std::min<size_t>(rects.size(), kX11ShapeRectsPerRequest)));
  int operation = ShapeSet;  // the first piece replaces the old shape, the others add to it
  for (size_t begin = 0; begin < rects.size() || operation == ShapeSet;) {
    const size_t end = std::min(rects.size(), begin + kX11ShapeRectsPerRequest);
    piece.clear();
    for (size_t i = begin; i < end; ++i) {
      const TRect& r = rects[i];
      piece.push_back(XRectangle{static_cast<short>(r.Left), static_cast<short>(r.Top),
                                 static_cast<unsigned short>(r.Width()), static_cast<unsigned short>(r.Height())});
    }
    // Region rectangles are y-x banded, which the server may rely on.
    XShapeCombineRectangles(x, window, ShapeBounding, 0, 0, piece.data(), static_cast<int>(piece.size()), operation,
                            YXBanded);
    operation = ShapeUnion;
    begin = end;
  }
  XFlush(x);
}
