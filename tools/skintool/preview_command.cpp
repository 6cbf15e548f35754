// skintool preview DIR -o OUT.png
#include <cstdlib>

#include "platform/application.h"
#include "platform/png_writer.h"
#include "tools/skintool/skin_preview.h"
#include "tools/skintool/skintool.h"

// Arguments are checked before anything is started. Rendering and saving share one try block, so a
// failure in either is reported with the folder's name and ends in kExitFailure.
int RunPreviewCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool preview DIR -o OUT.png\n"
      "Renders the start menu of disc folder DIR as the launcher shows it, without a display;\n"
      "pixels outside the window's outline are transparent.\n";
  if (const auto done = AnswerUsage(args, usage, args.Positional.size() == 1 && !args.Option("-o").empty(), out, err)) return *done;
  // No display is needed or used, whatever the session offers.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt needs argc and argv to stay valid as long as its application object lives; static storage
  // outlives it.
  static int argc = 1;
  static char name[] = "skintool";
  static char* argv[] = {name, nullptr};
  try {
    // Created after setenv, because Qt picks its platform plugin while the application object is
    // constructed.
    TApplication application(argc, argv);
    SavePngFile(RenderStartMenu(args.Positional[0], [&] { application.ProcessMessages(); }), args.Option("-o"));
  } catch (const std::exception& e) {
    err << "skintool preview: " << args.Positional[0] << ": " << e.what() << "\n";
    return kExitFailure;
  }
  return 0;
}
