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
