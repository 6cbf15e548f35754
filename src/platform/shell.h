#pragma once
// The desktop shell's "open": a native program (an executable ELF file or "#!" script) is started
// directly; anything else (documents, Windows programs, folders, web and mail addresses, and a
// program that fails to start) goes to the desktop opener found on PATH ("xdg-open"). Both run detached in the given working folder, with an argument vector
// (never a shell command line). The call never waits and reports nothing.
#include <string>

// target and workingDir are Windows-form paths (or an address for target) in codePage bytes.
// A relative target is taken relative to workingDir. Windows are shown normally.
void ShellOpen(const std::string& target, const std::string& workingDir, int codePage = 1251);

// What ShellOpen would run, for tests and authoring tools: the program, its arguments and the
// native working folder.
struct ShellCommand {
  std::string program;
  std::string argument;
  std::string workingDir;
};
ShellCommand PlanShellOpen(const std::string& target, const std::string& workingDir, int codePage = 1251);
