/*
 * Writes and flattens a property set's values without changing the shared base array.
 */
#include "html/reading/property_values.h"

void TPropValues::Set(int index, TPropValue value) {
  uint8_t& slot = FSlot[static_cast<size_t>(index)];
  if (slot != kShared) {
    FOwn[slot] = std::move(value);
    return;
  }
  // The size before the push is the new value's position; with one slot per property it stays
  // below kShared.
  slot = static_cast<uint8_t>(FOwn.size());
  FOwn.push_back(std::move(value));
}

TPropArray TPropValues::Flatten() const {
  TPropArray values = *FBase;
  for (int i = 0; i < PropCount; ++i) {
    const uint8_t slot = FSlot[static_cast<size_t>(i)];
    if (slot != kShared) values[static_cast<size_t>(i)] = FOwn[slot];
  }
  return values;
}
