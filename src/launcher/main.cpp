// discmenu: the start menu of a distribution disc, run in the disc's folder holding "init.str".
#include <cstdio>
#include <cstring>
#include <exception>

#include "launcher/form1.h"
#include "launcher/skin_reading.h"
#include "platform/application.h"
#include "platform/files.h"

namespace {

constexpr const char* kHelp =
    "usage: discmenu [--help | --version]\n"
    "The start menu of a distribution disc: run it in the disc's folder, which holds the skin file\n"
    "init.str. It opens the skinned window with its buttons, labels and HTML panes; buttons, Enter\n"
    "and links start the disc's programs, documents and web addresses through the desktop, Esc\n"
    "closes it. Exit code: 0 closed; 1 init.str is missing or broken (after one message).\n";

// --help and --version are answered before the toolkit starts, so they need no display.
bool AnswerQuestion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kHelp, stdout);
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("discmenu %s\n", DISCMENU_VERSION);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AnswerQuestion(argc, argv)) return 0;
  // The skin is read and its pictures decoded while the program connects to the desktop.
  std::future<TReadSkin> startSkin = ReadSkinInBackground(CurrentDirectory(), TForm1::StartSkinFile);
  TApplication application(argc, argv);
  try {
    auto* form = new TForm1(&application, std::move(startSkin));  // owned and destroyed by the application
    application.Run(*form);
  } catch (const std::exception& e) {
    // A start-up failure is shown once and reported to the caller as a failure.
    application.ShowException(e);
    return 1;
  }
  return 0;
}
