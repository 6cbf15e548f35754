#include "regions/pict_ext_rgn.h"

#include <algorithm>
#include <bit>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pixels are compared 64 at a time into a bit mask (a loop the compiler turns into vector
// compares), and runs are read off the mask's bit boundaries.
uint64_t KeyBits(const uint32_t* pixels, int count, uint32_t key) {
  uint64_t bits = 0;
  int i = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
  const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
  for (; i + 4 <= count; i += 4) {
    const __m128i p = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)), rgb);
    const int four = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(p, keys)));
    bits |= static_cast<uint64_t>(four) << i;
  }
#endif
  for (; i < count; ++i) bits |= static_cast<uint64_t>(((pixels[i] ^ key) & 0x00FFFFFFu) == 0) << i;
  return bits;
}

}  // namespace

TRegion BitmapToRgn(const TBitmap& picture, TColor transColor, bool inverted) {
  const uint32_t key = ColorToPixel(ColorToRGB(transColor)) & 0x00FFFFFFu;
  const int width = picture.Width();
  // Runs come out in row order, each row's from left to right: the region is built from all of
  // them in one pass, linear in their number. (Uniting batches of runs into a growing region
  // cost time proportional to the region for every batch: 103 s for a 2048 x 2048 checkerboard.)
  std::vector<TRect> runs;
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* row = picture.ScanLine(y);
    bool inRun = false;
    int start = 0;
    for (int base = 0; base < width; base += 64) {
      const int count = std::min(64, width - base);
      const uint64_t valid = count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
      // A pixel is wanted when (it matches the key) == inverted; the fourth byte is ignored.
      const uint64_t keyBits = KeyBits(row + base, count, key);
      const uint64_t wanted = (inverted ? keyBits : ~keyBits) & valid;
      int pos = 0;
      while (pos < count) {
        if (!inRun) {
          const uint64_t rest = wanted >> pos;
          if (rest == 0) break;
          pos += std::countr_zero(rest);
          start = base + pos;
          inRun = true;
        } else {
          const uint64_t rest = (~wanted & valid) >> pos;
          if (rest == 0) break;
          pos += std::countr_zero(rest);
          runs.push_back(TRect{start, y, base + pos, y + 1});
          inRun = false;
        }
      }
    }
    if (inRun) {
      runs.push_back(TRect{start, y, width, y + 1});
    }
  }
  return TRegion::FromRects(runs.data(), runs.size());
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
