#pragma once
// Choosing the reader for a picture and making its transparency mask (TPictureMask, one byte a
// pixel, of the picture's size).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "images/picture_mask.h"
#include "platform/bitmap.h"
#include "platform/colors.h"

class TPictureBudget;
class TStream;

enum class ImageType { NoImage, Bmp, Gif, Gif89, Png, Jpg };

enum class Transparency {
  NotTransp,  // opaque
  LLCorner,   // the colour of the lower-left pixel is transparent
  TGif,       // from a GIF, or from a colour named by the owner
  TPng,       // from a PNG palette
};

// Looks at the first bytes of a picture in memory.
ImageType KindOfImage(const uint8_t* start, size_t size);

// Decodes a BMP, PNG or JPEG held in a memory stream (from its start); nullptr for anything
// else and on any failure. transparent is in/out: the caller may ask for LLCorner; an indexed
// PNG whose palette has a fully transparent entry answers TPng. Transparent pixels of a TPng
// picture are black. The picture and its mask are taken from the budget (a page's or a
// skin's; without one, the picture only keeps to ImageLimits::MaxPixels); a picture over
// budget gives nullptr, before its memory is taken.
std::unique_ptr<TBitmap> GetImageAndMaskFromStream(TStream& stream, Transparency& transparent,
                                                   std::unique_ptr<TPictureMask>& mask,
                                                   TPictureBudget* budget = nullptr);
// The same for a file; nullptr (and no mask) when it does not exist or cannot be read.
std::unique_ptr<TBitmap> GetImageAndMaskFromFile(const std::string& fileName, Transparency& transparent,
                                                 std::unique_ptr<TPictureMask>& mask,
                                                 TPictureBudget* budget = nullptr);

// A new mask: pixels of color (colorValid) or of the lower-left pixel's colour are
// transparent. nullptr for an empty picture.
std::unique_ptr<TPictureMask> GetImageMask(const TBitmap& image, bool colorValid, TColor color);

// Puts the mask into the picture's alpha: its transparent pixels get alpha 0 (their colour is
// kept), so that a blended copy draws the picture through its mask.
void HideMaskedPixels(TBitmap& picture, const TPictureMask& mask);

// The first palette index of an indexed PNG whose tRNS alpha is 0, with that entry's colour;
// false for anything else. Scans the chunks up to IDAT without checking CRCs.
bool FindPngTransparentEntry(const uint8_t* data, size_t size, int& index, TColor& color);
