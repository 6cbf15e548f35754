#pragma once
// Renders a page given as text with htmlshot's renderer (no folder: nothing is fetched).
#include <string>

#include "tools/htmlshot/page_render.h"

// The colour of a plain page.
constexpr TColor kWhite = 0xFFFFFF;

inline TPageRender RenderPage(const std::string& html, int width = 400, int height = 0) {
  TRenderOptions options;
  options.Width = width;
  options.Height = height;
  TPageRender render(options);
  render.Load(html, "");
  render.Layout();
  return render;
}

// The dump lines that contain text (a quick way to look for one line).
inline bool DumpHas(const std::string& dump, const std::string& piece) { return dump.find(piece) != std::string::npos; }
