#pragma once
// The start menu of a disc folder rendered without a display: the window as the launcher builds
// it from the folder's "init.str" (picture, buttons, labels, panes), with every pixel outside the
// window's outline made transparent (alpha 0).
#include <functional>
#include <string>

#include "platform/bitmap.h"

// Needs the application object (TApplication) to exist, on any platform plugin ("offscreen" for
// no display). settle, when given, runs after the window is built and before it is painted, to
// let deferred work (posted messages of the panes) finish. Raises the launcher's errors for a
// folder it cannot start in.
TBitmap RenderStartMenu(const std::string& nativeDir, const std::function<void()>& settle = {});
