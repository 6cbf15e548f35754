#pragma once
// TPNGImage: a PNG decoded into the bitmap itself, 24-bit colour with the alpha of RGBA and
// grey-and-alpha images (drawing blends them; other images are opaque, an indexed image's
// transparent entry is its mask). 16-bit samples keep their high byte, a gAMA chunk corrects
// grey levels, palettes and RGB samples. Failures raise EPngError (see png_chunks.h for the messages).
//
// Memory follows the file: IHDR's size keeps to ImageLimits, and the image data must be long
// enough to inflate to every row IHDR announces (deflate makes at most kMaxInflateRatio bytes
// a byte) before any pixel memory is taken; the bitmap, the inflated rows (while decoding) and
// the mask come out of the picture budget. Data beyond the rows IHDR's rows need is never
// inflated into memory.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "images/picture_mask.h"
#include "images/png/png_chunks.h"
#include "platform/bitmap.h"

class TPictureBudget;
class TStream;

class TPNGImage : public TBitmap {
 public:
  // Decodes the stream from its position to its end. Without a budget, one of
  // ImageLimits::MaxPixels; with one, the picture keeps to ImageLimits::MaxPixels and to what is
  // left of it, and the bitmap and mask stay taken from it.
  void LoadFromStream(TStream& stream, TPictureBudget* budget = nullptr);
  void LoadFromBytes(const uint8_t* data, size_t size, TPictureBudget* budget = nullptr);

  // Before loading: the palette index whose pixels Mask() marks transparent (indexed images
  // only; -1 for none).
  void SetMaskIndex(int index) { FMaskIndex = index; }
  // Transparent where the pixel has the mask index; empty when no mask was asked for.
  const TPictureMask& Mask() const { return FMask; }
  TPictureMask TakeMask() { return std::move(FMask); }

  const TChunkList& Chunks() const { return FChunks; }
  const TChunkIHDR& Header() const { return *FHeader; }

 private:
  void Load(const uint8_t* data, size_t size, TPictureBudget& picture);
  void Decode(const TChunkIDAT& idat, const uint8_t* palette, int paletteCount, const uint8_t* gamma,
              TPictureBudget& budget);

  int FMaskIndex = -1;
  TPictureMask FMask;
  TChunkList FChunks;
  const TChunkIHDR* FHeader = nullptr;
};
