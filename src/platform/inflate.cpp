#include "platform/inflate.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

TInflateResult InflateInto(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize,
                           size_t& written) {
  written = 0;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return TInflateResult::Corrupt;
  constexpr size_t kChunk = std::numeric_limits<uInt>::max();
  size_t inUsed = 0;
  int rc = Z_OK;
  for (;;) {
    if (z.avail_in == 0 && inUsed < inputSize) {
      z.next_in = const_cast<Bytef*>(input + inUsed);
      z.avail_in = static_cast<uInt>(std::min(kChunk, inputSize - inUsed));
      inUsed += z.avail_in;
    }
    if (z.avail_out == 0 && written < outputSize) {
      z.next_out = output + written;
      z.avail_out = static_cast<uInt>(std::min(kChunk, outputSize - written));
    }
    const uInt before = z.avail_out;
    // With no room left, inflate into a scratch byte only to learn whether the stream ends here.
    uint8_t probe;
    const bool probing = z.avail_out == 0;
    if (probing) {
      z.next_out = &probe;
      z.avail_out = 1;
    }
    rc = inflate(&z, Z_NO_FLUSH);
    if (probing) {
      const bool madeByte = z.avail_out == 0;
      z.avail_out = 0;
      if (madeByte) {
        inflateEnd(&z);
        return TInflateResult::Full;
      }
    } else {
      written += before - z.avail_out;
    }
    if (rc == Z_STREAM_END) break;
    if (rc == Z_BUF_ERROR && z.avail_in == 0 && inUsed >= inputSize) {
      inflateEnd(&z);
      return TInflateResult::Truncated;
    }
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      inflateEnd(&z);
      return TInflateResult::Corrupt;
    }
  }
  inflateEnd(&z);
  return TInflateResult::Complete;
}
