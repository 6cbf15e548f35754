// skintool check DIR
#include "tools/skintool/findings_report.h"
#include "tools/skintool/skin_check.h"
#include "tools/skintool/skintool.h"

// Checks one skin folder: CheckSkinFolder gathers the findings, WriteFindings prints them and
// counts them, and the counts choose the exit code. Errors are tested first, so --warnings-ok can
// turn a run with only warnings into 0 but does not hide an error.
int RunCheckCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool check DIR [--warnings-ok]\n"
      "Reads DIR/init.str as the launcher does and reports every problem: errors the author must\n"
      "fix, warnings to look at. The pages the panes show are followed, through frame sets and\n"
      "local links, to their pictures, style sheets, frames and link targets.\n"
      "Exit code: 0 none, 1 warnings only (0 with --warnings-ok), 2 errors.\n";
  bool wellFormed = args.Positional.size() == 1;
  // One option other than --warnings-ok makes the command malformed, even beside a valid DIR.
  for (const auto& option : args.Options) wellFormed = wellFormed && option.first == "--warnings-ok";
  if (const auto done = AnswerUsage(args, usage, wellFormed, out, err)) return *done;
  const std::string dir = args.Positional[0];
  const TFindingCount count = WriteFindings(dir, CheckSkinFolder(dir), out);
  if (count.Errors) return kExitErrorsFound;
  return count.Warnings && !args.Has("--warnings-ok") ? kExitFailure : 0;
}
