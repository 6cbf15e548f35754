/*
 * Finds, decodes and caches a page's pictures and counts the uses it must give back. GetTheBitmap
 * tries the cache, then the set of failed keys, then Load, which asks the viewer's callbacks or
 * reads a file; a picture found either way goes through Take, which records the use. A picture
 * still on its way is answered with Delay, and InsertImage later decodes its bytes and wakes what
 * waits in MissingImages. Background and block look-ups remember their outcome, so repeated paints
 * do not ask again. Clear returns the recorded uses and drops the pointers that depended on them.
 */
#include "html/layout/document_pictures.h"

#include <algorithm>

#include "html/layout/floating_objects.h"
#include "html/layout/section_list.h"
#include "platform/ascii.h"
#include "platform/streams.h"

namespace {

bool HasGifExtension(const std::string& name) {
  // Only the last ten characters are looked at for the extension.
  const std::string_view tail = std::string_view(name).substr(name.size() > 10 ? name.size() - 10 : 0);
  // The dot is part of the comparison and nothing may follow the extension: "photo.GIF" matches,
  // "a.gif?x=1" does not.
  const size_t dot = tail.find_last_of('.');
  return dot != std::string_view::npos && ascii::EqualsNoCase(tail.substr(dot), ".gif");
}

// A decoded GIF as a cache item: one frame becomes a plain bitmap (with the GIF's mask when it
// has transparency, else the lower-left mask when asked for); several stay an animation.
std::unique_ptr<TBitmapItem> ItemFromGif(std::unique_ptr<TGIFImage> gif, Transparency& transparent) {
  auto item = std::make_unique<TBitmapItem>();
  // An animation is kept whole and gets no mask in the item. The bitmap and mask steps below are
  // for a single frame.
  if (gif->IsAnimated()) {
    item->ItemImage.Gif = std::move(gif);
    return item;
  }
  item->ItemImage.Bitmap = std::make_unique<TBitmap>(gif->GetBitMap());
  if (gif->HasTransparency()) {
    item->ItemMask = std::make_unique<TPictureMask>(*gif->GetMask());
    // Tells the caller that the mask came from the GIF, to be recorded in ItemTransp.
    transparent = Transparency::TGif;
  } else if (transparent == Transparency::LLCorner) {
    item->ItemMask = GetImageMask(*item->ItemImage.Bitmap, false, clBlack);
  }
  return item;
}

std::unique_ptr<TBitmapItem> ItemFromBitmap(std::unique_ptr<TBitmap> bitmap, std::unique_ptr<TPictureMask> mask) {
  // No bitmap means no item, which the callers treat as a failed picture.
  if (!bitmap) return nullptr;
  auto item = std::make_unique<TBitmapItem>();
  item->ItemImage.Bitmap = std::move(bitmap);
  item->ItemMask = std::move(mask);
  return item;
}

// Decodes bytes by their content: GIF with the GIF reader, BMP, PNG and JPEG otherwise.
std::unique_ptr<TBitmapItem> DecodeStream(TStream& stream, Transparency& transparent, TPictureBudget& budget) {
  uint8_t head[5] = {};
  stream.SetPosition(0);
  // A stream shorter than the buffer gives a smaller n, and the kind is judged on those bytes
  // alone. The position is set back so that the decoder starts at the beginning.
  const size_t n = stream.Read(head, sizeof head);
  stream.SetPosition(0);
  const ImageType kind = KindOfImage(head, n);
  if (kind == ImageType::Gif || kind == ImageType::Gif89) {
    bool nonAnimated = false;
    std::unique_ptr<TGIFImage> gif = CreateAGifFromStream(nonAnimated, stream, &budget);
    // A GIF that its reader turns down falls through to the general reader below.
    if (gif) return ItemFromGif(std::move(gif), transparent);
  }
  std::unique_ptr<TPictureMask> mask;
  auto bitmap = GetImageAndMaskFromStream(stream, transparent, mask, &budget);
  return ItemFromBitmap(std::move(bitmap), std::move(mask));
}

// A picture file is read whole before decoding: larger files than any picture the limits allow
// are refused unread.
constexpr size_t kMaxPictureFileBytes = 256u << 20;

// Unlike DecodeStream this goes by the file's name: a .gif is given to the GIF reader alone, with
// no second try. A file that cannot be read, or is over the limit, yields null.
std::unique_ptr<TBitmapItem> DecodeFile(const std::string& name, Transparency& transparent, TPictureBudget& budget) {
  std::unique_ptr<TMemoryStream> stream;
  try {
    stream = std::make_unique<TMemoryStream>(ReadFileBytes(name, name, kMaxPictureFileBytes));
  } catch (const std::exception&) {
    return nullptr;
  }
  if (HasGifExtension(name)) {
    bool nonAnimated = false;
    std::unique_ptr<TGIFImage> gif = CreateAGifFromStream(nonAnimated, *stream, &budget);
    return gif ? ItemFromGif(std::move(gif), transparent) : nullptr;
  }
  std::unique_ptr<TPictureMask> mask;
  auto bitmap = GetImageAndMaskFromStream(*stream, transparent, mask, &budget);
  return ItemFromBitmap(std::move(bitmap), std::move(mask));
}

}  // namespace

// Serves as a marker by its address: an image request that hands back this very stream says the
// picture will come later. Load compares the pointer before looking at the size.
TStream& WaitStream() {
  static TMemoryStream wait;
  return wait;
}

TDocumentPictures::TDocumentPictures()
    : FOwnCache(std::make_unique<TStringBitmapList>()), FCache(FOwnCache.get()) {}

// The uses must be given back while the cache still exists, which is before the members are
// destroyed.
TDocumentPictures::~TDocumentPictures() { Clear(); }

// Turns a source into the name to look up. With a request callback the viewer may rewrite it;
// without one the result is an expanded file name, or empty, which GetTheBitmap answers with no
// picture.
std::string TDocumentPictures::ExpandName(const std::string& src) const {
  // Without a viewer to say where files are, nothing is read from disk.
  if (!Requests.OnBitmapRequest && !Requests.OnImageRequest)
    return Requests.HTMLExpandFilename ? Requests.HTMLExpandFilename(src) : std::string();
  if (!Requests.OnExpandName) return src;
  // Starts as the source, so a handler that leaves it alone keeps the name.
  std::string result = src;
  Requests.OnExpandName(src, result);
  return result;
}

// Records a use and hands out pointers into the cached item. When a corner mask is asked for and
// the item has no mask, one is made here and stays with the item for later callers.
TFetchedPicture TDocumentPictures::Take(TBitmapItem& item, const std::string& key, bool fromCache,
                                        Transparency& transparent) {
  ++FUses[key];  // the item counted the use; the page gives it back when cleared
  TFetchedPicture out;
  out.FromCache = fromCache;
  if (item.ItemImage.Gif) {
    out.Gif = item.ItemImage.Gif.get();
    return out;
  }
  TBitmap& bitmap = *item.ItemImage.Bitmap;
  // Transparency that belongs to the picture itself overrides what the caller asked for.
  if (item.ItemTransp == Transparency::TGif || item.ItemTransp == Transparency::TPng) {
    transparent = item.ItemTransp;
  } else if (transparent == Transparency::LLCorner && !item.ItemMask) {
    const int64_t before = FCache->Budget().Used();
    try {
      // The bytes are claimed before the mask is built, one per pixel: a 100 by 50 picture claims
      // 5000. An exception here skips the mask altogether.
      FCache->Budget().TakeBytes(static_cast<int64_t>(bitmap.Width()) * bitmap.Height(), "mask");
      item.ItemMask = GetImageMask(bitmap, false, clBlack);
      HideMaskedPixels(bitmap, *item.ItemMask);
      item.ItemTransp = Transparency::LLCorner;
    } catch (const std::exception&) {
      // Over budget: the picture stays opaque.
    }
    // Whatever the attempt added to the budget is charged to the item, so its cost keeps pace with
    // what it holds.
    item.Cost += FCache->Budget().Used() - before;
  }
  out.Bitmap = &bitmap;
  out.Mask = item.ItemMask.get();
  return out;
}

// The cache is asked before the failed set, so a picture that has since arrived is found. A failed
// key is not requested again until Clear empties the set.
TFetchedPicture TDocumentPictures::GetTheBitmap(const std::string& name, Transparency& transparent) {
  if (name.empty()) return {};
  const std::string key = TStringBitmapList::KeyOf(name);
  if (TBitmapItem* item = FCache->GetImage(key)) return Take(*item, key, true, transparent);
  if (FFailed.count(key)) return {};
  return Load(name, key, transparent);
}

// Tries the bitmap request, then the image request, then a file, and caches the result under the
// key. The budget's level at the start is kept so that the item's cost can be worked out at the
// end.
TFetchedPicture TDocumentPictures::Load(const std::string& name, const std::string& key, Transparency& transparent) {
  TPictureBudget& budget = FCache->Budget();
  const int64_t before = budget.Used();
  std::unique_ptr<TBitmapItem> item;
  // Without requests the name is already the file's; an image request that hands nothing back
  // has the viewer expand the name into a file.
  std::string file = !Requests.OnBitmapRequest && !Requests.OnImageRequest ? name : std::string();
  if (Requests.OnBitmapRequest) {
    std::unique_ptr<TBitmap> bitmap;
    // This value stands for no transparent colour. If the handler changes it, the mask is made
    // from that colour and counts as the picture's own transparency.
    TColor color = static_cast<TColor>(-1);
    Requests.OnBitmapRequest(name, bitmap, color);
    if (bitmap && !bitmap->Empty()) {
      std::unique_ptr<TPictureMask> mask;
      if (color != static_cast<TColor>(-1)) {
        mask = GetImageMask(*bitmap, true, color);
        transparent = Transparency::TGif;
      } else if (transparent == Transparency::LLCorner) {
        mask = GetImageMask(*bitmap, false, clBlack);
      }
      item = ItemFromBitmap(std::move(bitmap), std::move(mask));
    }
  }
  if (Requests.OnImageRequest) {
    TStream* stream = nullptr;
    Requests.OnImageRequest(name, stream);
    // A delayed picture is not marked as failed, so a later look-up can still succeed.
    if (stream == &WaitStream()) {
      TFetchedPicture later;
      later.Delay = true;
      return later;
    }
    if (!stream) {
      file = Requests.HTMLExpandFilename ? Requests.HTMLExpandFilename(name) : std::string();
    } else if (stream->Size() > 0) {
      item = DecodeStream(*stream, transparent, budget);
    }
  }
  if (!file.empty()) item = DecodeFile(file, transparent, budget);
  // Reached with no item when the stream was empty, the decoding failed or no source gave
  // anything.
  if (!item) {
    FFailed.insert(key);
    return {};
  }
  if (item->ItemImage.Bitmap && item->ItemMask) HideMaskedPixels(*item->ItemImage.Bitmap, *item->ItemMask);
  // A kind of transparency is recorded only along with a mask; otherwise the item counts as
  // opaque, whatever was asked for.
  item->ItemTransp = item->ItemMask ? transparent : Transparency::NotTransp;
  item->Cost = budget.Used() - before;
  // The new item already carries one use from being added, and Take enters it in FUses.
  return Take(FCache->AddObject(key, std::move(item)), key, false, transparent);
}

// Takes in the bytes of a picture that was delayed. If it is already cached, the waiting objects
// are simply told; if nobody waits and it is not cached, the call does nothing.
void TDocumentPictures::InsertImage(TSectionList& document, const std::string& src, TStream& stream, bool& reformat) {
  reformat = false;
  const std::string key = TStringBitmapList::KeyOf(src);
  const bool cached = FCache->Find(key) != nullptr;
  const bool waited = MissingImages.count(key) > 0;
  bool error = false;
  if (!cached && waited) {
    TPictureBudget& budget = FCache->Budget();
    const int64_t before = budget.Used();
    Transparency transparent = Transparency::NotTransp;
    std::unique_ptr<TBitmapItem> item = stream.Size() > 0 ? DecodeStream(stream, transparent, budget) : nullptr;
    if (item) {
      if (item->ItemImage.Bitmap && item->ItemMask) HideMaskedPixels(*item->ItemImage.Bitmap, *item->ItemMask);
      item->ItemTransp = item->ItemMask ? transparent : Transparency::NotTransp;
      item->Cost = budget.Used() - before;
      // The waiting objects each take the picture from the cache.
      --FCache->AddObject(key, std::move(item)).UseCount;
    } else {
      error = true;
      FFailed.insert(key);
    }
  }
  if (!cached && !waited) return;
  // Each entry is erased before its object is called and the key is looked up afresh, so no
  // iterator is held across a call that might change the map.
  for (auto it = MissingImages.find(key); it != MissingImages.end(); it = MissingImages.find(key)) {
    TImageObj* waiting = it->second;
    MissingImages.erase(it);
    // A null entry stands for the page background, put there by GetBackgroundBitmap.
    if (waiting) {
      waiting->InsertImage(document, error, reformat);
    } else if (!error) {
      FBackgroundImageLoaded = false;  // the next look-up takes it from the cache
    }
  }
}

// Makes one attempt at the page background and then keeps returning its outcome, even null, until
// InsertImage or Clear resets the flag.
const TBitmap* TDocumentPictures::GetBackgroundBitmap(TSectionList& document) {
  if (!document.ShowImages || FBackgroundImageLoaded || document.BackgroundImageName.empty() || FBackgroundBitmap)
    return FBackgroundBitmap;
  const std::string name = ExpandName(document.BackgroundImageName);
  Transparency transparent = Transparency::NotTransp;
  const TFetchedPicture picture = GetTheBitmap(name, transparent);
  // A still picture is used directly, while an animation supplies a single bitmap. A delayed one
  // leaves a null entry in MissingImages, to be woken by InsertImage.
  if (picture.Bitmap) FBackgroundBitmap = picture.Bitmap;
  else if (picture.Gif) FBackgroundBitmap = &picture.Gif->GetBitMap();
  else if (picture.Delay) MissingImages.emplace(TStringBitmapList::KeyOf(name), nullptr);
  else ReportFailure(document, document.BackgroundImageName, -1);
  FBackgroundImageLoaded = true;
  return FBackgroundBitmap;
}

// Remembers the answer under the unexpanded source, null included, so a missing picture is
// requested and reported once rather than on every paint.
const TBitmap* TDocumentPictures::BlockPicture(TSectionList& document, const std::string& src) {
  auto it = FBlockPictures.find(src);
  if (it != FBlockPictures.end()) return it->second;
  Transparency transparent = Transparency::NotTransp;
  const TFetchedPicture picture = GetTheBitmap(ExpandName(src), transparent);
  const TBitmap* bitmap = picture.Bitmap ? picture.Bitmap : picture.Gif ? &picture.Gif->GetBitMap() : nullptr;
  if (!bitmap && !picture.Delay) ReportFailure(document, src, -1);
  FBlockPictures.emplace(src, bitmap);
  return bitmap;
}

void TDocumentPictures::ReportFailure(TSectionList& document, const std::string& src, int32_t sourcePos) {
  if (document.OnFetchFailed) document.OnFetchFailed({TFetchKind::Picture, src, sourcePos, std::string()});
}

void TDocumentPictures::RestartAnimations() {
  for (TGIFImage* gif : AnimatedGifs) {
    gif->SetAnimate(false);
    gif->SetAnimate(true);
  }
}

// Clears the marks before a paint, so that GIFs left unmarked by it are passed over by
// AnimationShown and CheckGIFList.
void TDocumentPictures::BeginPaint() {
  for (TGIFImage* gif : AnimatedGifs) gif->WasDrawn = false;
}

void TDocumentPictures::ScrolledBy(int dy, const TRect& view) {
  for (TGIFImage* gif : AnimatedGifs) {
    if (!gif->WasDrawn) continue;
    // The remembered rectangle moves with the page. A GIF that has left the view loses its mark,
    // and one that merely touches the edge counts as gone.
    gif->MoveLastRect(dy);
    const TRect& r = gif->LastRect();
    if (r.Bottom <= view.Top || r.Top >= view.Bottom) gif->WasDrawn = false;
  }
}

bool TDocumentPictures::AnimationShown() const {
  return std::any_of(AnimatedGifs.begin(), AnimatedGifs.end(),
                     [](const TGIFImage* gif) { return gif->WasDrawn && gif->Animating(); });
}

void TDocumentPictures::CheckGIFList(TAnimationTarget& target) {
  for (TGIFImage* gif : AnimatedGifs)
    if (gif->WasDrawn) gif->CheckTime(target);
}

// The name must match exactly, capitals included; the first match wins and null means there is
// none.
const TMapItem* TDocumentPictures::FindMap(const std::string& mapName) const {
  for (const auto& map : MapList)
    if (map->MapName == mapName) return map.get();
  return nullptr;
}

void TDocumentPictures::Clear() {
  // A key taken three times is given back three times, and this must happen before the counts are
  // forgotten.
  for (const auto& [key, count] : FUses)
    for (int i = 0; i < count; ++i) FCache->DecUsage(key);
  FUses.clear();
  FFailed.clear();
  FBlockPictures.clear();
  // Tiles are keyed by the address of their picture, so they must not outlive it: another bitmap
  // at the same address would be given the old tile.
  FTiles.clear();
  MissingImages.clear();
  AnimatedGifs.clear();
  MapList.clear();
  FBackgroundImageLoaded = false;
  FBackgroundBitmap = nullptr;
}

// Widens a repeating picture that is one pixel across, so that filling a box does not take one
// draw per pixel column or row. Other pictures come back as they are.
const TBitmap& TDocumentPictures::TilePicture(const TBitmap& picture, bool repeatX, bool repeatY) {
  const bool widen = repeatX && picture.Width() == 1, heighten = repeatY && picture.Height() == 1;
  if (!widen && !heighten) return picture;
  auto [it, made] = FTiles.try_emplace({&picture, widen, heighten});
  // A tile made earlier for the same picture and directions is used again.
  if (!made) return it->second;
  const int w = picture.Width(), h = picture.Height();
  const int tileW = widen ? kNarrowTileSpan : w, tileH = heighten ? kNarrowTileSpan : h;
  TBitmap& tile = it->second;
  tile.SetSize(tileW, tileH);
  tile.SetMonochrome(picture.Monochrome());
  for (int y = 0; y < tileH; ++y) {
    // The remainders repeat the source: at width 1 every x reads column 0, while a direction that
    // is not stretched is copied one to one.
    const uint32_t* from = picture.ScanLine(y % h);
    uint32_t* to = tile.ScanLine(y);
    for (int x = 0; x < tileW; ++x) to[x] = from[x % w];
  }
  return tile;
}
