#pragma once
// zlib inflate into buffers the caller sizes: output never grows past what the caller asks
// for, however much the compressed data would make. Whole streams of a known size go through a
// fast whole-buffer inflater; TInflater streams.
#include <cstddef>
#include <cstdint>
#include <memory>

enum class TInflateResult {
  Full,       // the buffer was filled
  Complete,   // the zlib stream ended before the buffer was full
  Truncated,  // the input ran out before the stream ended
  Corrupt,    // the data is not a valid zlib stream (or its checksum fails)
};

class TInflater {
 public:
  // The input must stay alive while the inflater is used.
  TInflater(const uint8_t* input, size_t size);
  ~TInflater();
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  // Inflates into output[0..count); got receives the bytes made.
  TInflateResult Read(uint8_t* output, size_t count, size_t& got);

 private:
  std::unique_ptr<struct InflaterState> FState;
};

// Deflate never makes more than this many bytes from one compressed byte.
inline constexpr size_t kMaxInflateRatio = 1032;

// Inflates one whole zlib stream that makes exactly size bytes into output[0..size), checksum
// included. False for anything else (shorter, longer, corrupt, truncated): output is then
// unspecified, and TInflater tells which it is.
bool InflateWhole(const uint8_t* input, size_t inputSize, uint8_t* output, size_t size);

// CRC-32 (the one of zlib and PNG), continued from crc.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
