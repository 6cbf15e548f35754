#pragma once
// JPEG pictures through libjpeg, as 24-bit colour (alpha 0xFF) whatever the file's colour space.
#include <cstddef>
#include <cstdint>

class TBitmap;

// Decodes one JPEG file held in memory into bitmap. Raises EInvalidGraphic
// "JPEG image is not valid: <library message>" for anything libjpeg refuses, and
// EExcessiveSizeError beyond ImageLimits before taking pixel memory.
void ReadJpeg(const uint8_t* data, size_t size, TBitmap& bitmap);
