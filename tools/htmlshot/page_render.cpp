#include "tools/htmlshot/page_render.h"

#include <algorithm>

#include "html/building/html_parser.h"
#include "html/layout/layout_dump.h"
#include "html/layout/page_background.h"
#include "html/reading/url_helpers.h"
#include "html/viewers/include_files.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "platform/canvas.h"
#include "platform/disc_files.h"
#include "platform/streams.h"

namespace {
constexpr int kMaxPaintHeight = 16384;  // the bitmap limit; taller pages are cut
}  // namespace

TPageRender::TPageRender(const TRenderOptions& options)
    : FOptions(options), FDocument(std::make_unique<TSectionList>()) {
  FDocument->SetFonts(ViewerPageDefaults(static_cast<uint8_t>(options.CharSet)));
}

TPageRender::~TPageRender() = default;
TPageRender::TPageRender(TPageRender&&) noexcept = default;

namespace {

// A page's style sheets, and its include directives answered from files (bounded, inside the
// disc): htmlshot shows a page with what a server would include.
class TRenderEvents : public TPageFolderEvents {
 public:
  TRenderEvents(const std::string& page, const std::string& folder, const std::string& root)
      : TPageFolderEvents(folder, root), FIncludes(page, folder, root) {}
  bool HandlesIncludes() const override { return true; }
  void OnInclude(const std::string& command, const std::vector<std::string>& params,
                 std::optional<size_t> unreadIncluded, std::string& replacement) override {
    replacement = FIncludes.Include(command, params, unreadIncluded);
  }

 private:
  TIncludeFiles FIncludes;
};

}  // namespace

void TPageRender::Load(const std::string& text, const std::string& folder, const std::string& name) {
  FDocument->Clear();
  if (IsTextFileName(name)) {
    ParseTextString(text, *FDocument);
    return;
  }
  FFolder = folder;
  FFolderListings.Clear();
  FRoot = FOptions.Root.empty() ? folder : FOptions.Root;
  FDocument->OnFetchFailed = [this, name](const TFetchFailure& failure) {
    if (!FOptions.OnFetchFailed) return;
    TFetchFailure named = failure;
    named.Page = name;
    FOptions.OnFetchFailed(named);
  };
  FDocument->Pictures.Requests.HTMLExpandFilename = [this](const std::string& src) {
    return ExpandPictureName(AddressUnderBase(src, FBase), FFolder, FRoot, FRoot, FFolderListings);
  };
  TRenderEvents events(folder.empty() ? std::string() : folder + "/" + name.substr(name.find_last_of('/') + 1),
                       folder, FRoot);
  const TPageHead head = ParseHTMLString(text, *FDocument, &events);
  FTitle = head.Title;
  FBase = head.Base;
}

int TPageRender::Layout() {
  int curs = 0;
  FHeight = FDocument->DoLogic(0, std::max(1, FOptions.Width), FOptions.Height, FScrollWidth, curs);
  return FHeight;
}

namespace {

// The height of the strips a page is drawn in.
constexpr int kPaintStrip = 1024;

}  // namespace

TBitmap TPageRender::Paint() {
  const int width = std::clamp(FOptions.Width, 1, ImageLimits::MaxSide);
  const int height = std::clamp(FOptions.Height > 0 ? FOptions.Height : FHeight, 1, kMaxPaintHeight);
  TBitmap bitmap(width, height, ColorToPixel(ColorToRGB(FDocument->BackgroundColor)));
  {
    TCanvas canvas(bitmap);
    FDocument->YOffset = 0;
    DrawPageBackground(canvas, *FDocument, Rect(0, 0, width, height));
  }
  // The page is drawn in strips, each scrolled to its place as a view of the page is: the
  // toolkit's painter slows down sharply on surfaces thousands of pixels tall, and a page of
  // thousands of small things took half a minute drawn on one.
  TBitmap strip;
  for (int top = 0; top < height; top += kPaintStrip) {
    const int rows = std::min(kPaintStrip, height - top);
    strip.SetSizeForOverwrite(width, rows);
    std::copy_n(bitmap.ScanLine(top), static_cast<size_t>(width) * rows, strip.Bits());
    {
      TCanvas canvas(strip);
      FDocument->YOffset = top;
      FDocument->Draw(canvas, Rect(0, 0, width, rows), TPageViewer::MaxDocWidth, 0);
    }
    std::copy_n(strip.Bits(), static_cast<size_t>(width) * rows, bitmap.ScanLine(top));
  }
  FDocument->YOffset = 0;
  return bitmap;
}

std::string TPageRender::Dump() { return DumpLayout(*FDocument); }

TPageRender RenderFile(const std::string& nativePath, const TRenderOptions& options) {
  std::string text;
  {
    const std::vector<uint8_t> bytes = ReadFileBytes(nativePath, nativePath, kMaxPageFileBytes);
    text.assign(bytes.begin(), bytes.end());  // the file's bytes go once they are text
  }
  TPageRender render(options);
  // UTF-8 has no character-set number: a byte-order mark says it the way a page itself can.
  const bool marked = text.rfind("\xEF\xBB\xBF", 0) == 0 || text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0;
  if (options.Utf8 && !marked && !IsTextFileName(nativePath)) text.insert(0, "\xEF\xBB\xBF");
  render.Load(text, FolderOf(nativePath), nativePath);
  render.Layout();
  return render;
}
