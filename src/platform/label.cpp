/*
 * Shows a caption over an optional filled background. Setters store the value and request a
 * repaint; those that can change the text's size refit the bounds first.
 */
#include "platform/label.h"

#include "platform/caption_text.h"

TLabel::TLabel(TComponent* owner) : TControl(owner, TControlKind::Graphic) { SetBounds(0, 0, 65, 13); }

void TLabel::SetCaption(const std::string& caption) {
  FCaption = caption;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetColor(TColor color) {
  FColor = color;
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  FTransparent = transparent;
  Invalidate();
}

void TLabel::SetFont(const TFont& font) {
  FFont = font;
  AdjustBounds();
  Invalidate();
}

void TLabel::AdjustBounds() {
  if (!AutoSize) return;
  // Measuring needs a canvas, and none is at hand outside Paint; nothing is drawn on this pixel.
  TBitmap scratch(1, 1);
  TCanvas canvas(scratch);
  canvas.Font = FFont;
  const TSize extent = CaptionExtent(canvas, CaptionLines(FCaption));
  SetBounds(Left(), Top(), extent.cx, extent.cy);
}

void TLabel::Paint(TCanvas& canvas) {
  if (!FTransparent) {
    canvas.Brush.Color = FColor;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(ClientRect());
  }
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.Font = FFont;
  // Greys the canvas's font, not FFont, so the label's own colour returns when it is enabled
  // again.
  if (!Enabled()) canvas.Font.Color = clGrayText;
  canvas.SetClipRect(ClientRect());
  DrawCaption(canvas, 0, 0, CaptionLines(FCaption));
}
