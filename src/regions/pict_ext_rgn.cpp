#include "regions/pict_ext_rgn.h"

#include <vector>

namespace {

// Runs are turned into a region this many at a time, which bounds each region-building call.
constexpr size_t kRunsPerBatch = 2000;

}  // namespace

TRegion BitmapToRgn(const TBitmap& picture, TColor transColor, bool inverted) {
  const uint32_t key = ColorToPixel(ColorToRGB(transColor)) & 0x00FFFFFFu;
  const int width = picture.Width();
  TRegion result;
  bool haveResult = false;
  std::vector<TRect> runs;
  runs.reserve(kRunsPerBatch);
  auto flush = [&] {
    TRegion batch = TRegion::FromRects(runs.data(), runs.size());
    if (haveResult) result.Combine(batch, TCombineMode::Or);
    else result = std::move(batch);
    haveResult = true;
    runs.clear();
  };
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* row = picture.ScanLine(y);
    int x = 0;
    while (x < width) {
      // A pixel is wanted when (it matches the key) == inverted; the fourth byte is ignored.
      while (x < width && (((row[x] ^ key) & 0x00FFFFFFu) == 0) != inverted) ++x;
      if (x == width) break;
      const int start = x;
      while (x < width && (((row[x] ^ key) & 0x00FFFFFFu) == 0) == inverted) ++x;
      runs.push_back(TRect{start, y, x, y + 1});
      if (runs.size() == kRunsPerBatch) flush();
    }
  }
  flush();
  return result;
}

TPictExtRgn::TPictExtRgn(TComponent* owner) : TExternalRegion(owner, "TPictExtRgn") {}

void TPictExtRgn::SetGlyph(const TBitmap& picture) {
  FGlyph = picture;
  RgnChanged();
}

void TPictExtRgn::SetTransColor(TColor color) {
  if (color == FTransColor) return;
  FTransColor = color;
  RgnChanged();
}

void TPictExtRgn::SetInverted(bool inverted) {
  if (inverted == FInverted) return;
  FInverted = inverted;
  RgnChanged();
}

void TPictExtRgn::SetHorAlign(TRegionAlignment align) {
  if (align == FHorAlign) return;
  FHorAlign = align;
  if (!FGlyph.Empty()) RgnChanged();
}

void TPictExtRgn::SetVertAlign(TRegionAlignment align) {
  if (align == FVertAlign) return;
  FVertAlign = align;
  if (!FGlyph.Empty()) RgnChanged();
}

TSize TPictExtRgn::RgnSize() const {
  const bool picture = !FGlyph.Empty();
  return TSize{picture && FHorAlign == raSource ? FGlyph.Width() : -1,
               picture && FVertAlign == raSource ? FGlyph.Height() : -1};
}

std::optional<TRegion> TPictExtRgn::MakeRgn() {
  if (FGlyph.Empty()) return std::nullopt;
  return BitmapToRgn(FGlyph, FTransColor, FInverted);
}
