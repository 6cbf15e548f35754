#pragma once
// TPNGImage: a PNG decoded into the bitmap itself, opaque 24-bit colour. 16-bit samples keep
// their high byte, alpha is dropped, a gAMA chunk corrects grey levels, palettes and RGB
// samples. Failures raise EPngError (see png_chunks.h for the messages).
//
// Limits against hostile files: IHDR's size keeps to ImageLimits (16384 pixels a side, 64 Mi
// pixels) before any pixel memory is taken; image data is inflated row by row and never beyond
// the bytes IHDR's rows need, whatever the compressed stream would make.
#include <cstddef>
#include <cstdint>

#include "images/png/png_chunks.h"
#include "platform/bitmap.h"

class TStream;

class TPNGImage : public TBitmap {
 public:
  // Decodes the stream from its position to its end.
  void LoadFromStream(TStream& stream);
  void LoadFromBytes(const uint8_t* data, size_t size);

  // Before loading: the palette index whose pixels Mask() marks white (indexed images only;
  // -1 for none).
  void SetMaskIndex(int index) { FMaskIndex = index; }
  // Monochrome, white where the pixel has the mask index; empty when no mask was asked for.
  const TBitmap& Mask() const { return FMask; }

  const TChunkList& Chunks() const { return FChunks; }
  const TChunkIHDR& Header() const { return *FHeader; }

 private:
  void Decode(const TChunkIDAT& idat, const uint8_t* palette, int paletteCount, const uint8_t* gamma);

  int FMaskIndex = -1;
  TBitmap FMask;
  TChunkList FChunks;
  const TChunkIHDR* FHeader = nullptr;
};
