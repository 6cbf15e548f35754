#pragma once
// Measuring runs of UTF-16 text in one font the way layout breaks lines: every character has a
// whole-pixel advance and a run's extent is the sum of its advances (no kerning), so a line
// measured here is drawn (TCanvas::TextRun) at exactly that width. Measurers are shared per font
// and live for the program.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/font.h"

class TTextMeasure {
 public:
  // The measurer of a font (made once per distinct face, height, style and character set).
  static const TTextMeasure& For(const TFont& font);

  // Width of n characters.
  int Extent(const char16_t* text, int n) const;
  // The largest count (at most max) whose extent does not exceed width, with that extent; 0 and
  // 0 when width is not positive or not even one character fits.
  int Fit(const char16_t* text, int max, int width, int& extent) const;
  int Advance(char16_t c) const { return c < 256 ? FLatin[c] : OtherAdvance(c); }

  explicit TTextMeasure(const TFont& font);
  ~TTextMeasure();

  // The platform's own view of the measurer (text_measure_impl.h).
  struct Impl;
  const Impl& Internals() const { return *FImpl; }

 private:
  int OtherAdvance(char16_t c) const;
  std::unique_ptr<Impl> FImpl;
  // Advances of the first 256 characters, filled at construction; others are looked up lazily.
  std::array<int16_t, 256> FLatin{};
};
