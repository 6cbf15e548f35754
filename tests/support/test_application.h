#pragma once
// The one application object of a test program, made on first use and kept to the end (windows,
// fonts and painting need it). It is never destroyed, so its start-up threads are waited for at
// once: the program must not end while one of them still uses the fonts.
#include "platform/application.h"

inline TApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "discmenu-test";
  static char* argv[] = {name, nullptr};
  static TApplication* application = [] {
    auto* made = new TApplication(argc, argv);
    made->FinishStartUp();
    return made;
  }();
  return *application;
}
