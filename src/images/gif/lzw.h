#pragma once
// The GIF variable-length-code LZW decoder.
#include <cstddef>
#include <cstdint>

enum class TLzwResult {
  Done,            // the end code, or the data ran out
  InvalidCodeSize, // minimum code size above 11 (codes would pass 12 bits)
  InvalidData,     // a code beyond the next free entry, or the end code right after a clear
};

// Decodes data (the image's sub-blocks joined) into out[0..outSize). Indices past the end of
// out are dropped; decoding still runs to the end code so that bad data is noticed. made
// receives the number of indices made (at most outSize); out past them is unspecified.
TLzwResult DecodeLzw(int minCodeSize, const uint8_t* data, size_t size, uint8_t* out, size_t outSize,
                     size_t& made);

// The most indices size bytes of LZW data can make: every code of at most 12 bits adds at most
// one index to the longest string so far, which cannot pass the 4096 entries of the table.
size_t MaxLzwOutput(size_t size);
