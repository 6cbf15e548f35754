#pragma once
// Input made up by a program rather than a person (tests, tools): it reaches the control through
// the toolkit as a real event would, with the keys and buttons given held.
#include "platform/control.h"

enum class TMouseAction { Press, Release, Move, DoubleClick };

void SendMouseInput(TControl& control, TMouseAction action, TMouseButton button, TShiftState shift, int x, int y);
