#pragma once
// A 32-bit bitmap: pixels are 0xAARRGGBB, rows top to bottom. Pictures from files keep to
// ImageLimits and to the picture budget they are read under, checked before any pixel memory is
// taken.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/colors.h"

class TPictureBudget;
class TStream;

struct ImageLimits {
  // The largest side the picture formats' 16-bit fields can state (GIF, core BMP, JPEG).
  static constexpr int MaxSide = 65535;
  // What one picture may take, in pixels of 4 bytes (its frames and masks included).
  static constexpr int64_t MaxPixels = 64LL * 1024 * 1024;
  // What a picture may hold beyond what its data can set, for readers whose data may stop
  // early and leave the rest at the background (RLE bitmaps, JPEG).
  static constexpr int64_t UnprovenPixels = 4LL * 1024 * 1024;
  // Raises EExcessiveSizeError when a picture of width x height (times frames) breaks the limits.
  static void Check(int64_t width, int64_t height, int64_t frames = 1);
};

// The width and height a BMP file's header claims (a bottom-up or top-down picture alike), read
// without decoding; nothing when the bytes do not start like a BMP file.
struct TBmpDimensions {
  int64_t Width = 0;
  int64_t Height = 0;
};
std::optional<TBmpDimensions> PeekBmpDimensions(const uint8_t* data, size_t size);

class TBitmap {
 public:
  TBitmap() = default;
  TBitmap(int width, int height, uint32_t fill = 0xFF000000u) { SetSize(width, height, fill); }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }

  // Resizes (limits checked) and fills every pixel.
  void SetSize(int width, int height, uint32_t fill = 0xFF000000u);
  void Clear() { SetSize(0, 0); }
  // Resizes (limits checked) for readers that write every pixel: the pixels are undefined.
  // With scratchBytes, that much more memory follows the pixels until DropScratch(): a reader
  // may stage its input at the end of the memory and convert it forward into the pixels.
  void SetSizeForOverwrite(int width, int height, size_t scratchBytes = 0);
  // The memory from Bits() on: the pixels and the scratch after them.
  size_t BytesWithScratch() const { return FPixels.size() * sizeof(uint32_t); }
  void DropScratch() { FPixels.resize(static_cast<size_t>(FWidth) * FHeight); }

  uint32_t* ScanLine(int y) { return FPixels.data() + static_cast<size_t>(y) * FWidth; }
  const uint32_t* ScanLine(int y) const { return FPixels.data() + static_cast<size_t>(y) * FWidth; }
  uint32_t Pixel(int x, int y) const { return ScanLine(y)[x]; }
  void SetPixel(int x, int y, uint32_t pixel) { ScanLine(y)[x] = pixel; }
  // The colour of a pixel as TColor (alpha dropped).
  TColor PixelColor(int x, int y) const { return PixelToColor(Pixel(x, y)); }
  uint32_t* Bits() { return FPixels.data(); }
  const uint32_t* Bits() const { return FPixels.data(); }

  // A monochrome bitmap holds only black and white pixels (masks).
  bool Monochrome() const { return FMonochrome; }
  void SetMonochrome(bool monochrome) { FMonochrome = monochrome; }
  // Bits per pixel of the file the picture was read from (0 when made in memory).
  int SourceBitCount() const { return FSourceBitCount; }

  // Reads one whole BMP file from the bytes; raises EInvalidGraphic "Bitmap image is not valid"
  // for anything that is not one, EExcessiveSizeError beyond ImageLimits or the budget (without
  // one, a budget of ImageLimits::MaxPixels). The pixels stay taken from the budget.
  void LoadFromBytes(const uint8_t* data, size_t size, TPictureBudget* budget = nullptr);
  // Reads the stream from its position to its end as one BMP file.
  void LoadFromStream(TStream& stream);
  void LoadFromFile(const std::string& fileName);
  // A 24-bit bottom-up BMP file of the picture.
  std::vector<uint8_t> SaveToBmpBytes() const;

  bool operator==(const TBitmap& other) const {
    return FWidth == other.FWidth && FHeight == other.FHeight && FPixels == other.FPixels;
  }

 private:
  friend void ReadBmp(const uint8_t* data, size_t size, TBitmap& bitmap, TPictureBudget& budget);
  int FWidth = 0;
  int FHeight = 0;
  bool FMonochrome = false;
  int FSourceBitCount = 0;
  std::vector<uint32_t> FPixels;
};
