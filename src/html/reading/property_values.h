#pragma once
// The values of one property set: a full array shared with the other sets that start from the
// same values (the children of one element share what they inherit), and the few values this
// set holds itself in front of it. Reading a value is one look-up; a set copies nothing until
// it changes a value, and then stores only that value.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "html/reading/style_values.h"

constexpr int PropCount = 56;

using TPropArray = std::array<TPropValue, PropCount>;

class TPropValues {
 public:
  explicit TPropValues(std::shared_ptr<const TPropArray> base) : FBase(std::move(base)) { FSlot.fill(kShared); }

  const TPropValue& operator[](int index) const {
    const uint8_t slot = FSlot[static_cast<size_t>(index)];
    return slot == kShared ? (*FBase)[static_cast<size_t>(index)] : FOwn[slot];
  }
  void Set(int index, TPropValue value);
  // Whether this set holds any value of its own.
  bool HasOwn() const { return !FOwn.empty(); }
  const std::shared_ptr<const TPropArray>& Base() const { return FBase; }
  // Starts from other shared values, keeping only the own values keep tells.
  template <class Keep>
  void Rebase(std::shared_ptr<const TPropArray> base, Keep keep);
  // Starts from other shared values alone (keeps the room its own values had).
  void Reset(std::shared_ptr<const TPropArray> base) {
    FBase = std::move(base);
    FSlot.fill(kShared);
    FOwn.clear();
  }
  // All values as one array (what a new array for others to share starts from).
  TPropArray Flatten() const;

 private:
  static constexpr uint8_t kShared = 0xFF;
  std::shared_ptr<const TPropArray> FBase;
  std::array<uint8_t, PropCount> FSlot;
  std::vector<TPropValue> FOwn;
};

template <class Keep>
void TPropValues::Rebase(std::shared_ptr<const TPropArray> base, Keep keep) {
  std::vector<TPropValue> own = std::move(FOwn);
  const std::array<uint8_t, PropCount> oldSlot = FSlot;
  FBase = std::move(base);
  FSlot.fill(kShared);
  FOwn.clear();
  for (int i = 0; i < PropCount; ++i) {
    const uint8_t slot = oldSlot[static_cast<size_t>(i)];
    if (slot != kShared && keep(i)) Set(i, std::move(own[slot]));
  }
}
