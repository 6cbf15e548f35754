/*
 * Draws a push button with a glyph, a caption or both, and turns mouse, keyboard and accessibility
 * input into OnClick. The mouse handlers keep two flags, pressed and mouse inside; State()
 * combines them with Enabled(), and painting follows from that state. A click comes from a left
 * release inside the button, from Enter or Space with the focus, or from the accessible action.
 * The mouse and key paths repaint before they call OnClick.
 */
#include "platform/option_box.h"

#include "platform/caption_text.h"
#include "platform/codepages.h"
#include "platform/messages.h"

namespace {
constexpr int GlyphSpacing = 4;
}

TOptionBox97::TOptionBox97(TComponent* owner) : TControl(owner, TControlKind::Graphic) {
  SetBounds(0, 0, 23, 22);
  SetCursor(TCursor::HandPoint);
  SetFocusTaking(TFocusTaking::Tab);
  SetAccessibleRole(TAccessibleRole::Button);
  Font.Color = clBtnText;
}

// Disabled wins over a press. Dragging a held button off the control gives Up while FPressed stays
// set, so dragging back gives Down again.
TOptionBox97::TButtonState TOptionBox97::State() const {
  if (!Enabled()) return TButtonState::Disabled;
  return FPressed && FMouseInside ? TButtonState::Down : TButtonState::Up;
}

// Light comes from the top left: a raised border has its bright lines there, and a sunken one
// swaps the two colours. Right and Bottom lie just outside the rectangle, hence the - 1.
void TOptionBox97::PaintBorder(TCanvas& canvas, bool sunken) {
  const TRect r = ClientRect();
  canvas.Pen.Color = sunken ? clBtnShadow : clBtnHighlight;
  canvas.Line(r.Left, r.Bottom - 1, r.Left, r.Top);
  canvas.Line(r.Left, r.Top, r.Right, r.Top);
  canvas.Pen.Color = sunken ? clBtnHighlight : clBtnShadow;
  canvas.Line(r.Right - 1, r.Top, r.Right - 1, r.Bottom);
  canvas.Line(r.Left, r.Bottom - 1, r.Right, r.Bottom - 1);
}

void TOptionBox97::PaintGlyph(TCanvas& canvas, int x, int y) {
  // Zero or a negative count is treated as one image, which also keeps the division below valid. A
  // strip 64 wide with 4 images gives 16 each.
  const int count = NumGlyphs > 0 ? NumGlyphs : 1;
  const int w = Glyph.Width() / count;
  int index = 0;
  const TButtonState state = State();
  // An image the strip lacks falls back to the first: with 2 images, a pressed button shows the
  // normal one.
  if (state == TButtonState::Disabled && count > 1) index = 1;
  if (state == TButtonState::Down && count > 2) index = 2;
  // Taken once from the whole strip, so all its images share one transparent colour.
  const TColor transparent = Glyph.PixelColor(0, Glyph.Height() - 1);
  if (state == TButtonState::Disabled && count < 2) {
    // No disabled image: an embossed grey silhouette of the normal one.
    TBitmap silhouette(w, Glyph.Height(), ColorToPixel(clWhite));
    // The count is 1 here, so w spans the whole glyph. Pixels left white are dropped by the draw
    // below.
    for (int gy = 0; gy < Glyph.Height(); ++gy)
      for (int gx = 0; gx < w; ++gx)
        if (Glyph.PixelColor(gx, gy) != transparent) silhouette.SetPixel(gx, gy, ColorToPixel(ColorToRGB(clBtnShadow)));
    canvas.DrawTransparent(x, y, silhouette, Rect(0, 0, w, silhouette.Height()), clWhite);
    return;
  }
  canvas.DrawTransparent(x, y, Glyph, Bounds(index * w, 0, w, Glyph.Height()), transparent);
}

void TOptionBox97::Paint(TCanvas& canvas) {
  const TButtonState state = State();
  const bool down = state == TButtonState::Down;
  if (Opaque) {
    canvas.Brush.Color = clBtnFace;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(ClientRect());
  }
  // A flat button needs the mouse over it or a press; a disabled one gets no border, flat or not.
  const bool showBorder = !NoBorder && (!Flat || FMouseInside || down) && state != TButtonState::Disabled;
  if (showBorder) PaintBorder(canvas, down);

  const bool withGlyph = DisplayMode != dmTextOnly && !Glyph.Empty();
  const bool withText = DisplayMode != dmGlyphOnly && !Caption.empty();
  const std::vector<TCaptionLine> text = CaptionLines(Caption);
  canvas.Font = Font;
  if (state == TButtonState::Disabled) canvas.Font.Color = clGrayText;
  // Without a border, hovering underlines the caption so that the button still answers the mouse.
  if (NoBorder && FMouseInside && state != TButtonState::Disabled) canvas.Font.Add(TFontStyle::Underline);
  const TSize textSize = withText ? CaptionExtent(canvas, text) : TSize{};
  // Must match the image width PaintGlyph works out, or the caption would be placed wrongly beside
  // the glyph.
  const int glyphW = withGlyph ? Glyph.Width() / (NumGlyphs > 0 ? NumGlyphs : 1) : 0;
  const int glyphH = withGlyph ? Glyph.Height() : 0;
  const int total = glyphW + textSize.cx + (withGlyph && withText ? GlyphSpacing : 0);
  const int shift = down ? 1 : 0;
  // Glyph and caption are centred as one block. At width 100, a 16 wide glyph and a 40 wide
  // caption make 60 with the gap: the glyph starts at 20, the caption at 40, and each one pixel
  // further when pressed.
  int x = (Width() - total) / 2 + shift;
  if (withGlyph) {
    PaintGlyph(canvas, x, (Height() - glyphH) / 2 + shift);
    x += glyphW + (withText ? GlyphSpacing : 0);
  }
  if (withText) {
    canvas.Brush.Style = TBrushStyle::Clear;
    DrawCaption(canvas, x, (Height() - textSize.cy) / 2 + shift, text);
  }
  // Inside the border, as the toolbar buttons of the desktop show the keyboard's place.
  if (Focused() && Width() > 6 && Height() > 6) canvas.DrawFocusRect(Rect(3, 3, Width() - 3, Height() - 3));
}

bool TOptionBox97::WantsKey(int key) const { return (key == VK_RETURN || key == VK_SPACE) && Focused() && Enabled(); }

// FPressed is left alone, so a key click does not by itself show the pressed look.
bool TOptionBox97::KeyDown(int key) {
  if (!WantsKey(key)) return false;
  Repaint();
  if (OnClick) OnClick(this);
  return true;
}

// Needs no focus, unlike KeyDown.
void TOptionBox97::DoAccessibleAction() {
  if (Enabled() && OnClick) OnClick(this);
}

void TOptionBox97::FocusChanged(bool) { Invalidate(); }

// Empty lines add no extra space: the lines "Save", "" and "As" give "Save As".
std::string TOptionBox97::AccessibleName() const {
  std::u16string shown;
  for (const TCaptionLine& line : CaptionLines(Caption)) {
    if (!shown.empty() && !line.Text.empty()) shown += u' ';
    shown += line.Text;
  }
  if (!shown.empty()) return Utf16ToUtf8(shown);
  if (const std::string hint = Hint(); !hint.empty()) return hint;
  return TControl::AccessibleName();
}

void TOptionBox97::MouseDown(TMouseButton button, int x, int y) {
  if (button != TMouseButton::Left || !Enabled()) return;
  FPressed = true;
  // Lets State() report Down at once, even if no enter or move came before the press.
  FMouseInside = true;
  Repaint();
}

void TOptionBox97::MouseUp(TMouseButton button, int x, int y) {
  if (button != TMouseButton::Left || !FPressed) return;
  // Cleared wherever the release happens, so a release outside cancels the press. The repaint then
  // shows the button up before the handler runs.
  FPressed = false;
  const bool inside = ClientRect().Contains(TPoint{x, y});
  Repaint();
  if (inside && Enabled() && OnClick) OnClick(this);
}

void TOptionBox97::MouseMove(int x, int y) {
  const bool inside = ClientRect().Contains(TPoint{x, y});
  // Repaints only when the mouse crosses the edge, not on every move.
  if (inside != FMouseInside) {
    FMouseInside = inside;
    Invalidate();
  }
}

void TOptionBox97::MouseEnter() {
  FMouseInside = true;
  Invalidate();
}

void TOptionBox97::MouseLeave() {
  FMouseInside = false;
  Invalidate();
}
