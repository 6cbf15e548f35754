// BMP reading: the old core header (12 bytes) and the info headers (40, 52, 56, 64, 108, 124
// bytes); 1, 4, 8, 16, 24 and 32 bits; uncompressed, RLE8, RLE4 and bit-field masks; bottom-up
// rows, and top-down rows for uncompressed data. Everything else is "Bitmap image is not valid".
// RLE runs and deltas that leave the bitmap are clipped; pixels RLE never sets keep colour 0
// of the palette. Memory follows the data: uncompressed rows must all be in the file, and RLE
// data must be able to set all but ImageLimits::UnprovenPixels of the picture (a 2-byte run sets
// at most 255 pixels), before the pixels are taken from the budget.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/bitmap.h"
#include "platform/errors.h"
#include "platform/picture_budget.h"

namespace {

enum Compression : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// One colour channel described by a bit mask, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) : mask(m) {
    if (!m) return;
    while (!((m >> shift) & 1)) ++shift;
    while (bits + shift < 32 && ((m >> (shift + bits)) & 1)) ++bits;
  }
  uint32_t Extract(uint32_t value) const {
    if (!bits) return 0;
    const uint32_t v = (value & mask) >> shift;
    if (bits >= 8) return v >> (bits - 8);
    // Widen by repeating the bit pattern, so that full scale maps to 255.
    uint32_t out = 0;
    for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | v;
    return (out >> (((8 + bits - 1) / bits) * bits - 8)) & 0xFF;
  }
};

struct BmpInfo {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  uint32_t compression = BI_RGB;
  uint32_t masks[3] = {0, 0, 0};
  std::vector<uint32_t> palette;
};

class RowWriter {
 public:
  RowWriter(TBitmap& bitmap, const BmpInfo& info) : FBitmap(bitmap), FInfo(info) {}
  // Row as stored in the file (0 = first stored row).
  uint32_t* Row(int storedRow) {
    return FBitmap.ScanLine(FInfo.topDown ? storedRow : FInfo.height - 1 - storedRow);
  }
  uint32_t Color(uint32_t index) const {
    return index < FInfo.palette.size() ? FInfo.palette[index] : 0xFF000000u;
  }

 private:
  TBitmap& FBitmap;
  const BmpInfo& FInfo;
};

uint64_t RowSize(const BmpInfo& info) { return ((static_cast<uint64_t>(info.width) * info.bitCount + 31) / 32) * 4; }

// Whether uncompressed rows fit in the bytes available; the last row need not carry its padding.
bool RowsFit(const BmpInfo& info, size_t available) {
  const uint64_t lastRow = (static_cast<uint64_t>(info.width) * info.bitCount + 7) / 8;
  return RowSize(info) * (info.height - 1) + lastRow <= available;
}

void ReadUncompressed(const uint8_t* bits, const BmpInfo& info, TBitmap& bitmap) {
  const uint64_t rowSize = RowSize(info);
  RowWriter out(bitmap, info);
  const Channel red(info.masks[0]), green(info.masks[1]), blue(info.masks[2]);
  for (int row = 0; row < info.height; ++row) {
    const uint8_t* src = bits + rowSize * row;
    uint32_t* dst = out.Row(row);
    for (int x = 0; x < info.width; ++x) {
      switch (info.bitCount) {
        case 1: dst[x] = out.Color((src[x >> 3] >> (7 - (x & 7))) & 1); break;
        case 4: dst[x] = out.Color((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF); break;
        case 8: dst[x] = out.Color(src[x]); break;
        case 24: dst[x] = 0xFF000000u | src[x * 3 + 2] << 16 | src[x * 3 + 1] << 8 | src[x * 3]; break;
        case 16:
        case 32: {
          const uint32_t v = info.bitCount == 16 ? Get16(src + x * 2) : Get32(src + x * 4);
          dst[x] = 0xFF000000u | red.Extract(v) << 16 | green.Extract(v) << 8 | blue.Extract(v);
          break;
        }
      }
    }
  }
}

void ReadRle(const uint8_t* bits, size_t available, const BmpInfo& info, TBitmap& bitmap) {
  RowWriter out(bitmap, info);
  const bool four = info.compression == BI_RLE4;
  // x and row never pass the bitmap's width and height, so that runs and deltas past its edges
  // cost nothing and cannot overflow.
  int x = 0, row = 0;
  size_t at = 0;
  auto advance = [&](int count) { x = count >= info.width - x ? info.width : x + count; };
  while (at + 1 < available && row < info.height) {
    const uint8_t count = bits[at], value = bits[at + 1];
    at += 2;
    if (count > 0) {  // encoded run
      uint32_t* dst = out.Row(row);
      const int inside = std::min<int>(count, info.width - x);
      for (int i = 0; i < inside; ++i) dst[x + i] = out.Color(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
      advance(count);
    } else if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (at + 1 >= available) break;
      advance(bits[at]);
      row = std::min(row + bits[at + 1], info.height);
      at += 2;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1) / 2 : value;
      if (at + bytes > available) break;
      uint32_t* dst = out.Row(row);
      const int inside = std::min<int>(value, info.width - x);
      for (int i = 0; i < inside; ++i) {
        dst[x + i] = out.Color(four ? ((i & 1) ? bits[at + i / 2] & 0xF : bits[at + i / 2] >> 4) : bits[at + i]);
      }
      advance(value);
      at += (bytes + 1) & ~static_cast<size_t>(1);
    }
  }
}

// The most pixels count bytes of RLE data can set: runs of 255 pixels in 2 bytes.
int64_t RlePixelsSettable(size_t count) { return static_cast<int64_t>(count / 2) * 255; }

}  // namespace

void ReadBmp(const uint8_t* data, size_t size, TBitmap& bitmap, TPictureBudget& budget) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') Invalid();
  const uint32_t offBits = Get32(data + 10);
  const uint8_t* header = data + 14;
  const uint32_t headerSize = Get32(header);
  if (headerSize < 12 || headerSize > size - 14) Invalid();

  BmpInfo info;
  bool core = headerSize == 12;
  int64_t width, height;
  uint32_t colorsUsed = 0;
  if (core) {
    width = Get16(header + 4);
    height = Get16(header + 6);
    info.bitCount = Get16(header + 10);
  } else {
    if (headerSize < 40) Invalid();
    width = static_cast<int32_t>(Get32(header + 4));
    height = static_cast<int32_t>(Get32(header + 8));
    info.bitCount = Get16(header + 14);
    info.compression = Get32(header + 16);
    colorsUsed = Get32(header + 32);
  }
  if (height < 0) {
    info.topDown = true;
    height = -height;
  }
  if (width <= 0 || height <= 0) Invalid();
  switch (info.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Invalid();
  }
  size_t afterHeader = 14 + headerSize;
  switch (info.compression) {
    case BI_RGB:
      if (info.bitCount == 16) {
        info.masks[0] = 0x7C00, info.masks[1] = 0x03E0, info.masks[2] = 0x001F;
      } else if (info.bitCount == 32) {
        info.masks[0] = 0xFF0000, info.masks[1] = 0xFF00, info.masks[2] = 0xFF;
      }
      break;
    case BI_RLE8:
      if (info.bitCount != 8 || info.topDown) Invalid();
      break;
    case BI_RLE4:
      if (info.bitCount != 4 || info.topDown) Invalid();
      break;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS:
      if (info.bitCount != 16 && info.bitCount != 32) Invalid();
      if (headerSize >= 52) {
        for (int i = 0; i < 3; ++i) info.masks[i] = Get32(header + 40 + 4 * i);
      } else {
        const size_t maskBytes = info.compression == BI_ALPHABITFIELDS ? 16 : 12;
        if (afterHeader + maskBytes > size) Invalid();
        for (int i = 0; i < 3; ++i) info.masks[i] = Get32(data + afterHeader + 4 * i);
        afterHeader += maskBytes;
      }
      break;
    default:
      Invalid();
  }
  info.width = static_cast<int>(width > 0x7FFFFFFF ? 0x7FFFFFFF : width);
  info.height = static_cast<int>(height);
  ImageLimits::Check(width, height);

  if (info.bitCount <= 8) {
    const uint32_t maxColors = 1u << info.bitCount;
    const uint32_t count = (colorsUsed == 0 || colorsUsed > maxColors) ? maxColors : colorsUsed;
    const size_t entrySize = core ? 3 : 4;
    const size_t paletteEnd = (offBits > afterHeader && offBits <= size) ? offBits : size;
    for (uint32_t i = 0; i < count && afterHeader + (i + 1) * entrySize <= paletteEnd; ++i) {
      const uint8_t* e = data + afterHeader + i * entrySize;
      info.palette.push_back(0xFF000000u | e[2] << 16 | e[1] << 8 | e[0]);
    }
    if (offBits == 0 || offBits > size) afterHeader += count * entrySize;
  }
  const size_t bitsAt = (offBits >= 14 + 12 && offBits < size) ? offBits : afterHeader;
  if (bitsAt >= size) Invalid();

  const bool rle = info.compression == BI_RLE8 || info.compression == BI_RLE4;
  // Checked before the pixels are allocated: a short file never claims a large picture's memory.
  if (!rle && !RowsFit(info, size - bitsAt)) Invalid();
  const int64_t pixels = static_cast<int64_t>(info.width) * info.height;
  if (rle && pixels > RlePixelsSettable(size - bitsAt) + ImageLimits::UnprovenPixels) Invalid();
  budget.Take(pixels, "bitmap");
  bitmap.SetSize(info.width, info.height,
                 info.palette.empty() ? 0xFF000000u : info.palette[0]);
  if (rle) {
    ReadRle(data + bitsAt, size - bitsAt, info, bitmap);
  } else {
    ReadUncompressed(data + bitsAt, info, bitmap);
  }
  bitmap.SetMonochrome(info.bitCount == 1);
  bitmap.FSourceBitCount = info.bitCount;
}

std::optional<TBmpDimensions> PeekBmpDimensions(const uint8_t* data, size_t size) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
  const uint8_t* header = data + 14;
  const uint32_t headerSize = Get32(header);
  if (headerSize == 12) return TBmpDimensions{Get16(header + 4), Get16(header + 6)};
  if (headerSize < 40 || size < 14 + 12 + 4) return std::nullopt;
  const int64_t width = static_cast<int32_t>(Get32(header + 4));
  const int64_t height = static_cast<int32_t>(Get32(header + 8));
  return TBmpDimensions{width < 0 ? -width : width, height < 0 ? -height : height};
}
