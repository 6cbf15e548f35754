/*
 * Splits a PNG file into a list of typed chunks, checking structure and CRCs but not decoding
 * pixels. ReadPngChunks walks the file, MakeChunk picks the class for each type, and the chunk's
 * bytes are copied into its Data. Errors leave as EPngError through RaisePngError. IHDR fields
 * stay at their defaults until Parse is called on the filled chunk.
 */
#include "images/png/png_chunks.h"

#include <cstring>

#include "images/image_errors.h"
#include "platform/ascii.h"
#include "platform/inflate.h"

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::unique_ptr<TChunk> MakeChunk(const std::string& type) {
  if (type == "IHDR") return std::make_unique<TChunkIHDR>();
  if (type == "PLTE") return std::make_unique<TChunkPLTE>();
  if (type == "IDAT") return std::make_unique<TChunkIDAT>();
  if (type == "gAMA") return std::make_unique<TChunkGAMA>();
  if (type == "tRNS") return std::make_unique<TChunkTRNS>();
  if (type == "IEND") return std::make_unique<TChunkIEND>();
  if (type == "tEXt") return std::make_unique<TChunkTEXT>();
  // A critical chunk (upper-case first letter) must be understood to show the picture.
  if (ascii::IsUpper(type[0])) RaisePngError(png_message::kUnknownCritical);
  // An unknown ancillary chunk is kept as a plain TChunk with its type and data.
  return std::make_unique<TChunk>(type);
}

}  // namespace

void RaisePngError(const std::string& message) {
  throw EPngError("Portable Network Graphics format handler error\n\n" + message);
}

void TChunkIHDR::Parse() {
  if (Data.size() != 13) RaisePngError(png_message::kInvalidIhdr);
  Width = PngNumber(Data.data());
  Height = PngNumber(Data.data() + 4);
  BitDepth = Data[8];
  // The byte is cast unchecked, so ColorType may hold a value outside the enum. Bit depth and the
  // three method fields are stored unchecked as well.
  ColorType = static_cast<TPngColorType>(Data[9]);
  CompressionMethod = Data[10];
  FilterMethod = Data[11];
  InterlaceMethod = Data[12];
  // The upper limit lets both sides fit a signed 32-bit int.
  if (Width == 0 || Height == 0 || Width > 0x7FFFFFFF || Height > 0x7FFFFFFF) RaisePngError(png_message::kInvalidIhdr);
}

// Bytes 00 00 B1 8F give 45455, a gamma of 0.45455.
uint32_t TChunkGAMA::Gamma() const { return Data.size() >= 4 ? PngNumber(Data.data()) : 0; }

TChunkList ReadPngChunks(const uint8_t* data, size_t size) {
  if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0) RaisePngError(png_message::kInvalidHeader);
  // The image data is joined into one buffer of the right size at once.
  size_t idatBytes = 0;
  // A first pass only adds up IDAT lengths. It stops quietly at a bad length, because the main
  // loop below raises the error.
  for (size_t at = 8; size - at >= 12;) {
    const uint32_t length = PngNumber(data + at);
    if (length > size - at - 12) break;
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0) idatBytes += length;
    at += 12 + static_cast<size_t>(length);
  }
  TChunkList chunks;
  TChunk* firstIdat = nullptr;
  size_t pos = 8;
  while (pos < size) {
    // A chunk cut short by the end of the file cannot be checked: it is corrupted data.
    if (size - pos < 12) RaisePngError(png_message::kCorrupted);
    const uint32_t length = PngNumber(data + pos);
    // Twelve bytes are the length, type and CRC fields. Checking here keeps the CRC read and the
    // body within the data.
    if (length > 0x7FFFFFFF || length > size - pos - 12) RaisePngError(png_message::kCorrupted);
    const uint8_t* typeAndData = data + pos + 4;
    const uint32_t stored = PngNumber(typeAndData + 4 + length);
    // The CRC covers the type and the data but not the length field.
    if (Crc32(typeAndData, 4 + static_cast<size_t>(length)) != stored) RaisePngError(png_message::kCorrupted);
    const std::string type(reinterpret_cast<const char*>(typeAndData), 4);
    pos += 12 + static_cast<size_t>(length);
    std::unique_ptr<TChunk> chunk = MakeChunk(type);
    const uint8_t* body = typeAndData + 4;
    // Later IDATs only lend their bytes; the chunk object made for them is dropped and never
    // listed.
    if (firstIdat && dynamic_cast<TChunkIDAT*>(chunk.get())) {
      firstIdat->Data.insert(firstIdat->Data.end(), body, body + length);
      continue;
    }
    if (!firstIdat && dynamic_cast<TChunkIDAT*>(chunk.get())) {
      // The plain pointer stays valid as chunks grows, since the vector moves its unique_ptrs and
      // not the chunks they own.
      firstIdat = chunk.get();
      firstIdat->Data.reserve(idatBytes);
    }
    chunk->Data.assign(body, body + length);
    const bool end = dynamic_cast<TChunkIEND*>(chunk.get()) != nullptr;
    chunks.push_back(std::move(chunk));
    // Bytes after IEND are neither read nor checked by this loop.
    if (end) break;
  }
  // The list may lack IHDR, IDAT or IEND, and chunk order is not checked, so callers must test for
  // what they need.
  return chunks;
}
