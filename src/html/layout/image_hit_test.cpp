/*
 * Answers which painted picture lies under a document point and what link it gives. Both public
 * functions search through FindImageAt, which compares the point with the places that painting
 * stored in the picture objects, so the document must be laid out and drawn first. GetImageURL
 * then asks the picture's map, or else the font run at the picture's character position.
 */
#include "html/layout/image_hit_test.h"

#include "html/layout/floating_objects.h"
#include "html/layout/font_runs.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"

// GCC 12 reports overlapping copies inside std::string concatenation here that cannot happen
// (-Wrestrict false positives); other compilers and files keep the warning.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace {

struct TImageHitPlace {
  TSection* Section;
  TImageObj* Image;
  int Left, Top;  // the picture without its link border
};

// The first match in position order wins. The tested box is the one Draw fills with the picture
// itself.
std::optional<TImageHitPlace> FindImageAt(TSectionList& document, int x, int y) {
  for (TSectionBase* base : document.PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section || section->Images.Count() == 0) continue;
    for (const auto& item : section->Images.Items) {
      auto* image = dynamic_cast<TImageObj*>(item.get());
      if (!image || !image->Painted) continue;
      const int left = image->PaintX + image->ContentLeft(), top = image->PaintY + image->ContentTop();
      if (Bounds(left, top, image->ObjWidth, image->ObjHeight).Contains(TPoint{x, y}))
        return TImageHitPlace{section, image, left, top};
    }
  }
  return std::nullopt;
}

}  // namespace

TImageHit GetImageURL(TSectionList& document, int x, int y, TUrlTarget& url, std::string& title, TFontObj** linkRun) {
  const std::optional<TImageHitPlace> hit = FindImageAt(document, x, y);
  if (!hit) return TImageHit::None;
  TImageObj* image = hit->Image;
  // Set before the link is known, so a picture without a link still yields its title.
  title = image->Title;
  // A map decides alone: when no area answers, the link around the picture is not tried.
  if (image->UseMap) {
    const TMapItem* map = document.Pictures.FindMap(image->MapName);
    return map && map->GetURL(x - hit->Left, y - hit->Top, url, title) ? TImageHit::Link : TImageHit::NoLink;
  }
  int runIndex = 0;
  TFontObj* run = hit->Section->Fonts.GetFontObjAt(image->CharPos, runIndex);
  if (!run || !run->IsLink()) return TImageHit::NoLink;
  url = run->Url;
  // The point is added to the caller's url and not to the run's: 12 across and 5 down append
  // "?12,5".
  if (image->IsMap) url.Url += "?" + std::to_string(x - hit->Left) + "," + std::to_string(y - hit->Top);
  if (linkRun) *linkRun = run;
  return TImageHit::Link;
}

std::optional<TImageAtPoint> ImageAt(TSectionList& document, int x, int y) {
  const std::optional<TImageHitPlace> hit = FindImageAt(document, x, y);
  if (!hit) return std::nullopt;
  return TImageAtPoint{hit->Image, x - hit->Left, y - hit->Top};
}
