// Every table entry's string already lies in the output: an entry made while decoding the code
// at output position P is the previous code's string (which starts at P - its length) plus one
// byte, so it is out[P - previousLength, P + 1). Entries are stored as (offset, length) and a
// code is decoded by copying those bytes forward (the copy may overlap its own output when the
// code is the entry being defined, and a forward byte copy handles that). Roots 0..clear-1 are
// strings of one byte. Past the indices made, the output holds no meaningful values. Once the output buffer is full nothing more is written, so no entry
// pointing past it is ever copied. The table stops growing at 4096 entries; codes keep their
// 12 bits. The code width grows once a code when the encoder, one entry ahead of the decoder,
// has used up the codes of the current width.
#include "images/gif/lzw.h"

#include <bit>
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
      if (pos + 8 <= size) {
        // Eight bytes at once, as one little-endian word: GIF codes are packed from the low bit.
        static_assert(std::endian::native == std::endian::little, "the LZW reader loads little-endian words");
        uint64_t word;
        std::memcpy(&word, data + pos, 8);
        const int take = (63 - count) / 8;
        bits |= (word & ((uint64_t(1) << (take * 8)) - 1)) << count;
        pos += take;
        count += take * 8;
      } else {
        while (count <= 56 && pos < size) {
          bits |= static_cast<uint64_t>(data[pos++]) << count;
          count += 8;
        }
        if (count < width) return false;
      }
    }
    code = static_cast<int>(bits & ((1u << width) - 1));
    bits >>= width;
    count -= width;
    return true;
  }
};

}  // namespace

size_t MaxLzwOutput(size_t size) { return size * 4096 + 4096; }

TLzwResult DecodeLzw(int minCodeSize, const uint8_t* data, size_t size, uint8_t* out, size_t outSize,
                     size_t& made) {
  made = 0;
  if (minCodeSize < 0 || minCodeSize > 11) return TLzwResult::InvalidCodeSize;
  size_t offset[kMaxCodes];
  uint16_t length[kMaxCodes];
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  int width = minCodeSize + 1;
  int nextFree = clear + 2;
  int previous = -1;        // -1 right after a clear (or at the start)
  size_t previousAt = 0;    // where the previous code's string starts in the output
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
      made = written < outSize ? written : outSize;
      return afterClear ? TLzwResult::InvalidData : TLzwResult::Done;
    }
    if (code > nextFree) return TLzwResult::InvalidData;
    afterClear = false;
    if (previous < 0) {
      // First code after a clear: it must be a root; anything else counts as 0.
      if (code >= clear) code = 0;
      if (written < outSize) out[written] = static_cast<uint8_t>(code);
      previousAt = written++;
      previous = code;
      // The encoder defined an entry with this code already: with minimum sizes 0 and 1 that
      // first entry needs a wider code at once.
      if (nextFree + 1 > (1 << width) && width < 12) ++width;
      continue;
    }
    const int previousLength = previous < clear ? 1 : length[previous];
    size_t len;
    if (code < clear) {
      len = 1;
      if (written < outSize) out[written] = static_cast<uint8_t>(code);
    } else {
      // An entry (or the one being defined: previous string plus its own first byte, which
      // the forward copy produces from previousAt).
      const size_t from = code == nextFree ? previousAt : offset[code];
      len = code == nextFree ? previousLength + 1 : length[code];
      if (written < outSize && outSize - written >= 16 && len <= 16) {
        uint8_t* dst = out + written;
        const uint8_t* src = out + from;
        // Short strings, the common case: one 16-byte copy through registers, the source read
        // before anything is written. Bytes past the string are written over by later codes
        // (and are not made, when none come); the string being defined ends in its first byte.
        uint8_t chunk[16];
        std::memcpy(chunk, src, 16);
        std::memcpy(dst, chunk, 16);
        if (code == nextFree) dst[len - 1] = src[0];
      } else if (written < outSize) {
        uint8_t* dst = out + written;
        const uint8_t* src = out + from;
        const size_t n = len <= outSize - written ? len : outSize - written;
        if (from + n <= written) {
          std::memcpy(dst, src, n);
        } else {
          for (size_t i = 0; i < n; ++i) dst[i] = src[i];
        }
      }
    }
    if (nextFree < kMaxCodes) {
      offset[nextFree] = previousAt;
      length[nextFree] = static_cast<uint16_t>(previousLength + 1);
      ++nextFree;
      if (nextFree + 1 > (1 << width) && width < 12) ++width;
    }
    previousAt = written;
    written += len;
    previous = code;
  }
  made = written < outSize ? written : outSize;
  return TLzwResult::Done;
}
