#pragma once
// Pages with pictures for the picture tests: rendered with htmlshot's renderer from text, their
// pictures read from tests/data/pictures (or a folder the test gives).
#include <string>
#include <vector>

#include "html/layout/floating_objects.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "tools/htmlshot/page_render.h"

inline std::string PicturesFolder() { return std::string(DISCMENU_TESTDATA_DIR) + "/pictures"; }

inline TPageRender RenderPictures(const std::string& html, const std::string& folder = PicturesFolder(),
                                  int width = 400) {
  TRenderOptions options;
  options.Width = width;
  TPageRender render(options);
  render.Load(html, folder);
  render.Layout();
  return render;
}

// The page's IMG objects in document order.
inline std::vector<TImageObj*> ImagesOf(TSectionList& document) {
  std::vector<TImageObj*> out;
  for (TSectionBase* base : document.PositionList()) {
    if (auto* section = dynamic_cast<TSection*>(base))
      for (auto& item : section->Images.Items)
        if (auto* image = dynamic_cast<TImageObj*>(item.get())) out.push_back(image);
  }
  return out;
}

inline TColor At(const TBitmap& b, int x, int y) { return b.PixelColor(x, y); }
