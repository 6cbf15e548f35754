#include "tools/skintool/skin_preview.h"

#include <filesystem>
#include <memory>

#include "launcher/form1.h"
#include "tools/skintool/current_directory.h"

TBitmap RenderStartMenu(const std::string& nativeDir, const std::function<void()>& settle) {
  TCurrentDirectory inside(nativeDir);  // the launcher reads "init.str" and its pages from here
  const auto form = std::make_unique<TForm1>(nullptr);
  if (settle) settle();
  const bool shaped = form->HasWindowRegion();
  const TRegion outline = form->WindowRegion();
  // The whole client area is rendered, then cut here: rendering a shaped window directly would
  // move the picture to the outline's corner.
  form->ClearWindowRegion();
  TBitmap image = form->PaintToBitmap();
  if (shaped) {
    for (int y = 0; y < image.Height(); ++y) {
      uint32_t* row = image.ScanLine(y);
      for (int x = 0; x < image.Width(); ++x)
        if (!outline.Contains(x, y)) row[x] = 0;
    }
  }
  return image;
}
