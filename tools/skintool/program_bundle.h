#pragma once
// The launcher as a disc carries it: `discmenu` with every library it needs that a basic Linux
// desktop may lack, in a folder of its own:
//   <folder>/discmenu          the program, run path $ORIGIN/lib
//   <folder>/qt.conf           sends Qt to the plugins below instead of the system's
//   <folder>/lib/              Qt and what it pulls in, each with run path $ORIGIN
//   <folder>/plugins/...       the X11 (xcb) platform plugin and its GL integrations
//   <folder>/runtime/          the C and C++ runtime it was built with (runtime_bundle.h)
// The basic set that stays with the system (zlib, the X11 client core, fonts and the GPU drivers)
// is the list kBasicLibraries in program_bundle.cpp.
// The libraries are found with `ldd` and changed with `patchelf`; a failure is an EPackError.
#include <filesystem>

#include "tools/skintool/runtime_bundle.h"

// The folder's name at the disc's root.
inline constexpr const char* kProgramFolder = "discmenu-linux";

// Returns what the carried files need of the C and C++ runtime.
TRuntimeNeeds BundleProgram(const std::filesystem::path& discmenu, const std::filesystem::path& folder);
