/*
 * Turns a picture file into the BMP bytes a skin stores. LoadSkinPicture reads the whole file,
 * tells its kind from the first bytes and not from the extension, then returns a BMP unchanged or
 * a PNG converted. An empty file matches neither kind and ends in the last throw.
 */
#include "tools/skintool/skin_pictures.h"

#include <cstring>
#include <fstream>
#include <limits>

#include "images/png/png_image.h"
#include "platform/bitmap.h"
#include "platform/errors.h"

std::vector<uint8_t> ReadNativeFile(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary | std::ios::ate);
  if (!in) throw EFOpenError("Cannot open file " + nativePath);
  // The stream was opened at its end, so the position is the size; a failed tellg gives -1, which
  // the test below refuses.
  const std::streamoff size = in.tellg();
  // A picture block holds at most 2^31 - 1 bytes.
  if (size < 0 || size > std::numeric_limits<int32_t>::max()) throw EDiscmenuError(nativePath + " is too large");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (!in) throw EReadError("Stream read error");
  return bytes;
}

void WriteNativeFile(const std::string& nativePath, const std::vector<uint8_t>& bytes) {
  std::ofstream out(nativePath, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a write that fails only then still shows in the test below.
  out.close();
  if (!out) throw EDiscmenuError("Cannot create file " + nativePath);
}

std::vector<uint8_t> LoadSkinPicture(const std::string& nativePath) {
  std::vector<uint8_t> bytes = ReadNativeFile(nativePath);
  static const uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    // The decoded bitmap is dropped; it is loaded only so that a BMP the reader refuses raises
    // here.
    TBitmap check;
    check.LoadFromBytes(bytes.data(), bytes.size());
    return bytes;
  }
  if (bytes.size() >= sizeof pngSignature && std::memcmp(bytes.data(), pngSignature, sizeof pngSignature) == 0) {
    TPNGImage png;
    png.LoadFromBytes(bytes.data(), bytes.size());
    return png.SaveToBmpBytes();
  }
  throw EDiscmenuError("not a BMP or PNG picture");
}
