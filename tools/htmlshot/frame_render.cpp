#include "tools/htmlshot/frame_render.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "html/viewers/frame_viewer.h"
#include "html/viewers/page_folder.h"
#include "platform/application.h"
#include "platform/ascii.h"
#include "platform/streams.h"
#include "tools/htmlshot/frame_dump.h"

namespace {

// Only a page that mentions FRAMESET can be one; others need no application object.
bool MayBeFrameSet(const std::string& nativePath) {
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(nativePath);
    const std::string text = ascii::ToLower(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return text.find("<frameset") != std::string::npos;
  } catch (const std::exception&) {
    return false;
  }
}

// Draws the frame set (or, with dump, writes each frame's layout there); the pane and its frames
// are gone when it returns.
std::optional<TBitmap> RenderFrames(const std::string& nativePath, const TRenderOptions& options, std::string* dump) {
  auto pane = std::make_unique<TFrameViewer>(nullptr);
  const std::string path = FullPathOf(nativePath);
  if (!pane->IsFrameFile(path)) return std::nullopt;
  pane->CharSet = static_cast<uint8_t>(options.CharSet);
  pane->RootFolder = options.Root.empty() ? FolderOf(path) : FullPathOf(options.Root);
  pane->OnFetchFailed = options.OnFetchFailed;
  pane->SetBounds(0, 0, std::clamp(options.Width, 1, 16384),
                  options.Height > 0 ? std::clamp(options.Height, 1, 16384) : kFrameSetDefaultHeight);
  pane->LoadFromFile(path);
  // Each frame lays its page out and fetches its pictures when first painted.
  for (int i = 0; i < pane->GetCurViewerCount(); ++i) pane->GetCurViewer(i)->PaintToBitmap();
  TApplication::ProcessMessages();
  if (!dump) return pane->PaintToBitmap();
  if (pane->GetCurViewerCount() == 0) throw EDiscmenuError(nativePath + ": the frame set holds no frame to show");
  *dump = DumpFrames(*pane);
  return TBitmap();
}

}  // namespace

std::optional<TBitmap> RenderFrameSetFile(const std::string& nativePath, const TRenderOptions& options,
                                          std::string* dump) {
  if (IsTextFileName(nativePath) || !MayBeFrameSet(nativePath)) return std::nullopt;
  if (TApplication::Exists()) return RenderFrames(nativePath, options, dump);
  // The application object lives for this render only, and ends (its start-up threads joined)
  // before the program does.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "htmlshot";
  static char* argv[] = {name, nullptr};
  TApplication application(argc, argv);
  return RenderFrames(nativePath, options, dump);
}
