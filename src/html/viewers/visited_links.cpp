/*
 * Keeps visited link names newest first, without exact duplicates, cutting the oldest off the end
 * whenever the maximum is passed.
 */
#include "html/viewers/visited_links.h"

#include <algorithm>

#include "platform/ascii.h"

void TVisitedList::SetMaxCount(int count) {
  FMaxCount = std::max(0, count);
  if (static_cast<int>(FItems.size()) > FMaxCount) FItems.resize(static_cast<size_t>(FMaxCount));
}

bool TVisitedList::Add(const std::string& name) {
  if (FMaxCount == 0 || (!FItems.empty() && FItems.front() == name)) return false;
  // Taking out the old entry before inserting makes a revisit move the name: adding C to A, B, C
  // gives C, A, B.
  FItems.erase(std::remove(FItems.begin(), FItems.end(), name), FItems.end());
  FItems.insert(FItems.begin(), name);
  if (static_cast<int>(FItems.size()) > FMaxCount) FItems.resize(static_cast<size_t>(FMaxCount));
  return true;
}

bool TVisitedList::Contains(const std::string& name) const {
  return std::any_of(FItems.begin(), FItems.end(), [&](const std::string& s) { return ascii::EqualsNoCase(s, name); });
}
