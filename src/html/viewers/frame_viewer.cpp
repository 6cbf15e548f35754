#include "html/viewers/frame_viewer.h"

#include "platform/codepages.h"

TFrameViewer::TFrameViewer(TComponent* owner) : TControl(owner, TControlKind::Windowed) {}

void TFrameViewer::LoadFromFile(const std::string& fileName) {
  FCurrentFile = fileName;
  Invalidate();
}

bool TFrameViewer::HotSpotTargetClick(const std::string& target, const std::string& url) {
  bool handled = false;
  if (OnHotSpotTargetClick) OnHotSpotTargetClick(this, target, url, handled);
  if (handled) return false;
  LoadFromFile(url);
  return true;
}

void TFrameViewer::Paint(TCanvas& canvas) {
  canvas.Brush.Color = clWindow;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.FillRect(ClientRect());
  canvas.Brush.Color = clBtnShadow;
  canvas.FrameRect(ClientRect());
  canvas.Font.Color = clWindowText;
  canvas.Brush.Style = TBrushStyle::Clear;
  canvas.SetClipRect(ClientRect());
  canvas.TextOut(4, 4, Utf8ToUtf16(FCurrentFile.substr(FCurrentFile.rfind('/') + 1)));
}
