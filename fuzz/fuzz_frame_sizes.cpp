// A frame set's ROWS or COLS value on arbitrary text: the entries stay in their ranges, and the
// shares of any extent give cells that follow one another without overlapping.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "html/viewers/frame_sizes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  const std::vector<int> sizes = ReadFrameSizes(value);
  FUZZ_CHECK(!sizes.empty() && sizes.size() <= static_cast<size_t>(FrameSizeLimits::MaxEntries));
  for (int s : sizes) FUZZ_CHECK((s >= 1 && s <= 5000) || (s >= -99 && s <= -1) || (s >= -1000 && s <= -101));
  for (int extent : {0, 1, 37, 600, 40000}) {
    const std::vector<int> shares = ShareOut(sizes, extent);
    FUZZ_CHECK(shares.size() == sizes.size());
    int total = 0;
    for (int s : shares) {
      FUZZ_CHECK(s >= 0);
      total += s;
    }
    const std::vector<int> offsets = LineOffsets(shares, extent);
    for (size_t i = 1; i < offsets.size(); ++i) FUZZ_CHECK(offsets[i] >= offsets[i - 1]);
    FUZZ_CHECK(offsets.back() <= extent + static_cast<int>(shares.size()));
    if (offsets.size() > 2 && offsets.back() > 0) {
      const std::vector<int> dragged = SharesAfterDrag(offsets, 1, static_cast<int>(size) % (extent + 1), total);
      for (int s : dragged) FUZZ_CHECK(s >= 0);
    }
  }
  return 0;
}
