#pragma once
// The desktop's wheel setting: how many lines one notch of the wheel (120 units of delta)
// scrolls. 3 when the desktop does not say; 0 or less asks for a page a notch.
int WheelScrollLines();
// Changes it for this program (tests, and desktops whose setting arrives later).
void SetWheelScrollLines(int lines);
