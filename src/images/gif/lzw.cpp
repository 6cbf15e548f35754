// Table entries are stored as (prefix code, last byte, string length); a string is written
// backwards from its end, straight into the output, so no stack is needed. Roots 0..clear-1
// are strings of one byte. The table stops growing at 4096 entries; codes keep their 12 bits.
#include "images/gif/lzw.h"

#include <cstring>

namespace {

constexpr int kMaxCodes = 4096;

struct BitReader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;   // next byte to load
  uint64_t bits = 0;
  int count = 0;    // valid bits in `bits`

  // Returns false when fewer than width bits remain.
  bool Read(int width, int& code) {
    if (count < width) {
      while (count <= 56 && pos < size) {
        bits |= static_cast<uint64_t>(data[pos++]) << count;
        count += 8;
      }
      if (count < width) return false;
    }
    code = static_cast<int>(bits & ((1u << width) - 1));
    bits >>= width;
    count -= width;
    return true;
  }
};

}  // namespace

TLzwResult DecodeLzw(int minCodeSize, const uint8_t* data, size_t size, uint8_t* out, size_t outSize) {
  if (minCodeSize < 1 || minCodeSize > 11) return TLzwResult::InvalidCodeSize;
  uint16_t prefix[kMaxCodes];
  uint8_t suffix[kMaxCodes];
  uint16_t length[kMaxCodes];
  uint8_t firstByte[kMaxCodes];
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  for (int i = 0; i < clear; ++i) {
    prefix[i] = 0;
    suffix[i] = static_cast<uint8_t>(i);
    firstByte[i] = static_cast<uint8_t>(i);
    length[i] = 1;
  }
  // Codes clear and end are never looked up as strings.
  int width = minCodeSize + 1;
  int nextFree = clear + 2;
  int previous = -1;        // -1 right after a clear (or at the start)
  bool afterClear = false;  // an explicit clear code was the last code
  size_t written = 0;
  BitReader reader{data, size};
  int code;
  while (reader.Read(width, code)) {
    if (code == clear) {
      width = minCodeSize + 1;
      nextFree = clear + 2;
      previous = -1;
      afterClear = true;
      continue;
    }
    if (code == end) {
      if (afterClear) return TLzwResult::InvalidData;
      return TLzwResult::Done;
    }
    if (code > nextFree) return TLzwResult::InvalidData;
    afterClear = false;
    if (previous < 0) {
      // First code after a clear: it must be a root; anything else counts as 0.
      if (code >= clear) code = 0;
      if (written < outSize) out[written] = static_cast<uint8_t>(code);
      ++written;
      previous = code;
      continue;
    }
    // A code equal to the entry being defined stands for previous + first byte of previous.
    const bool pending = code == nextFree;
    const int stringCode = pending ? previous : code;
    const int len = length[stringCode];
    const size_t total = static_cast<size_t>(len) + (pending ? 1 : 0);
    const uint8_t first = firstByte[stringCode];
    if (written + total <= outSize) {
      uint8_t* dst = out + written + len - 1;
      int c = stringCode;
      while (c >= clear) {
        *dst-- = suffix[c];
        c = prefix[c];
      }
      *dst = static_cast<uint8_t>(c);
      if (pending) out[written + len] = first;
    } else if (written < outSize) {
      // At the end of the buffer: write what fits, drop the rest.
      int c = stringCode;
      for (size_t at = written + len - 1; c >= clear; --at) {
        if (at < outSize) out[at] = suffix[c];
        c = prefix[c];
      }
      out[written] = first;
      if (pending && written + len < outSize) out[written + len] = first;
    }
    written += total;
    if (nextFree < kMaxCodes) {
      prefix[nextFree] = static_cast<uint16_t>(previous);
      suffix[nextFree] = first;
      length[nextFree] = static_cast<uint16_t>(length[previous] + 1);
      firstByte[nextFree] = firstByte[previous];
      ++nextFree;
      if (nextFree == (1 << width) && width < 12) ++width;
    }
    previous = code;
  }
  return TLzwResult::Done;
}
