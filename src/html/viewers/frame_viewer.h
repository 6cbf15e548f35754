#pragma once
// The frame viewer: the HTML pane of the start menu. This version remembers the page it was
// given and shows the name of the page's file; links reach the owner through OnHotSpotTargetClick.
#include <functional>
#include <string>

#include "platform/control.h"

// Sender, target frame name, URL as written in the page, and Handled (set true to stop the pane).
using THotSpotTargetClickEvent =
    std::function<void(TControl* sender, const std::string& target, const std::string& url, bool& handled)>;

class TFrameViewer : public TControl {
 public:
  explicit TFrameViewer(TComponent* owner);

  // Shows the page in the named file (a native path).
  void LoadFromFile(const std::string& fileName);
  const std::string& CurrentFile() const { return FCurrentFile; }

  THotSpotTargetClickEvent OnHotSpotTargetClick;
  // A click on a link in the pane: offered to the owner first; true when the pane navigated.
  bool HotSpotTargetClick(const std::string& target, const std::string& url);

  void Paint(TCanvas& canvas) override;

 private:
  std::string FCurrentFile;
};
