#pragma once
// TTextExtRgn: the outline of a text drawn at (0, 0) in a font, as a region.
#include <string>

#include "platform/font.h"
#include "regions/external_region.h"

class TTextExtRgn : public TExternalRegion {
 public:
  explicit TTextExtRgn(TComponent* owner);

  const std::string& Text() const { return FText; }  // UTF-8
  void SetText(const std::string& text);
  int Angle() const { return FAngle; }  // tenths of a degree, counter-clockwise
  void SetAngle(int angle);
  int Weight() const { return FWeight; }  // 0..1000; -1: from the font's bold style
  void SetWeight(int weight);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font);
  // False: the character cells' background box belongs to the region as well.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);

 protected:
  std::optional<TRegion> MakeRgn() override;

 private:
  std::string FText;
  int FAngle = 0;
  int FWeight = -1;
  TFont FFont;
  bool FTransparent = true;
};
