// The page viewer's pictures: its image cache (its own, or one shared with other viewers), the
// requests it hands each page, late delivery and the switch that hides pictures.
#include <algorithm>

#include "html/layout/section_list.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "images/image_cache.h"
#include "platform/files.h"

void TPageViewer::SetImageCacheCount(int count) {
  FImageCacheCount = std::clamp(count, 0, 20);
  if (FImageCache) FImageCache->SetCacheCount(FImageCacheCount);
}

void TPageViewer::SetStringBitmapList(TStringBitmapList* cache) {
  FDocument->Clear();  // gives the old cache back its uses
  FImageCache = cache;
  FDocument->Pictures.SetImageCache(FImageCache);
}

// Before a page is read: the old page has given back its uses (Clear), so the pictures it alone
// used start to age; the new page gets the viewer's requests.
void TPageViewer::InitLoad(const std::string& folder) {
  if (!FImageCache) {
    FOwnCache = std::make_unique<TStringBitmapList>();
    FImageCache = FOwnCache.get();
    FImageCache->SetCacheCount(FImageCacheCount);
  }
  FDocument->Pictures.SetImageCache(FImageCache);
  FImageCache->BumpAndCheck();
  FFolder = folder;
  TPictureRequests& requests = FDocument->Pictures.Requests;
  requests.HTMLExpandFilename = [this](const std::string& src) { return PictureFilename(src); };
  requests.OnBitmapRequest = OnBitmapRequest;
  requests.OnImageRequest = OnImageRequest;
  requests.OnExpandName = OnExpandName;
}

std::string TPageViewer::PictureFilename(const std::string& src) const {
  return ExpandPictureName(src, FFolder, CurrentDirectory());
}

bool TPageViewer::ViewImages() const { return FDocument->ShowImages; }

void TPageViewer::SetViewImages(bool view) {
  if (view == FDocument->ShowImages) return;
  FDocument->ShowImages = view;
  FDocument->Pictures.GetBackgroundBitmap(*FDocument);
  DoLogic();
  Invalidate();
}

void TPageViewer::InsertImage(const std::string& src, TStream& stream) {
  bool reformat = false;
  FDocument->Pictures.InsertImage(*FDocument, src, stream, reformat);
  if (reformat) DoLogic();
  Invalidate();
}
