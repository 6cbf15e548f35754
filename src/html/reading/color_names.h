#pragma once
// The colour names pages may use: "transparent", the 147 CSS colour keywords (with the "grey"
// spellings) and 28 names of the desktop's system colours.
#include <string>

#include "platform/colors.h"

// name must be lower-case; names carry no palette flag.
bool ColorFromName(const std::string& name, TColor& color);
// The number of names known (176).
int ColorNameCount();
