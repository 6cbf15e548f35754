/*
 * Measures text by adding up cached advances per character, and keeps the measurers themselves in
 * a program-wide cache. For and Share both go through that cache; Extent and Fit call Advance,
 * which falls back to OtherAdvance for whatever is not yet known. Glyph lookups keep separate
 * tables that are filled only once Raw has made the face. The lazy tables change inside const
 * methods without locking, so a measurer must stay on one thread.
 */
#include "platform/text_measure.h"

#include <algorithm>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <tuple>

#include "platform/font_metrics.h"
#include "platform/qt_bridge.h"
#include "platform/text_measure_impl.h"

QFont ToLayoutQFont(const TFont& font) {
  QFont f = ToQFont(font);
  // Kerning would make a pair's width differ from the sum of its two advances, which Extent and
  // Fit depend on.
  f.setKerning(false);
  return f;
}

namespace {

quint32 FaceGlyph(const QRawFont& raw, char16_t c) {
  const QChar ch(c);
  quint32 glyph = 0;
  int count = 1;
  if (!raw.isValid() || !raw.glyphIndexesForChars(&ch, 1, &glyph, &count) || count != 1) return 0;
  return glyph;
}

}  // namespace

TTextMeasure::Impl::Impl(const QFont& f) : font(f), metrics(f) {
  if (MeasuredScaled(f)) scaled.emplace(f);
}

const QRawFont& TTextMeasure::Impl::Raw() const {
  if (!raw) {
    raw = QRawFont::fromFont(font);
    for (int c = 0; c < 256; ++c) latinGlyphs[static_cast<size_t>(c)] = FaceGlyph(*raw, static_cast<char16_t>(c));
  }
  return *raw;
}

uint32_t TTextMeasure::Impl::Glyph(char16_t c) const {
  // Needed even for c below 256: the first call to Raw fills latinGlyphs, which holds only zeros
  // until then.
  const QRawFont& face = Raw();
  if (c < 256) return latinGlyphs[c];
  auto it = otherGlyphs.find(c);
  if (it == otherGlyphs.end()) it = otherGlyphs.emplace(c, FaceGlyph(face, c)).first;
  return it->second;
}

TTextMeasure::TTextMeasure(const TFont& font) : FImpl(std::make_unique<Impl>(ToLayoutQFont(font))) {
  // -1 means not measured yet; real advances are clamped to 0 or more, so the two cannot be
  // confused.
  FLatin.fill(-1);
}

TTextMeasure::~TTextMeasure() = default;

namespace {

// The measurers of the fonts asked for most recently; the least recently asked is forgotten
// first, and lives on while a holder (a page's font run) shares it.
class TMeasurerCache {
 public:
  using Key = std::tuple<std::string, int, int, int>;
  const std::shared_ptr<const TTextMeasure>& Get(const TFont& font) {
    const Key key{font.Name, font.Height, font.Style, font.CharSet};
    // The last font asked for is asked for again nearly every time.
    if (!FOrder.empty() && FOrder.front().first == key) return FOrder.front().second;
    if (auto it = FIndex.find(key); it != FIndex.end()) {
      // Splicing moves the node without invalidating the iterator that FIndex holds for it.
      FOrder.splice(FOrder.begin(), FOrder, it->second);
      return FOrder.front().second;
    }
    EnsureFontService();
    FOrder.emplace_front(key, std::make_shared<const TTextMeasure>(font));
    FIndex.emplace(key, FOrder.begin());
    if (FOrder.size() > TTextMeasure::kCachedMeasurers) {
      // The index entry goes first, because its key is read from the list node that pop_back
      // destroys. The new measurer is at the front, so it is never the one dropped.
      FIndex.erase(FOrder.back().first);
      FOrder.pop_back();
    }
    return FOrder.front().second;
  }

 private:
  std::list<std::pair<Key, std::shared_ptr<const TTextMeasure>>> FOrder;  // most recent first
  std::map<Key, decltype(FOrder)::iterator> FIndex;
};

TMeasurerCache& Measurers() {
  static TMeasurerCache cache;
  return cache;
}

}  // namespace

const TTextMeasure& TTextMeasure::For(const TFont& font) { return *Measurers().Get(font); }

std::shared_ptr<const TTextMeasure> TTextMeasure::Share(const TFont& font) { return Measurers().Get(font); }

int TTextMeasure::OtherAdvance(char16_t c) const {
  const auto measured = [this](char16_t ch) {
    const Impl& impl = *FImpl;
    const int w = impl.scaled ? impl.scaled->Scaled(impl.scaled->Reference.horizontalAdvance(QChar(ch)))
                              : impl.metrics.horizontalAdvance(QChar(ch));
    // Keeps the value within the 16-bit tables and away from the -1 marker.
    return static_cast<int16_t>(std::clamp(w, 0, int{std::numeric_limits<int16_t>::max()}));
  };
  if (c < 256) return FLatin[c] = measured(c);
  auto it = FImpl->others.find(c);
  if (it != FImpl->others.end()) return it->second;
  // A lone surrogate half has no advance of its own; the pair is measured by its first half.
  const int16_t w = (c >= 0xDC00 && c < 0xE000) ? 0 : measured(c);
  FImpl->others.emplace(c, w);
  return w;
}

int TTextMeasure::Extent(const char16_t* text, int n) const {
  // 70000 characters of advance 32767 would overflow an int, so the sum is 64-bit and the result
  // is capped at 1000000000.
  int64_t sum = 0;
  for (int i = 0; i < n; ++i) sum += Advance(text[i]);
  return sum > 1000000000 ? 1000000000 : static_cast<int>(sum);
}

int TTextMeasure::Fit(const char16_t* text, int max, int width, int& extent) const {
  extent = 0;
  if (width <= 0 || max <= 0) return 0;
  int used = 0;
  int i = 0;
  for (; i < max; ++i) {
    const int w = Advance(text[i]);
    // With advances of 7 and a width of 20, the third character would reach 21, so the result is 2
    // with extent 14. The second half of a surrogate pair adds 0, so the width limit never
    // separates it from its first half.
    if (used + w > width) break;
    used += w;
  }
  extent = used;
  return i;
}
