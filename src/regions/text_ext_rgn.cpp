#include "regions/text_ext_rgn.h"

#include "platform/codepages.h"

namespace {

// A font description holds at most this many characters of the face name; longer names are cut.
constexpr size_t kMaxFaceName = 31;

}  // namespace

TTextExtRgn::TTextExtRgn(TComponent* owner) : TExternalRegion(owner, "TTextExtRgn") {}

void TTextExtRgn::SetText(const std::string& text) {
  if (text == FText) return;
  FText = text;
  RgnChanged();
}

void TTextExtRgn::SetAngle(int angle) {
  if (angle == FAngle) return;
  FAngle = angle;
  RgnChanged();
}

void TTextExtRgn::SetWeight(int weight) {
  if (weight == FWeight) return;
  FWeight = weight;
  RgnChanged();
}

void TTextExtRgn::SetFont(const TFont& font) {
  if (font == FFont) return;
  FFont = font;
  RgnChanged();
}

void TTextExtRgn::SetTransparent(bool transparent) {
  if (transparent == FTransparent) return;
  FTransparent = transparent;
  RgnChanged();
}

std::optional<TRegion> TTextExtRgn::MakeRgn() {
  // Nothing drawn makes no path, and no region.
  if (FText.empty()) return std::nullopt;
  TFont font = FFont;
  if (font.Name.size() > kMaxFaceName) font.Name.resize(kMaxFaceName);
  const int weight = FWeight >= 0 ? FWeight : (font.Has(TFontStyle::Bold) ? 700 : 400);
  return TRegion::FromText(Utf8ToUtf16(FText), font, weight, FAngle, !FTransparent);
}
