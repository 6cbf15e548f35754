// discmenu: the start menu of a distribution disc, run in the disc's folder holding "init.str".
#include <exception>

#include "launcher/form1.h"
#include "launcher/skin_reading.h"
#include "platform/application.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  // The skin is read and its pictures decoded while the program connects to the desktop.
  std::future<TReadSkin> startSkin = ReadSkinInBackground(CurrentDirectory(), TForm1::StartSkinFile);
  TApplication application(argc, argv);
  try {
    // Owned and destroyed by the application; the panes' pages are read once the window shows.
    auto* form = new TForm1(&application, std::move(startSkin), TForm1::TStartPages::AfterFirstPaint);
    application.Run(*form);
  } catch (const std::exception& e) {
    // A start-up failure is shown once and reported to the caller as a failure.
    application.ShowException(e);
    return 1;
  }
  return 0;
}
