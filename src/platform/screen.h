#pragma once
// The screen's colour depth: bits per pixel of the primary screen (24 when there is none, as on
// a machine without a display).
int ScreenBitsPerPixel();
