#pragma once
// TPictExtRgn: the region of a picture's pixels that differ from a transparent colour (or, with
// Inverted, of those that equal it).
#include "platform/bitmap.h"
#include "platform/colors.h"
#include "regions/external_region.h"

// How a "T" line aligns the region: by the box of its pixels, or by the whole picture.
enum TRegionAlignment { raResult, raSource };

class TPictExtRgn : public TExternalRegion {
 public:
  explicit TPictExtRgn(TComponent* owner);

  // The picture, owned. Loading into it in place is allowed; call PictureChanged afterwards.
  TBitmap& Glyph() { return FGlyph; }
  const TBitmap& Glyph() const { return FGlyph; }
  void SetGlyph(const TBitmap& picture);  // copies, then announces the change
  // Announces a change made to Glyph in place (discards the cached region).
  void PictureChanged() { RgnChanged(); }

  TColor TransColor() const { return FTransColor; }
  void SetTransColor(TColor color);
  bool Inverted() const { return FInverted; }
  void SetInverted(bool inverted);
  TRegionAlignment HorAlign() const { return FHorAlign; }
  void SetHorAlign(TRegionAlignment align);
  TRegionAlignment VertAlign() const { return FVertAlign; }
  void SetVertAlign(TRegionAlignment align);

  TSize RgnSize() const override;

 protected:
  std::optional<TRegion> MakeRgn() override;

 private:
  TBitmap FGlyph;
  TColor FTransColor = clOlive;
  bool FInverted = false;
  TRegionAlignment FHorAlign = raResult;
  TRegionAlignment FVertAlign = raResult;
};

// The wanted pixels of a picture as a region: those whose red, green and blue differ from the key
// colour's (system colours resolved), or with inverted those that match. Never none: a picture
// without a wanted pixel gives an empty region. Built in one pass over the picture's runs.
TRegion BitmapToRgn(const TBitmap& picture, TColor transColor, bool inverted);
