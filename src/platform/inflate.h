#pragma once
// zlib inflate into a buffer of known size: the output never grows past the buffer.
#include <cstddef>
#include <cstdint>

enum class TInflateResult {
  Complete,   // the zlib stream ended (output may be shorter than the buffer)
  Full,       // the buffer filled before the stream ended; nothing was written past it
  Truncated,  // the input ran out before the stream ended
  Corrupt,    // the data is not a valid zlib stream (or its checksum fails)
};

// Inflates the zlib stream in input into output[0..outputSize); written receives the bytes made.
TInflateResult InflateInto(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize,
                           size_t& written);
