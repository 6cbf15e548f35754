#pragma once
// The start menu for people who do not use a mouse: the window's Tab order (the skin's buttons
// in skin order, then each pane's links and form controls in page order, then around) and what
// screen readers read: the window (the first label's caption), each button (its caption, else
// its hint, else the file name of what it opens or loads), each label, and each pane (its
// page's title, given by the pane itself).
#include <string>

class TForm1;
struct TLaunchAction;

// After the skin's controls were made.
void ArrangeForKeyboardAndReaders(TForm1& form);

// The file name of the first thing a control's actions open or load ("Выход" for a button that
// only closes the menu), as UTF-8; empty when it has no action.
std::string ActionTargetName(const TLaunchAction* actions, int actionCount, int controlIndex);
