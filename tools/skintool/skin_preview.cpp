#include "tools/skintool/skin_preview.h"

#include <filesystem>
#include <memory>

#include "launcher/form1.h"
#include "tools/skintool/current_directory.h"

TBitmap RenderStartMenu(const std::string& nativeDir, const std::function<void()>& settle) {
  TCurrentDirectory inside(nativeDir);  // the launcher reads "init.str" and its pages from here
  const auto form = std::make_unique<TForm1>(nullptr);
  if (settle) settle();
  return form->PaintToBitmap();  // pixels outside the window's outline come out transparent
}
