#pragma once
// JPEG pictures through libjpeg, as 24-bit colour (alpha 0xFF) whatever the file's colour space.
#include <cstddef>
#include <cstdint>

class TBitmap;
class TPictureBudget;

// Decodes one JPEG file held in memory into bitmap. Raises EInvalidGraphic
// "JPEG image is not valid: <library message>" for anything libjpeg refuses, and
// EExcessiveSizeError before taking pixel memory when the picture breaks ImageLimits or the
// budget, or when its Huffman-coded data is too short to describe all but
// ImageLimits::UnprovenPixels of it (at least one bit per 8 x 8 block). The pixels, and the
// coefficients a progressive file keeps while it decodes, are taken from the budget; the
// coefficients are handed back at the end.
void ReadJpeg(const uint8_t* data, size_t size, TBitmap& bitmap, TPictureBudget& budget);
