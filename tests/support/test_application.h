#pragma once
// The one application object of a test program, made on first use and kept to the end (windows,
// fonts and painting need it).
#include "platform/application.h"

inline TApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "discmenu-test";
  static char* argv[] = {name, nullptr};
  static TApplication* application = new TApplication(argc, argv);
  return *application;
}
