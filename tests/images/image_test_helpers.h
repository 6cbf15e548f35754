#pragma once
// Test helpers: GIFs written with giflib and PNGs with libpng (the reference libraries), the
// same files read back by them, and byte builders for files the libraries refuse to write.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"

using Bytes = std::vector<uint8_t>;

// ---- GIF ----
struct GifFrameSpec {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<uint32_t> localColors;  // 0xRRGGBB; empty = use the global table
  std::vector<uint8_t> indices;       // width * height, display order
  bool control = false;               // write a graphic control extension
  int disposal = 0, delay = 0, transparent = -1;
};
struct GifSpec {
  int width = 0, height = 0;
  std::vector<uint32_t> globalColors;  // 0xRRGGBB, a power of two entries (or empty)
  int loopCount = -1;                  // -1: no NETSCAPE extension
  std::vector<GifFrameSpec> frames;
};
Bytes WriteGifWithGiflib(const GifSpec& layout);

// What giflib reads back: indices in display order, tables, and the graphic controls.
struct GiflibFrame {
  int left, top, width, height;
  std::vector<uint32_t> colors;  // the table in effect, 0xRRGGBB
  std::vector<uint8_t> indices;
  int disposal, delay, transparent;
};
struct GiflibImage {
  int width, height;
  std::vector<GiflibFrame> frames;
};
GiflibImage ReadGifWithGiflib(const Bytes& file);

// The composed blocks and masks of a GIF by the strip rules, from giflib's decoding.
struct ComposedGif {
  std::vector<TBitmap> blocks, masks;  // masks empty without transparency
};
ComposedGif ComposeReference(const GiflibImage& gif);
// Block k as it is prepared for drawing: pixels white in the mask become 0 (black at alpha 0).
TBitmap PreparedBlock(const ComposedGif& gif, size_t k);

// A GIF built byte by byte: header, optional global table, then raw blocks.
Bytes GifHeader(int width, int height, int globalTableBits /* 0 = none */);
// An image descriptor with raw LZW code data packed into sub-blocks, no local table.
Bytes GifImageBlock(int left, int top, int width, int height, int minCodeSize, const Bytes& lzwData, uint8_t flags = 0);
// Packs codes of the given widths (LSB first) into bytes.
Bytes PackCodes(const std::vector<std::pair<int, int>>& codesAndWidths);

// ---- PNG ----
struct PngLayout {
  int width = 0, height = 0, colorType = 2, depth = 8;
  bool interlaced = false;
  std::vector<uint8_t> palette;  // RGB triples
  std::vector<uint8_t> trns;     // alpha per palette entry
  int gamma = 0;                 // gAMA value times 100000, 0 = none
  std::vector<uint8_t> samples;  // packed rows, as libpng takes them
};
Bytes WritePngWithLibpng(const PngLayout& layout);
// Random samples for a layout's size, colour type and depth (indices kept below paletteSize).
std::vector<uint8_t> RandomSamples(const PngLayout& layout, unsigned seed, int paletteSize = 0);

// libpng's reading as 8-bit RGB (expanded, 16-bit to the high byte, alpha dropped, no gamma).
// Returns false with the message when libpng fails.
bool ReadPngWithLibpng(const Bytes& file, TBitmap& out, std::string& error, uint32_t* gamma = nullptr);
// The PNG file without its chunks of the given type.
Bytes WithoutChunks(const Bytes& png, const std::string& type);

// A PNG built chunk by chunk (signature included); CRCs are right unless broken afterwards.
struct RawPng {
  Bytes bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  RawPng& Chunk(const std::string& type, const Bytes& data);
  RawPng& Ihdr(uint32_t width, uint32_t height, int depth, int colorType, int interlace = 0, int filter = 0);
  // zlib-compresses the raw (filter byte + row) data into one IDAT.
  RawPng& Idat(const Bytes& rawRows);
};

std::string ReadTestFile(const std::string& relative);  // under DISCMENU_TESTDATA_DIR
Bytes ReadTestBytes(const std::string& relative);
