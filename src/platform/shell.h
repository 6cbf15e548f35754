#pragma once
// The desktop shell's "open": a native program (an executable ELF file or "#!" script) is started
// directly; anything else (documents, Windows programs, folders, web and mail addresses, and a
// program that fails to start) goes to the desktop opener found on PATH ("xdg-open"). Both run
// detached in the given working folder, with an argument vector (never a shell command line).
// The call never waits for what it started.
#include <string>

// "http://...", "mailto:..." and the like: a scheme of two or more characters before ":".
bool IsAddress(const std::string& target);

// What came of an open request. Whether the program or document then works is not reported;
// only that nothing could be started at all, not even the desktop opener.
enum class TShellOutcome { Requested, NoOpener };

// target is an address or a native path (UTF-8; a relative one is taken relative to
// workingFolder); workingFolder is a native folder. Windows are shown normally.
TShellOutcome ShellOpen(const std::string& target, const std::string& workingFolder);

// What ShellOpen would run, for tests and authoring tools: the program, its argument and the
// native working folder.
struct ShellCommand {
  std::string program;
  std::string argument;
  std::string workingDir;
};
ShellCommand PlanShellOpen(const std::string& target, const std::string& workingFolder);
