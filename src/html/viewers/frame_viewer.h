#pragma once
// The frame viewer: the HTML pane of the start menu. It shows its page through one page viewer
// (a frame-set page shows empty until frames are built); a click on a link is offered to the owner
// through OnHotSpotTargetClick first, and the pane follows it to a local file otherwise.
#include <functional>
#include <string>

#include "platform/control.h"

class TPageViewer;

// Sender, target frame name, URL as written in the page, and Handled (set true to stop the pane).
using THotSpotTargetClickEvent =
    std::function<void(TControl* sender, const std::string& target, const std::string& url, bool& handled)>;

class TFrameViewer : public TControl {
 public:
  explicit TFrameViewer(TComponent* owner);

  // Shows the page in the named file (a native path); raises EFOpenError when it cannot be read.
  void LoadFromFile(const std::string& fileName);
  const std::string& CurrentFile() const { return FCurrentFile; }
  TPageViewer& ActiveViewer() { return *FViewer; }

  THotSpotTargetClickEvent OnHotSpotTargetClick;
  // A click on a link in the pane: offered to the owner first; true when the pane navigated.
  bool HotSpotTargetClick(const std::string& target, const std::string& url);

  void Resized() override;

 private:
  TPageViewer* FViewer;
  std::string FCurrentFile;
};
