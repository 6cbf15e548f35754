/*
 * Keeps bytes and their source positions in two parallel arrays; an append must grow both by the
 * same count, or positions slip against their bytes.
 */
#include "html/reading/char_collection.h"

namespace {
constexpr size_t kInitialCapacity = 300;
}

TCharCollection::TCharCollection() {
  FChars.reserve(kInitialCapacity);
  FIndices.reserve(kInitialCapacity);
}

void TCharCollection::Concat(const TCharCollection& other) {
  FChars += other.FChars;
  FIndices.insert(FIndices.end(), other.FIndices.begin(), other.FIndices.end());
}

void TCharCollection::AddRun(const char* bytes, size_t count, int32_t firstPos) {
  FChars.append(bytes, count);
  const size_t at = FIndices.size();
  FIndices.resize(at + count);
  // Three bytes from position 10 get 10, 11 and 12.
  for (size_t i = 0; i < count; ++i) FIndices[at + i] = firstPos + static_cast<int32_t>(i);
}
