#include "html/reading/id_name_list.h"

namespace {

int CompareText(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

size_t TIDNameList::LowerBound(const std::string& name) const {
  size_t lo = 0;
  size_t hi = FItems.size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (CompareText(FItems[mid].name, name) < 0) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

void TIDNameList::AddObject(const std::string& name, TIDObject* object) {
  const size_t at = LowerBound(name);
  if (at < FItems.size() && CompareText(FItems[at].name, name) == 0) {
    Item& item = FItems[at];
    item.name = name;
    item.object = object;
    if (item.owned.get() != object) item.owned.reset();
    return;
  }
  FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(at), Item{name, object, nullptr});
}

void TIDNameList::AddChPosObject(const std::string& name, int32_t pos) {
  auto object = std::make_unique<TChPosObj>(FList, pos);
  TIDObject* raw = object.get();
  AddObject(name, raw);
  FItems[LowerBound(name)].owned = std::move(object);
}

void TIDNameList::Clear() { FItems.clear(); }

TIDObject* TIDNameList::Find(const std::string& name) const {
  const size_t at = LowerBound(name);
  if (at < FItems.size() && CompareText(FItems[at].name, name) == 0) return FItems[at].object;
  return nullptr;
}
