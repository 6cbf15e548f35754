#pragma once
// What `check` finds in a disc folder: every problem in its "init.str" that the author must fix
// (errors) or should look at (warnings), judged as the launcher reads and runs the skin.
#include <string>
#include <vector>

enum class TSeverity { Warning, Error };

struct TFinding {
  TSeverity Severity;
  std::string Where;  // "init.str", "control 3 (button \"Setup\")", "action 2", ...
  std::string Text;
  std::string File = "init.str";  // the disc's file it is about, relative to the disc folder
};

// Checks disc folder `nativeDir` (the folder the launcher would run in). Paths of the skin are
// resolved there as the launcher resolves them.
// The pages the skin shows are followed too (page_check.h).
std::vector<TFinding> CheckSkinFolder(const std::string& nativeDir);
