#pragma once
// The GIF variable-length-code LZW decoder.
#include <cstddef>
#include <cstdint>

enum class TLzwResult {
  Done,            // the end code, or the data ran out
  InvalidCodeSize, // minimum code size outside 1..11 (codes would pass 12 bits)
  InvalidData,     // a code beyond the next free entry, or the end code right after a clear
};

// Decodes data (the image's sub-blocks joined) into out[0..outSize). Indices past the end of
// out are dropped; decoding still runs to the end code so that bad data is noticed.
TLzwResult DecodeLzw(int minCodeSize, const uint8_t* data, size_t size, uint8_t* out, size_t outSize);
