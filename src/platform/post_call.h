#pragma once
// Work posted to the message loop: it runs after the current event has been handled, and not at
// all when the control is destroyed first.
#include <functional>

class TControl;

void PostCall(TControl& target, std::function<void()> call);
