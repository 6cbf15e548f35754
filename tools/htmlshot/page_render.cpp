#include "tools/htmlshot/page_render.h"

#include <algorithm>

#include "html/building/document_events.h"
#include "html/building/html_parser.h"
#include "html/layout/layout_dump.h"
#include "html/layout/picture_provider.h"
#include "images/image_loading.h"
#include "images/picture_budget.h"
#include <map>
#include "platform/canvas.h"
#include "platform/streams.h"

namespace {

constexpr int kMaxIncludeBytes = 1 << 20;
constexpr int kMaxPaintHeight = 16384;  // the bitmap limit; taller pages are cut

// Relative style sheets and include files are read from the page's folder; addresses with a
// protocol are not fetched.
class FolderEvents : public TDocumentEvents {
 public:
  explicit FolderEvents(std::string folder) : FFolder(std::move(folder)) {}

  void OnInclude(const std::string& command, const std::vector<std::string>& params, std::string& replacement) override {
    if (command != "include" || FFolder.empty()) return;
    for (const std::string& p : params) {
      const size_t eq = p.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = p.substr(0, eq);
      if (name != "FILE" && name != "file" && name != "VIRTUAL" && name != "virtual") continue;
      std::string text;
      if (Read(p.substr(eq + 1), text)) replacement = text.substr(0, kMaxIncludeBytes);
      return;
    }
  }

  bool FetchStyleSheet(const std::string& href, std::string& text, std::string& base) override {
    if (FFolder.empty() || !Read(href, text)) return false;
    base.clear();
    return true;
  }

 private:
  bool Read(std::string relative, std::string& text) {
    if (relative.find("://") != std::string::npos || relative.empty()) return false;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (!relative.empty() && relative[0] == '/') return false;
    try {
      const std::vector<uint8_t> bytes = ReadFileBytes(FFolder + "/" + relative);
      text.assign(bytes.begin(), bytes.end());
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  std::string FFolder;
};

}  // namespace

// Background pictures are read from the page's folder, once each.
class TFolderPictures : public TPictureProvider {
 public:
  explicit TFolderPictures(std::string folder) : FFolder(std::move(folder)) {}
  const TBitmap* BackgroundPicture(const std::string& url) override {
    auto it = FPictures.find(url);
    if (it != FPictures.end()) return it->second.get();
    std::unique_ptr<TBitmap> picture;
    std::string relative = url;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    if (!FFolder.empty() && relative.find("://") == std::string::npos && !relative.empty() && relative[0] != '/') {
      Transparency transparency = Transparency::NotTransp;
      std::unique_ptr<TPictureMask> mask;
      picture = GetImageAndMaskFromFile(FFolder + "/" + relative, transparency, mask, &FBudget);
    }
    return FPictures.emplace(url, std::move(picture)).first->second.get();
  }

 private:
  std::string FFolder;
  std::map<std::string, std::unique_ptr<TBitmap>> FPictures;
  TPictureBudget FBudget{kPictureBudgetPixels};  // all the page's pictures together
};

namespace {

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

TPageRender::TPageRender(const TRenderOptions& options)
    : FOptions(options), FDocument(std::make_unique<TSectionList>()) {
  TPageDefaults defaults;
  defaults.Style.FontName = "Times New Roman";
  defaults.Style.PointSize = 12;
  defaults.Style.TextColor = clBtnText;
  defaults.Style.CharSet = static_cast<uint8_t>(options.CharSet);
  defaults.Background = clBtnFace;
  FDocument->SetFonts(defaults);
}

TPageRender::~TPageRender() = default;
TPageRender::TPageRender(TPageRender&&) noexcept = default;

void TPageRender::Load(const std::string& text, const std::string& folder, const std::string& name) {
  FDocument->Clear();
  if (EndsWithNoCase(name, ".txt")) {
    ParseTextString(text, *FDocument);
    return;
  }
  FPictures = std::make_unique<TFolderPictures>(folder);
  FDocument->Pictures = FPictures.get();
  FolderEvents events(folder);
  FTitle = ParseHTMLString(text, *FDocument, &events).Title;
}

int TPageRender::Layout() {
  int curs = 0;
  FHeight = FDocument->DoLogic(0, std::max(1, FOptions.Width), FOptions.Height, FScrollWidth, curs);
  return FHeight;
}

TBitmap TPageRender::Paint() {
  const int width = std::clamp(FOptions.Width, 1, ImageLimits::MaxSide);
  const int height = std::clamp(FOptions.Height > 0 ? FOptions.Height : FHeight, 1, kMaxPaintHeight);
  TBitmap bitmap(width, height, ColorToPixel(ColorToRGB(FDocument->BackgroundColor)));
  TCanvas canvas(bitmap);
  FDocument->Draw(canvas, Rect(0, 0, width, height), 6000, 0);
  return bitmap;
}

std::string TPageRender::Dump() { return DumpLayout(*FDocument); }

TPageRender RenderFile(const std::string& nativePath, const TRenderOptions& options) {
  const std::vector<uint8_t> bytes = ReadFileBytes(nativePath);
  TPageRender render(options);
  const size_t slash = nativePath.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : nativePath.substr(0, slash);
  render.Load(std::string(bytes.begin(), bytes.end()), folder, nativePath);
  render.Layout();
  return render;
}
