// The page viewer's settings that reach the page shown (link colours, the preformatted font,
// options), the defaults each new page starts from, and pictures of the page made on request.
#include <algorithm>
#include <exception>

#include "html/layout/page_background.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "platform/ascii.h"
#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/errors.h"

namespace {

// The longest font name a document keeps.
constexpr size_t kMaxFontName = 32;

}  // namespace

void TPageViewer::SetDocumentDefaults() {
  TPageDefaults defaults = ViewerPageDefaults(CharSet);
  defaults.Style.FontName = DefFontName;
  defaults.Style.PreFontName = FPreFontName;
  defaults.Style.PointSize = DefFontSize;
  defaults.Style.TextColor = DefFontColor;
  defaults.Style.LinkColor = FHotSpotColor;
  defaults.Style.VisitedColor = FVisitedColor;
  defaults.Style.HoverColor = FOverLinkColor;
  defaults.Style.LinkUnderline = FOptions.count(htOptionEnum::htNoLinkUnderline) == 0;
  defaults.Background = DefBackground;
  defaults.Style.MarginWidth = MarginWidth;
  defaults.Style.MarginHeight = MarginHeight;
  FDocument->SetFonts(defaults);
  if (FOptions.count(htOptionEnum::htOverLinksActive)) FDocument->LinksActive = true;
}

void TPageViewer::SetDefPreFontName(const std::string& name) {
  if (ascii::EqualsNoCase(name, FDocument->PreFontName)) return;
  FPreFontName = name;
  FDocument->PreFontName = name.substr(0, kMaxFontName);
}

void TPageViewer::SetDefHotSpotColor(TColor color) {
  FHotSpotColor = color;
  FDocument->LinkColor = color;
}

void TPageViewer::SetDefVisitedLinkColor(TColor color) {
  FVisitedColor = color;
  FDocument->VisitedColor = color;
}

void TPageViewer::SetDefOverLinkColor(TColor color) {
  FOverLinkColor = color;
  FDocument->HoverColor = color;
}

// Over-link colouring reaches the page shown at once (a page's own hover rule keeps it on);
// link underlining waits for the next load, the bar's room for the next layout.
void TPageViewer::SethtOptions(const TPageViewerOptions& options) {
  FOptions = options;
  if (FOptions.count(htOptionEnum::htOverLinksActive)) FDocument->LinksActive = true;
}

void TPageViewer::SetPrintScale(double scale) { FPrintScale = std::clamp(scale, 0.25, 4.0); }

void TPageViewer::SetServerRoot(const std::string& root) {
  FServerRoot = std::string(ascii::Trim(root));
  if (!FServerRoot.empty() && FServerRoot.back() == '\\') FServerRoot.pop_back();
}

// Measured by laying the page out at that width, then again as it is shown.
TSize TPageViewer::FullDisplaySize(int width) {
  if (width < 1 || FBusy) return {0, 0};
  constexpr int kViewportHeight = 300;
  int widest = 0, curs = 0;
  const int height = FDocument->DoLogic(0, width, kViewportHeight, widest, curs);
  DoLogic();
  return {widest, height};
}

std::unique_ptr<TBitmap> TPageViewer::MakeBitmap(int yTop, int formatWidth, int width, int height) {
  constexpr int kMaxHeight = 4000;
  if (FBusy || FDocument->Items.empty()) return nullptr;
  if (height > kMaxHeight) throw EExcessiveSizeError("Vertical Height exceeds 4000");
  if (width < 1 || height < 1 || formatWidth < 1) return nullptr;
  std::unique_ptr<TBitmap> picture;
  const int shownOffset = FDocument->YOffset;
  try {
    int widest = 0, curs = 0;
    FDocument->DoLogic(0, formatWidth, height, widest, curs);
    picture = std::make_unique<TBitmap>(width, height);
    TCanvas canvas(*picture);
    const TRect area = Rect(0, 0, width, height);
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Brush.Color = FDocument->BackgroundColor;
    canvas.FillRect(area);
    FDocument->YOffset = yTop;
    DrawPageBackground(canvas, *FDocument, area);
    canvas.SetClipRect(area);
    FDocument->Draw(canvas, area, MaxDocWidth, 0);
  } catch (const std::exception&) {
    picture.reset();
  }
  FDocument->YOffset = shownOffset;
  DoLogic();
  Invalidate();
  return picture;
}
