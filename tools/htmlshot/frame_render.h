#pragma once
// Rendering a frame-set page as a pane shows it: its frames at their sizes, each with its page,
// and the borders between them. A frame set has no height of its own: it fills the picture.
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "tools/htmlshot/page_render.h"

// The picture of the page when it is a frame set; nothing for any other page. A program without
// an application object gets one (off screen) for the render. With dump, each frame's
// layout is written there under a line naming the frame (DumpFrames) and the picture returned is
// empty. Raises EDiscmenuError with the reason when the frame set cannot be shown.
std::optional<TBitmap> RenderFrameSetFile(const std::string& nativePath, const TRenderOptions& options,
                                          std::string* dump = nullptr);

// The height a frame set is drawn at when none is asked for.
constexpr int kFrameSetDefaultHeight = 600;
