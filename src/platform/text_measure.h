#pragma once
// Measuring runs of UTF-16 text in one font the way layout breaks lines: every character has a
// whole-pixel advance and a run's extent is the sum of its advances (no kerning), so a line
// measured here is drawn (TCanvas::TextRun) at exactly that width. Measurers are shared per font
// in a cache of the kCachedMeasurers fonts asked for most recently; a measurer forgotten there
// lives on while someone shares it.
//
// The cache is the program's, not a document's, on purpose: a measurer's answers depend on its
// font alone (what it learns lazily it would answer the same from the start), so documents
// sharing one never see each other, and a new document or pane measures with what the fonts
// of every earlier page already learned. It is bounded by kCachedMeasurers and used from the
// thread that lays out and paints.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/font.h"

class TTextMeasure {
 public:
  static constexpr size_t kCachedMeasurers = 128;
  // The measurer of a font (one per distinct face, height, style and character set), for use at
  // once: it stays valid until kCachedMeasurers other fonts have been asked for.
  static const TTextMeasure& For(const TFont& font);
  // The same, kept for as long as the caller holds it.
  static std::shared_ptr<const TTextMeasure> Share(const TFont& font);

  // Width of n characters.
  int Extent(const char16_t* text, int n) const;
  // The largest count (at most max) whose extent does not exceed width, with that extent; 0 and
  // 0 when width is not positive or not even one character fits.
  int Fit(const char16_t* text, int max, int width, int& extent) const;
  int Advance(char16_t c) const {
    if (c < 256 && FLatin[c] >= 0) return FLatin[c];
    return OtherAdvance(c);
  }

  explicit TTextMeasure(const TFont& font);
  ~TTextMeasure();

  // The platform's own view of the measurer (text_measure_impl.h).
  struct Impl;
  const Impl& Internals() const { return *FImpl; }

 private:
  int OtherAdvance(char16_t c) const;
  std::unique_ptr<Impl> FImpl;
  // Advances of the first 256 characters (-1 until first asked for: a page may measure thousands
  // of sizes a few characters each); others are looked up in a map.
  mutable std::array<int16_t, 256> FLatin;
};
