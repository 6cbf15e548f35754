#pragma once
// One shared copy of equal values that a page repeats many times (the box properties of its
// blocks, the link fonts of its links): the few most recently shared are kept to be found again.
#include <algorithm>
#include <memory>
#include <vector>

template <typename T>
class TSharedValues {
 public:
  // equal(a, b) tells whether two values may share one copy.
  template <typename Equal>
  std::shared_ptr<const T> Share(const T& value, Equal equal) {
    constexpr size_t kKept = 16;
    for (size_t i = 0; i < FRecent.size(); ++i) {
      if (equal(*FRecent[i], value)) {
        std::rotate(FRecent.begin(), FRecent.begin() + static_cast<long>(i), FRecent.begin() + static_cast<long>(i) + 1);
        return FRecent.front();
      }
    }
    FRecent.insert(FRecent.begin(), std::make_shared<const T>(value));
    if (FRecent.size() > kKept) FRecent.pop_back();
    return FRecent.front();
  }
  void Clear() { FRecent.clear(); }

 private:
  std::vector<std::shared_ptr<const T>> FRecent;  // the most recently shared first
};
