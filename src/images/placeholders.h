#pragma once
// The two 16 x 16 pictures that stand in for a page's pictures. DefBitMap (a globe: blue sea,
// olive land) is shown while a picture is not shown or not yet delivered; ErrorBitMap (a yellow
// square with clipped corners and a black exclamation mark) when it failed, drawn through
// ErrorBitmapMask: its clipped corners are transparent (held at alpha 0 in the picture too).
#include "images/picture_mask.h"
#include "platform/bitmap.h"

const TBitmap& DefBitMap();
const TBitmap& ErrorBitMap();
const TPictureMask& ErrorBitmapMask();
