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

TImageHit GetImageURL(TSectionList& document, int x, int y, TUrlTarget& url, std::string& title) {
  for (TSectionBase* base : document.PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section || section->Images.Count() == 0) continue;
    for (const auto& item : section->Images.Items) {
      auto* image = dynamic_cast<TImageObj*>(item.get());
      if (!image || !image->Painted) continue;
      // The picture without its link border.
      const int inset = image->HasLinkBorder ? 1 : 0;
      const int left = image->PaintX + inset, top = image->PaintY + inset;
      if (!Bounds(left, top, image->ObjWidth, image->ObjHeight).Contains(TPoint{x, y})) continue;
      title = image->Title;
      if (image->UseMap) {
        const TMapItem* map = document.Pictures.FindMap(image->MapName);
        return map && map->GetURL(x - left, y - top, url, title) ? TImageHit::Link : TImageHit::NoLink;
      }
      int runIndex = 0;
      const TFontObj* run = section->Fonts.GetFontObjAt(image->CharPos, runIndex);
      if (!run || !run->IsLink()) return TImageHit::NoLink;
      url = run->Url;
      if (image->IsMap) url.Url += "?" + std::to_string(x - left) + "," + std::to_string(y - top);
      return TImageHit::Link;
    }
  }
  return TImageHit::None;
}
