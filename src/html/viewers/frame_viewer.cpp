#include "html/viewers/frame_viewer.h"

#include "html/viewers/page_folder.h"
#include "html/viewers/page_viewer.h"
#include "platform/errors.h"

TFrameViewer::TFrameViewer(TComponent* owner) : TControl(owner, TControlKind::Windowed), FViewer(new TPageViewer(this)) {
  FViewer->SetParent(this);
  FViewer->OnHotSpotClick = [this](TPageViewer* viewer, const std::string& url, bool& handled) {
    HotSpotTargetClick(viewer->HotSpotTarget(), url);
    handled = true;
  };
}

void TFrameViewer::LoadFromFile(const std::string& fileName) {
  FViewer->LoadFromFile(fileName);
  FCurrentFile = fileName;
}

void TFrameViewer::Resized() { FViewer->SetBounds(0, 0, Width(), Height()); }

bool TFrameViewer::HotSpotTargetClick(const std::string& target, const std::string& url) {
  bool handled = false;
  if (OnHotSpotTargetClick) OnHotSpotTargetClick(this, target, url, handled);
  if (handled) return false;
  // Only local files are followed, relative to the page shown; the part from "#" is dropped.
  const std::string file = url.substr(0, url.find('#'));
  if (file.empty() || file.find("://") != std::string::npos || file.find(':') != std::string::npos) return false;
  try {
    LoadFromFile(file[0] == '/' ? file : FolderOf(FCurrentFile) + "/" + file);
  } catch (const EDiscmenuError&) {
    return false;  // the pane keeps its page
  }
  return true;
}
