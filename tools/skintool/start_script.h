#pragma once
// The start file a packed disc carries (autorun.sh, autorun, .autorun): a POSIX shell script that
// starts the menu with the disc's folder as working folder, from wherever it is started. It starts
// the carried program directly when the system's C and C++ runtime is as new as the program needs,
// else through the carried loader (an explicit loader run with the carried runtime as library
// path), so nothing of the system is replaced or written. When a library of the basic set is
// missing, it names it in a dialog the user sees (zenity, kdialog or xmessage) and on standard
// error. It runs nothing from the environment's PATH and evaluates no text of the disc.
#include <string>

#include "tools/skintool/runtime_bundle.h"

// The script, with the needs written into it; throws EPackError for a need that is not a plain
// library or version name.
std::string StartScript(const TRuntimeNeeds& needs);
