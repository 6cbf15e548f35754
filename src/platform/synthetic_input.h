#pragma once
// Input made up by a program rather than a person (tests, tools): it reaches the control through
// the toolkit as a real event would, with the keys and buttons given held.
#include "platform/control.h"

enum class TMouseAction { Press, Release, Move, DoubleClick };

void SendMouseInput(TControl& control, TMouseAction action, TMouseButton button, TShiftState shift, int x, int y);

// A key pressed and released in the window of form, at the control that has the focus (the
// window itself when none has): the window's shortcuts are tried first, as for a typed key.
// virtualKey: VK_RETURN, VK_ESCAPE, VK_SPACE, the arrows and page keys of messages.h, or
// VK_TAB.
class TForm;
void SendKeyInput(TForm& form, int virtualKey, TShiftState shift = {});
// A key pressed and released in the window that holds the application modal (a message box);
// false when none does.
bool SendKeyToModalWindow(int virtualKey);
