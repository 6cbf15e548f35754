// A frame-set page in the pane: the input is the page, in a folder of its own where its frames
// may name it again (frame.htm is a copy). The tree stays within its limits, and a page the pane
// refuses raises its error.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "html/viewers/frame_set.h"
#include "html/viewers/frame_viewer.h"
#include "platform/application.h"
#include "platform/errors.h"

namespace {

// The application object windows need (run with QT_QPA_PLATFORM=offscreen, as the replay is).
// It is never destroyed: its start-up threads are waited for before the first input.
TApplication& Application() {
  static int argc = 1;
  static char name[] = "fuzz_frame_set";
  static char* argv[] = {name, nullptr};
  static TApplication* application = [] {
    auto* made = new TApplication(argc, argv);
    made->FinishStartUp();
    return made;
  }();
  return *application;
}

// A folder of its own, removed when the run ends.
struct TFolder {
  std::string path;
  TFolder() {
    char pattern[] = "/tmp/discmenu-fuzz-frames-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TFolder() { std::filesystem::remove_all(path); }
};

const std::string& Folder() {
  static const TFolder folder;
  return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Application();
  for (const char* name : {"/page.htm", "/frame.htm"})
    std::ofstream(Folder() + name, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TFrameViewer pane(nullptr);
  pane.SetBounds(0, 0, 300, 200);
  try {
    pane.LoadFromFile(Folder() + "/page.htm");
  } catch (const EDiscmenuError&) {
    FUZZ_CHECK(pane.CurrentFile().empty());  // refused: nothing shown
  }
  FUZZ_CHECK(pane.TopSet().FCellCount <= FrameTreeLimits::MaxCells);
  FUZZ_CHECK(pane.GetCurViewerCount() <= FrameTreeLimits::MaxCells);
  return 0;
}
