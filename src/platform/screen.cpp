/*
 * Asks Qt for the depth only once an application object exists.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

int ScreenBitsPerPixel() {
  if (!QGuiApplication::instance()) return 24;
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->depth() : 24;
}
