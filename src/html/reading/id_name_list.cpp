/*
 * Keeps anchors in a map ordered without ASCII case, so "Top" and "TOP" share one entry. Entries
 * made from a source position own their object, while objects handed in are merely pointed to.
 */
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

bool TIDNameList::TextLess::operator()(const std::string& a, const std::string& b) const {
  return CompareText(a, b) < 0;
}

void TIDNameList::AddObject(const std::string& name, TIDObject* object) {
  Item& item = FItems[name];
  item.name = name;
  item.object = object;
  // Frees the object this entry made earlier. Adding that same object again must not free it, or
  // the pointer just stored would dangle.
  if (item.owned.get() != object) item.owned.reset();
}

void TIDNameList::AddChPosObject(const std::string& name, int32_t pos) {
  auto object = std::make_unique<TChPosObj>(FList, pos);
  AddObject(name, object.get());
  FItems[name].owned = std::move(object);
}

void TIDNameList::Clear() { FItems.clear(); }

TIDObject* TIDNameList::Find(const std::string& name) const {
  const auto it = FItems.find(name);
  return it != FItems.end() ? it->second.object : nullptr;
}
