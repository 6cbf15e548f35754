/*
 * Holds a picture as 32-bit pixels and turns it into and out of BMP files. Loading from a file or
 * stream gathers the bytes and hands them to LoadFromBytes, which decodes through ReadBmp under a
 * pixel budget. Both sizing methods pass ImageLimits::Check before they change any member, so a
 * refused size leaves the bitmap as it was.
 */
#include "platform/bitmap.h"

#include <string>

#include "platform/errors.h"
#include "platform/picture_budget.h"
#include "platform/streams.h"

void ReadBmp(const uint8_t* data, size_t size, TBitmap& bitmap, TPictureBudget& budget);

void ImageLimits::Check(int64_t width, int64_t height, int64_t frames) {
  // The sides are tested first, so the product is only formed from sides within MaxSide.
  if (width > MaxSide || height > MaxSide || width * height * frames > MaxPixels) {
    throw EExcessiveSizeError("Picture too large: " + std::to_string(width) + " x " + std::to_string(height) +
                              (frames > 1 ? " x " + std::to_string(frames) + " frames" : std::string()) +
                              " (at most " + std::to_string(MaxSide) + " pixels a side and " +
                              std::to_string(MaxPixels) + " pixels)");
  }
}

void TBitmap::SetSize(int width, int height, uint32_t fill) {
  if (width < 0 || height < 0) width = height = 0;
  ImageLimits::Check(width, height);
  FWidth = width;
  FHeight = height;
  FPixels.assign(static_cast<size_t>(width) * height, fill);
  // An emptied vector keeps its capacity; this asks for the memory back.
  if (FPixels.empty()) FPixels.shrink_to_fit();
}

void TBitmap::SetSizeForOverwrite(int width, int height, size_t scratchBytes) {
  if (width < 0 || height < 0) width = height = 0;
  ImageLimits::Check(width, height);
  FWidth = width;
  FHeight = height;
  FPixels.clear();
  // Scratch bytes are rounded up to whole pixels (5 bytes add 2), so FPixels can be longer than
  // width * height.
  FPixels.resize(static_cast<size_t>(width) * height + (scratchBytes + 3) / 4);
}

void TBitmap::LoadFromBytes(const uint8_t* data, size_t size, TPictureBudget* budget) {
  TPictureBudget ownBudget(ImageLimits::MaxPixels);
  // Decoding into a temporary keeps the old picture when ReadBmp throws.
  TBitmap loaded;
  ReadBmp(data, size, loaded, budget ? *budget : ownBudget);
  *this = std::move(loaded);
}

void TBitmap::LoadFromStream(TStream& stream) {
  // Takes all that remains in the stream, so nothing can follow the picture there.
  std::vector<uint8_t> bytes(stream.Remaining());
  stream.ReadBuffer(bytes.data(), bytes.size());
  LoadFromBytes(bytes.data(), bytes.size());
}

void TBitmap::LoadFromFile(const std::string& fileName) {
  const std::vector<uint8_t> bytes = ReadFileBytes(fileName);
  LoadFromBytes(bytes.data(), bytes.size());
}

std::vector<uint8_t> TBitmap::SaveToBmpBytes() const {
  // Rows are padded to a multiple of 4 bytes: width 5 gives 15, stored as 16.
  const uint32_t rowSize = (static_cast<uint32_t>(FWidth) * 3 + 3) & ~3u;
  const uint32_t imageSize = rowSize * FHeight;
  // The zeros also serve as row padding and as the header fields not set below, such as
  // compression (none).
  std::vector<uint8_t> out(54 + imageSize, 0);
  auto put16 = [&](size_t at, uint32_t v) { out[at] = v & 0xFF; out[at + 1] = (v >> 8) & 0xFF; };
  auto put32 = [&](size_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, static_cast<uint32_t>(out.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, FWidth);
  put32(22, FHeight);
  put16(26, 1);
  put16(28, 24);
  put32(34, imageSize);
  put32(38, 3780);  // 96 pixels per inch
  put32(42, 3780);
  for (int y = 0; y < FHeight; ++y) {
    // A positive BMP height means bottom row first, so y = 0 lands last.
    uint8_t* row = out.data() + 54 + static_cast<size_t>(FHeight - 1 - y) * rowSize;
    const uint32_t* src = ScanLine(y);
    for (int x = 0; x < FWidth; ++x) {
      row[x * 3] = src[x] & 0xFF;
      row[x * 3 + 1] = (src[x] >> 8) & 0xFF;
      row[x * 3 + 2] = (src[x] >> 16) & 0xFF;
    }
  }
  return out;
}
