#include "tools/htmlshot/pane_shot.h"

#include <cstdlib>
#include <memory>

#include "html/viewers/frame_viewer.h"
#include "launcher/form1.h"
#include "platform/application.h"
#include "platform/bitmap.h"
#include "platform/control.h"
#include "html/viewers/page_folder.h"
#include "platform/files.h"
#include "platform/png_writer.h"
#include "tools/htmlshot/missing_files.h"
#include "tools/skintool/current_directory.h"

namespace {

constexpr const char* kPaneUsage = "usage: htmlshot --pane DISC N [PAGE] [-o OUT.png]\n";

// The pane's rectangle of the whole window as painted: its bevel and scroll bars exactly as the
// menu shows them (the pane alone would be painted without what its window draws around it).
TBitmap PaneArea(const TBitmap& window, const TControl& pane) {
  TBitmap area(pane.Width(), pane.Height(), 0);
  for (int y = 0; y < pane.Height(); ++y)
    for (int x = 0; x < pane.Width(); ++x) {
      const int wx = pane.Left() + x, wy = pane.Top() + y;
      if (wx >= 0 && wy >= 0 && wx < window.Width() && wy < window.Height()) area.SetPixel(x, y, window.Pixel(wx, wy));
    }
  return area;
}

}  // namespace

int RunPaneShot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> words;
  std::string output;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pane") continue;
    if (args[i] == "-o" && i + 1 < args.size()) {
      output = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      err << kPaneUsage;
      return 2;
    } else {
      words.push_back(args[i]);
    }
  }
  char* end = nullptr;
  const long number = words.size() >= 2 ? std::strtol(words[1].c_str(), &end, 10) : -1;
  if (words.size() < 2 || words.size() > 3 || *end != 0 || number < 0 || number >= SkinLimits::MaxPanes) {
    err << kPaneUsage << "  N is a pane number from 0 to 254\n";
    return 2;
  }
  if (output.empty()) output = "pane-" + std::to_string(number) + ".png";
  output = FullPathOf(output);  // the caller's folder, not the disc's, where the menu is built
  const std::string disc = words[0];
  TMissingFiles missing(FullPathOf(disc));
  // No display is needed or used, whatever the session offers.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "htmlshot";
  static char* argv[] = {name, nullptr};
  try {
    TApplication application(argc, argv);
    TCurrentDirectory inside(disc);  // the launcher reads "init.str" and its pages from here
    const auto form = std::make_unique<TForm1>(nullptr);
    TFrameViewer* pane = form->Panes[static_cast<size_t>(number)];
    if (!pane) {
      err << "htmlshot: " << disc << ": the skin has no pane " << number << "\n";
      return 1;
    }
    // The menu loaded the start page before anyone could listen: it is loaded again, told.
    pane->OnFetchFailed = missing.Recorder();
    for (int i = 0; i < pane->GetCurViewerCount(); ++i) pane->GetCurViewer(i)->OnFetchFailed = pane->OnFetchFailed;
    if (words.size() == 3) {
      const std::string page = NativePath(words[2], form->DiscFolder(), form->DiscFolder());
      if (!IsRegularFile(page)) {
        err << "htmlshot: " << disc << ": " << words[2] << " does not exist as a file\n";
        return 1;
      }
      pane->LoadFromFile(page);
    } else {
      pane->Reload();
    }
    application.ProcessMessages();
    SavePngFile(PaneArea(form->PaintToBitmap(), *pane), output);
  } catch (const std::exception& e) {
    err << "htmlshot: " << disc << ": " << e.what() << "\n";
    return 1;
  }
  missing.Report(err);
  (void)out;
  return 0;
}
