/*
 * Encodes a bitmap as a PNG in memory and can write the result to a file. Rows are flattened into
 * one raw buffer, compressed as a single zlib stream and wrapped in chunks after the signature.
 * The file is opened only once encoding has succeeded, so a compression failure leaves an existing
 * file untouched.
 */
#include "platform/png_writer.h"

#include <zlib.h>

#include <fstream>

#include "platform/bitmap.h"
#include "platform/errors.h"

namespace {

// Highest byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
void PutLong(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// length, type, data, CRC over type and data
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  // Counts the data alone, without type or CRC.
  PutLong(out, static_cast<uint32_t>(data.size()));
  // An offset rather than a pointer, since the inserts may move the buffer.
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutLong(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> SaveToPngBytes(const TBitmap& bitmap) {
  const int width = bitmap.Width(), height = bitmap.Height();
  // Each row: filter byte 0 (none), then R, G, B, A per pixel.
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (1 + static_cast<size_t>(width) * 4));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint32_t* row = bitmap.ScanLine(y);
    for (int x = 0; x < width; ++x) {
      // Alpha sits in the top byte but goes out last: 0x80112233 becomes 11 22 33 80 in hex.
      const uint32_t p = row[x];
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
      raw.push_back(static_cast<uint8_t>(p >> 24));
    }
  }
  // The worst case to allocate for; compress2 replaces it with the real length, to which the
  // buffer is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw EDiscmenuError("PNG compression failed");
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutLong(header, static_cast<uint32_t>(width));
  PutLong(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
  // IHDR must come first and IEND, which has no data, last.
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

void SavePngFile(const TBitmap& bitmap, const std::string& nativeFileName) {
  const std::vector<uint8_t> bytes = SaveToPngBytes(bitmap);
  std::ofstream out(nativeFileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the test after it also catches a late write error,
  // besides a failed open.
  out.close();
  if (!out) throw EDiscmenuError("Cannot create file " + nativeFileName);
}
