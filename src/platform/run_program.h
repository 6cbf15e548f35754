#pragma once
// Runs a program to its end and collects what it printed: for authoring tools that drive helper
// programs (patchelf, xorriso, ldd). The program gets an argument vector, never a shell command
// line, and is looked up on PATH when its name has no "/".
#include <string>
#include <vector>

struct TProgramRun {
  bool Started = false;  // false: the program could not be started at all (not found, not runnable)
  int ExitCode = -1;     // its exit code; 128 + signal number when a signal ended it
  std::string Output;    // what it wrote to standard output
  std::string Errors;    // what it wrote to standard error
};

// Runs argv[0] with the arguments argv[1..] in the current folder, with standard input empty.
TProgramRun RunProgram(const std::vector<std::string>& argv);
