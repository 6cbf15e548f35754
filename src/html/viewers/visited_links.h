#pragma once
// The visited-link list: full link names, newest first, at most MaxCount of them (0 keeps none).
#include <string>
#include <vector>

class TVisitedList {
 public:
  int MaxCount() const { return FMaxCount; }
  // Negative counts as 0; 0 empties the list, a smaller count cuts it.
  void SetMaxCount(int count);
  // Puts a name first; false when nothing changed (the list is off, or the name already first).
  bool Add(const std::string& name);
  // Whether a name is in the list (compared without case).
  bool Contains(const std::string& name) const;
  const std::vector<std::string>& Items() const { return FItems; }
  void Clear() { FItems.clear(); }

 private:
  std::vector<std::string> FItems;
  int FMaxCount = 50;
};
