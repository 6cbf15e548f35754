/*
 * Lends decoded pictures by key and decides when they go. AddObject, GetImage and IncUsage add
 * uses; DecUsage only lowers the count, and removal waits for a later drop. Every drop passes
 * through DropWhere, which returns the item's pixels to the budget. Keys are looked up as given,
 * so callers normalise them with KeyOf.
 */
#include "images/image_cache.h"

#include "platform/ascii.h"

std::string TStringBitmapList::KeyOf(const std::string& name) { return ascii::ToUpper(ascii::Trim(name)); }

TBitmapItem* TStringBitmapList::Find(const std::string& key) {
  auto it = FItems.find(key);
  return it == FItems.end() ? nullptr : it->second.get();
}

TBitmapItem& TStringBitmapList::AddObject(const std::string& key, std::unique_ptr<TBitmapItem> item) {
  // try_emplace leaves item unmoved when the key is taken, so its Cost can still be read below.
  auto [it, added] = FItems.try_emplace(key, std::move(item));
  if (!added) FBudget.Give(item->Cost);  // the item given is dropped
  ++it->second->UseCount;
  return *it->second;
}

TBitmapItem* TStringBitmapList::GetImage(const std::string& key) {
  TBitmapItem* item = Find(key);
  if (!item) return nullptr;
  item->IdleLoads = 0;
  ++item->UseCount;
  return item;
}

void TStringBitmapList::IncUsage(const std::string& key) {
  if (TBitmapItem* item = Find(key)) ++item->UseCount;
}

void TStringBitmapList::DecUsage(const std::string& key) {
  if (TBitmapItem* item = Find(key)) --item->UseCount;
}

template <typename Drop>
void TStringBitmapList::DropWhere(Drop drop) {
  for (auto it = FItems.begin(); it != FItems.end();) {
    if (drop(*it->second)) {
      FBudget.Give(it->second->Cost);
      it = FItems.erase(it);
    } else {
      ++it;
    }
  }
}

void TStringBitmapList::SetCacheCount(int n) {
  DropWhere([n](const TBitmapItem& item) { return item.IdleLoads > n && item.UseCount <= 0; });
  MaxIdleLoads = n;
}

void TStringBitmapList::BumpAndCheck() {
  // Items in use age too. With MaxIdleLoads at 4, an unused item goes at the fifth bump after
  // GetImage last zeroed it.
  for (auto& entry : FItems) ++entry.second->IdleLoads;
  DropWhere([this](const TBitmapItem& item) { return item.IdleLoads > MaxIdleLoads && item.UseCount < 1; });
}

void TStringBitmapList::PurgeCache() {
  DropWhere([](const TBitmapItem& item) { return item.UseCount < 1; });
}

void TStringBitmapList::Clear() {
  // Items still in use go as well, so pointers handed out earlier end here.
  DropWhere([](const TBitmapItem&) { return true; });
}
