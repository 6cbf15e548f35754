// The page viewer's pictures: its image cache (its own, or one shared with other viewers), the
// requests it hands each page, late delivery and the switch that hides pictures.
#include <algorithm>

#include "html/layout/section_list.h"
#include "html/reading/url_helpers.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "images/image_cache.h"
#include "platform/files.h"
#include "platform/streams.h"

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
void TPageViewer::InitPictures(const std::string& folder) {
  if (!FImageCache) {
    FOwnCache = std::make_unique<TStringBitmapList>();
    FImageCache = FOwnCache.get();
    FImageCache->SetCacheCount(FImageCacheCount);
  }
  FDocument->Pictures.SetImageCache(FImageCache);
  FImageCache->BumpAndCheck();
  FFolder = folder;
  FFolderListings.Clear();
  InitPictureRequests();
}

// While a picture stream is being shown (LoadStream), every picture of the page is that stream.
void TPageViewer::InitPictureRequests() {
  TPictureRequests& requests = FDocument->Pictures.Requests;
  requests.HTMLExpandFilename = [this](const std::string& src) { return PictureFilename(src); };
  requests.OnExpandName = OnExpandName;
  if (FStreamForImage) {
    requests.OnBitmapRequest = nullptr;
    requests.OnImageRequest = [this](const std::string&, TStream*& stream) {
      FStreamForImage->SetPosition(0);
      stream = FStreamForImage;
    };
    return;
  }
  requests.OnBitmapRequest = OnBitmapRequest;
  requests.OnImageRequest = OnImageRequest;
}

// The picture of a picture page is the file loaded; other names are found from the page's folder.
std::string TPageViewer::PictureFilename(const std::string& src) const {
  if (FLoadedType == ThtmlFileType::ImgType || FLoadedType == ThtmlFileType::OtherType) return FCurrentFile;
  return ExpandPictureName(AddressUnderBase(src, FBase), FFolder, CurrentDirectory(), DiscRoot(), FFolderListings);
}

bool TPageViewer::ViewImages() const { return FDocument->ShowImages; }

// Pictures shown or hidden change sizes: the text at the top of the view stays there.
void TPageViewer::SetViewImages(bool view) {
  if (view == FDocument->ShowImages || FBusy) return;
  TProcessingScope processing(*this);
  FDocument->ShowImages = view;
  FDocument->Pictures.GetBackgroundBitmap(*FDocument);
  const int position = GetPosition();
  DoLogic();
  SetPackedPosition(position);
  Invalidate();
}

void TPageViewer::InsertImage(const std::string& src, TStream& stream) {
  bool reformat = false;
  FDocument->Pictures.InsertImage(*FDocument, src, stream, reformat);
  if (reformat && FLayingOut) {
    FLayoutAgain = true;  // the running layout takes the new size in
  } else if (reformat) {
    const int position = GetPosition();
    DoLogic();
    SetPackedPosition(position);
  }
  Invalidate();
}
