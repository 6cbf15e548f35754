#pragma once
// The pictures of one document: fetching them for its IMG elements and backgrounds through the
// image cache (which outlives the document), the requests its viewer answers, the pictures that
// wait for late delivery (MissingImages), the animated GIFs and the client-side image maps.
//
// A name is fetched at most once per page: a picture that failed is remembered and every later
// element naming it shows the broken-picture placeholder at once.
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "html/layout/image_map.h"
#include "images/image_cache.h"

class TImageObj;
class TSectionList;
class TStream;

// The viewer's answers to a document's picture requests; unset members are not asked.
struct TPictureRequests {
  // The viewer's own expansion of an address into a file name to read (relative to the page).
  std::function<std::string(const std::string& src)> HTMLExpandFilename;
  // The owner may hand over a bitmap (the cache then owns it) and name a transparent colour
  // (color is preset to -1).
  std::function<void(const std::string& src, std::unique_ptr<TBitmap>& bitmap, TColor& color)> OnBitmapRequest;
  // The owner may hand over the picture's bytes (the stream stays the owner's), WaitStream() to
  // deliver them later through InsertImage, or nothing to have the file read.
  std::function<void(const std::string& src, TStream*& stream)> OnImageRequest;
  std::function<void(const std::string& src, std::string& result)> OnExpandName;
};

// The empty stream an image request returns to say that the picture will be delivered later.
TStream& WaitStream();

// A picture as a document's user sees it: not owned (from the cache).
struct TFetchedPicture {
  TBitmap* Bitmap = nullptr;
  TGIFImage* Gif = nullptr;
  const TPictureMask* Mask = nullptr;
  bool FromCache = false;
  bool Delay = false;  // to be delivered later
  bool Empty() const { return !Bitmap && !Gif; }
};

class TDocumentPictures {
 public:
  TDocumentPictures();
  ~TDocumentPictures();
  TDocumentPictures(const TDocumentPictures&) = delete;
  TDocumentPictures& operator=(const TDocumentPictures&) = delete;

  TPictureRequests Requests;
  // The cache shared with the viewer's other documents; without one the document keeps its own.
  void SetImageCache(TStringBitmapList* cache) { FCache = cache ? cache : FOwnCache.get(); }
  TStringBitmapList& ImageCache() { return *FCache; }

  // The name an address is fetched and cached under: through the viewer's HTMLExpandFilename
  // when it answers no requests, else through OnExpandName when set, else as written.
  std::string ExpandName(const std::string& src) const;
  // Fetches the picture of an expanded name (the cache first, then the owner's requests, then
  // the file, read by its content); transparent is in/out (the caller may ask for LLCorner). A
  // picture that failed before on this page is not tried again.
  TFetchedPicture GetTheBitmap(const std::string& name, Transparency& transparent);

  // Objects waiting for a late picture, under the key of its name; a null object stands for the
  // document's own background.
  std::multimap<std::string, TImageObj*> MissingImages;
  bool IsMissing(const std::string& name) const { return MissingImages.count(TStringBitmapList::KeyOf(name)) > 0; }
  // Delivers a late picture to the objects waiting for it; reformat tells whether the document
  // must be laid out again.
  void InsertImage(TSectionList& document, const std::string& src, TStream& stream, bool& reformat);

  // The body's background picture, looked up once (nothing while images are hidden); its
  // transparent pixels are at alpha 0.
  const TBitmap* GetBackgroundBitmap(TSectionList& document);
  const TBitmap* BackgroundBitmap() const { return FBackgroundBitmap; }
  // A block's background or a list item's marker picture of the document by its address (a
  // GIF's first frame); nullptr when it cannot be had. Each address is fetched once per page.
  const TBitmap* BlockPicture(TSectionList& document, const std::string& src);
  // Tells the document's OnFetchFailed that the picture src (as the page writes it) could not be
  // had; sourcePos is where its tag starts, -1 when not known.
  static void ReportFailure(TSectionList& document, const std::string& src, int32_t sourcePos);

  // Animated GIFs of the page (each image object's own copy).
  std::vector<TGIFImage*> AnimatedGifs;
  // After each layout: every animation starts its timing again, so copies of one picture run
  // in step.
  void RestartAnimations();
  // Before a paint: only what the paint draws counts as shown.
  void BeginPaint();
  // What the last paint drew was moved by dy on the surface: the animations follow it, and those
  // now wholly outside view no longer count as shown.
  void ScrolledBy(int dy, const TRect& view);
  // Whether the last paint drew an animation that still runs.
  bool AnimationShown() const;
  // One tick of the animation timer: advances the animations drawn by the last paint.
  void CheckGIFList(TAnimationTarget& target);

  std::vector<std::unique_ptr<TMapItem>> MapList;
  void AddMap(std::unique_ptr<TMapItem> map) { MapList.push_back(std::move(map)); }
  const TMapItem* FindMap(const std::string& mapName) const;

  // Gives the cache back every use the page took and forgets the page's pictures.
  void Clear();

  // The picture to tile a background with: a picture 1 pixel wide (or high) is first repeated to
  // kNarrowTileSpan pixels along that axis when the axis repeats, so that tiling an area draws a
  // hundredth of the pieces. Made once per picture and page.
  static constexpr int kNarrowTileSpan = 100;
  const TBitmap& TilePicture(const TBitmap& picture, bool repeatX, bool repeatY);

 private:
  TFetchedPicture Load(const std::string& name, const std::string& key, Transparency& transparent);
  TFetchedPicture Take(TBitmapItem& item, const std::string& key, bool fromCache, Transparency& transparent);

  std::unique_ptr<TStringBitmapList> FOwnCache;
  TStringBitmapList* FCache;
  std::map<std::string, int> FUses;  // uses this page took, by key
  std::set<std::string> FFailed;     // keys that gave no picture on this page
  std::map<std::string, const TBitmap*> FBlockPictures;
  std::map<std::tuple<const TBitmap*, bool, bool>, TBitmap> FTiles;
  bool FBackgroundImageLoaded = false;
  const TBitmap* FBackgroundBitmap = nullptr;
};
