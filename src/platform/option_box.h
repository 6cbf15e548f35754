#pragma once
// The skin button: a flat-capable toolbar button with a glyph strip. The glyph holds NumGlyphs
// images side by side: normal, disabled, pressed, then others; the colour of its bottom-left
// pixel is transparent. Flat buttons show their border only while the mouse is over them or
// they are pressed; NoBorder never shows one. A graphic control: its press is offered to the
// form's hit test first. Tab stops at it (a click does not take the focus); while it has the
// focus it shows a dotted focus rectangle inside its border, and Space or Enter clicks it.
#include <string>

#include "platform/bitmap.h"
#include "platform/control.h"

enum TButtonDisplayMode { dmBoth = 0, dmGlyphOnly = 1, dmTextOnly = 2 };

class TOptionBox97 : public TControl {
 public:
  explicit TOptionBox97(TComponent* owner);

  bool Opaque = true;
  std::string Caption;  // UTF-8, shown as caption_text.h says
  int NumGlyphs = 1;
  bool Flat = false;
  bool NoBorder = false;
  TButtonDisplayMode DisplayMode = dmBoth;
  TBitmap Glyph;
  TFont Font;

  enum class TButtonState { Up, Disabled, Down };
  TButtonState State() const;
  bool MouseInside() const { return FMouseInside; }

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, int x, int y) override;
  void MouseUp(TMouseButton button, int x, int y) override;
  void MouseMove(int x, int y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  bool WantsKey(int key) const override;
  bool KeyDown(int key) override;
  void FocusChanged(bool focused) override;
  // The caption as shown (lines joined by a space), else the hint, else the name given.
  std::string AccessibleName() const override;
  // Pressing it, as Enter on it does (a disabled button does nothing).
  TAccessibleAction AccessibleAction() const override { return TAccessibleAction::Press; }
  void DoAccessibleAction() override;

 private:
  void PaintBorder(TCanvas& canvas, bool sunken);
  void PaintGlyph(TCanvas& canvas, int x, int y);
  bool FMouseInside = false;
  bool FPressed = false;
};
