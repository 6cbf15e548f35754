/*
 * Inflates zlib data in two ways: TInflater decodes piece by piece through zlib, keeping its
 * position between Read calls, and InflateWhole decodes a complete buffer in one call through
 * libdeflate. TInflater only points at its input, which must outlive it.
 */
#include "platform/inflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

struct InflaterState {
  z_stream z{};
  const uint8_t* input = nullptr;
  size_t size = 0;
  size_t used = 0;  // input bytes handed to zlib
  bool ready = false;
  TInflateResult ended = TInflateResult::Full;  // Full while the stream goes on
};

namespace {
// zlib counts buffer space in uInt, so larger buffers are handed over in several rounds.
constexpr size_t kChunk = std::numeric_limits<uInt>::max();
}

TInflater::TInflater(const uint8_t* input, size_t size) : FState(std::make_unique<InflaterState>()) {
  FState->input = input;
  FState->size = size;
  FState->ready = inflateInit(&FState->z) == Z_OK;
  if (!FState->ready) FState->ended = TInflateResult::Corrupt;
}

TInflater::~TInflater() {
  if (FState->ready) inflateEnd(&FState->z);
}

TInflateResult TInflater::Read(uint8_t* output, size_t count, size_t& got) {
  got = 0;
  InflaterState& s = *FState;
  // An end or error is final: later calls return it again with got at 0.
  if (s.ended != TInflateResult::Full) return s.ended;
  while (got < count) {
    if (s.z.avail_in == 0 && s.used < s.size) {
      s.z.next_in = const_cast<Bytef*>(s.input + s.used);
      s.z.avail_in = static_cast<uInt>(std::min(kChunk, s.size - s.used));
      s.used += s.z.avail_in;
    }
    s.z.next_out = output + got;
    s.z.avail_out = static_cast<uInt>(std::min(kChunk, count - got));
    const uInt room = s.z.avail_out;
    const int rc = inflate(&s.z, Z_NO_FLUSH);
    // With room for 100 bytes and 30 left over, 70 were written.
    got += room - s.z.avail_out;
    if (rc == Z_STREAM_END) return s.ended = TInflateResult::Complete;
    // No progress with all input used up means the stream was cut short.
    if (rc == Z_BUF_ERROR && s.z.avail_in == 0 && s.used >= s.size) return s.ended = TInflateResult::Truncated;
    // A stream that asks for a preset dictionary also ends here as Corrupt.
    if (rc != Z_OK && rc != Z_BUF_ERROR) return s.ended = TInflateResult::Corrupt;
  }
  return TInflateResult::Full;
}

namespace {

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

}  // namespace

bool InflateWhole(const uint8_t* input, size_t inputSize, uint8_t* output, size_t size) {
  // One decompressor a thread, kept: making one costs more than inflating a small picture.
  thread_local std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor(
      libdeflate_alloc_decompressor());
  if (!decompressor) return false;
  // The null last argument makes libdeflate demand exactly size bytes of output; a shorter or
  // longer result returns false.
  return libdeflate_zlib_decompress(decompressor.get(), input, inputSize, output, size, nullptr) ==
         LIBDEFLATE_SUCCESS;
}

// To checksum data in pieces, pass the previous result as crc.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) { return libdeflate_crc32(crc, data, size); }
