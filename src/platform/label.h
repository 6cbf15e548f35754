#pragma once
// A text label: a graphic control (a press on it belongs to the form's surface). With AutoSize
// (the default) a change of caption or font fits the bounds to the text; bounds set afterwards stand.
#include <string>

#include "platform/control.h"

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);  // UTF-8, shown as caption_text.h says
  TColor Color() const { return FColor; }
  void SetColor(TColor color);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool transparent);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font);
  bool AutoSize = true;

  void Paint(TCanvas& canvas) override;

 private:
  void AdjustBounds();
  std::string FCaption;
  TColor FColor = clBtnFace;
  bool FTransparent = false;
  TFont FFont;
};
