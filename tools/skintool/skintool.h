#pragma once
// skintool: makes, inspects, checks and previews skin files. RunSkintool takes the arguments after
// the program name and returns the exit code: 0 success; 1 failure (check: warnings only);
// 2 errors found by check; 64 a command line that cannot be understood.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

constexpr int kExitFailure = 1;
constexpr int kExitErrorsFound = 2;
constexpr int kExitUsage = 64;

// A subcommand's arguments: positional words, "-o VALUE"-style options, and flags.
struct TCommandArgs {
  std::vector<std::string> Positional;
  std::vector<std::pair<std::string, std::string>> Options;  // name (with dashes), value
  bool Help = false;

  // The value of an option, or "" when absent.
  std::string Option(const std::string& name) const;
  bool Has(const std::string& name) const;
};

#define SKINTOOL_COMMAND(name, function, summary) \
  int function(const TCommandArgs& args, std::ostream& out, std::ostream& err);
#include "tools/skintool/commands.def"
#undef SKINTOOL_COMMAND

// Answers --help with the usage text (exit 0) and a malformed command line with the usage text on
// err (kExitUsage); nothing when the command should go on.
std::optional<int> AnswerUsage(const TCommandArgs& args, const char* usage, bool wellFormed, std::ostream& out,
                               std::ostream& err);

int RunSkintool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
