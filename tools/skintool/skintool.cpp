/*
 * Parses the skintool command line and hands it to one subcommand. RunSkintool finds the first
 * word in a table built from commands.def, sorts the remaining words into positionals, options and
 * the help flag, and returns the command's own exit code. Option names are not checked against the
 * command here. AnswerUsage, Option and Has are what a command uses to read the parsed result.
 */
#include "tools/skintool/skintool.h"

#include <cstring>

namespace {

struct CommandEntry {
  const char* Name;
  int (*Run)(const TCommandArgs&, std::ostream&, std::ostream&);
  const char* Summary;
};

// The header expands the same list into declarations, so one entry in commands.def both declares a
// command's function and enters it here.
constexpr CommandEntry kCommands[] = {
#define SKINTOOL_COMMAND(name, function, summary) {#name, function, summary},
#include "tools/skintool/commands.def"
#undef SKINTOOL_COMMAND
};

// Options that take a value; every other word starting with "-" is a flag.
bool TakesValue(const std::string& option) {
  static const char* const kValueOptions[] = {"-o", "--output", "--extract", "--size", "--picture", "--trans", "--name",
                                             "--folder", "--label", "--discmenu"};
  for (const char* name : kValueOptions)
    if (option == name) return true;
  return false;
}

void Usage(std::ostream& out) {
  out << "usage: skintool COMMAND [ARGS]   (skintool COMMAND --help for each)\n\ncommands:\n";
  // Names must be at most 10 characters: the count is unsigned, so a longer name would wrap to a
  // huge padding. "build" gets 5 spaces.
  for (const CommandEntry& c : kCommands) out << "  " << c.Name << std::string(10 - std::strlen(c.Name), ' ') << c.Summary << "\n";
}

}  // namespace

std::optional<int> AnswerUsage(const TCommandArgs& args, const char* usage, bool wellFormed, std::ostream& out,
                               std::ostream& err) {
  // Help is tested first, so --help succeeds even when required arguments are absent.
  if (args.Help) {
    out << usage;
    return 0;
  }
  if (!wellFormed) {
    err << usage;
    return kExitUsage;
  }
  return std::nullopt;
}

std::string TCommandArgs::Option(const std::string& name) const {
  // The first of repeated options wins. An option given with an empty value looks absent here; Has
  // tells the two apart.
  for (const auto& [key, value] : Options)
    if (key == name) return value;
  return "";
}

bool TCommandArgs::Has(const std::string& name) const {
  for (const auto& option : Options)
    if (option.first == name) return true;
  return false;
}

int RunSkintool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    Usage(err);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    Usage(out);
    return 0;
  }
  for (const CommandEntry& command : kCommands) {
    if (args[0] != command.Name) continue;
    TCommandArgs parsed;
    for (size_t i = 1; i < args.size(); ++i) {
      std::string word = args[i];
      if (word == "--help" || word == "-h") {
        parsed.Help = true;
      } else if (word.size() > 1 && word[0] == '-') {
        std::string value;
        // "--size=64" becomes the key "--size" with the value "64". The split is for double-dash
        // words only, and it comes before TakesValue so that the next word is not consumed as
        // well.
        if (const size_t eq = word.find('='); word.rfind("--", 0) == 0 && eq != std::string::npos) {
          value = word.substr(eq + 1);
          word.resize(eq);
        } else if (TakesValue(word)) {
          if (i + 1 >= args.size()) {
            err << "skintool " << command.Name << ": " << word << " needs a value\n";
            return kExitUsage;
          }
          // The next word is taken as it stands, even with a leading dash: "-o --help" makes
          // "--help" the value.
          value = args[++i];
        }
        // Both spellings are stored under one key, so a lookup of "-o" finds either.
        if (word == "--output") word = "-o";
        parsed.Options.emplace_back(word, value);
      } else {
        parsed.Positional.push_back(word);
      }
    }
    return command.Run(parsed, out, err);
  }
  err << "skintool: unknown command \"" << args[0] << "\"\n";
  Usage(err);
  return kExitUsage;
}
