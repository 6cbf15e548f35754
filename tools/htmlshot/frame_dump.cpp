/*
 * Walks the pane's current viewers in order and writes a heading line for each, followed by the
 * layout of its document. Pages are named relative to the folder of the pane's current file.
 */
#include "tools/htmlshot/frame_dump.h"

#include <filesystem>

#include "html/layout/layout_dump.h"
#include "html/viewers/frame_set.h"
#include "html/viewers/frame_viewer.h"
#include "html/viewers/page_folder.h"

namespace {

// The page's path from the frame set's folder.
std::string FromFrameSet(const std::string& file, const std::string& frameSetFolder) {
  // Works on the path text alone: /d/a/../b.htm seen from /d gives b.htm.
  const std::string relative =
      std::filesystem::path(file).lexically_normal().lexically_relative(frameSetFolder).generic_string();
  return relative.empty() ? file : relative;
}

}  // namespace

std::string DumpFrames(TFrameViewer& pane) {
  const std::string folder = FolderOf(pane.CurrentFile());
  std::string out;
  for (int i = 0; i < pane.GetCurViewerCount(); ++i) {
    TPageViewer& viewer = *pane.GetCurViewer(i);
    // Null when the host is not a TfvFrame; the heading then has just the number and the page.
    const auto* frame = dynamic_cast<const TfvFrame*>(viewer.HostFrame);
    out += "frame " + std::to_string(i + 1);
    if (frame && !frame->FNameAttr.empty()) out += " \"" + frame->FNameAttr + "\"";
    if (frame && frame->ShowsErrorPage()) out += ": cannot show " + FromFrameSet(frame->FCurrentSrc, folder) + "\n";
    else out += ": " + FromFrameSet(viewer.CurrentFile(), folder) + "\n";
    out += DumpLayout(viewer.Document());
  }
  return out;
}
