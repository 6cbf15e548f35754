#pragma once
// The image cache shared by the viewers of one pane: decoded pictures kept under their names
// (upper-cased and trimmed) across page loads, each with its mask and a count of its users. A
// picture nobody used for MaxIdleLoads loads is dropped at the next load. Users never free what
// they take from the cache.
//
// Every picture in the cache is taken from the cache's picture budget while it lives there, so
// the pictures a pane keeps together stay within kPictureBudgetPixels.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "images/gif/gif_image.h"
#include "images/image_loading.h"
#include "images/picture_budget.h"
#include "images/picture_mask.h"
#include "platform/bitmap.h"

// A picture of a page: a plain bitmap or an animated GIF (exactly one of the two).
struct TPicture {
  std::unique_ptr<TBitmap> Bitmap;
  std::unique_ptr<TGIFImage> Gif;
  bool Empty() const { return !Bitmap && !Gif; }
};

// One cache entry; owns its picture and mask. A masked bitmap holds its transparent pixels at
// alpha 0, so that drawing it is one blended copy.
struct TBitmapItem {
  TPicture ItemImage;
  std::unique_ptr<TPictureMask> ItemMask;
  Transparency ItemTransp = Transparency::NotTransp;
  int UseCount = 0;
  int IdleLoads = 0;
  int64_t Cost = 0;  // pixels taken from the cache's budget for it
};

class TStringBitmapList {
 public:
  // A viewer's ImageCacheCount starts at 5; a new list keeps pictures for four idle loads.
  int MaxIdleLoads = 4;

  // The key of a picture name: upper-cased and trimmed.
  static std::string KeyOf(const std::string& name);

  // The item under key, or nullptr (no use is counted).
  TBitmapItem* Find(const std::string& key);
  // Adds the item under key and counts one use for it; an item already there is kept and
  // returned instead.
  TBitmapItem& AddObject(const std::string& key, std::unique_ptr<TBitmapItem> item);
  // Takes the picture under key for one more user (IdleLoads := 0); nullptr when absent.
  TBitmapItem* GetImage(const std::string& key);
  void IncUsage(const std::string& key);
  void DecUsage(const std::string& key);
  // Drops every unused item idle for more than n loads, then keeps pictures for n idle loads.
  void SetCacheCount(int n);
  // Run at the start of every load, after the old page gave back its uses: every item has been
  // idle one load more; unused items idle for more than MaxIdleLoads are dropped.
  void BumpAndCheck();
  // Drops every unused item.
  void PurgeCache();
  void Clear();
  int Count() const { return static_cast<int>(FItems.size()); }

  // What the cached pictures take; pictures are decoded under it and stay taken while cached.
  TPictureBudget& Budget() { return FBudget; }

 private:
  template <typename Drop>
  void DropWhere(Drop drop);
  std::map<std::string, std::unique_ptr<TBitmapItem>> FItems;
  TPictureBudget FBudget{kPictureBudgetPixels};
};
