// discmenu: the start menu of a distribution disc, run in the disc's folder holding "init.str".
#include <exception>

#include "launcher/form1.h"
#include "platform/application.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  try {
    auto* form = new TForm1(&application);  // owned and destroyed by the application
    application.Run(*form);
  } catch (const std::exception& e) {
    // A start-up failure is shown once and reported to the caller as a failure.
    application.ShowException(e);
    return 1;
  }
  return 0;
}
