// skintool check DIR
#include "tools/skintool/findings_report.h"
#include "tools/skintool/skin_check.h"
#include "tools/skintool/skintool.h"

int RunCheckCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool check DIR\n"
      "Reads DIR/init.str as the launcher does and reports every problem: errors the author must\n"
      "fix, warnings to look at. Exit code: 0 none, 1 warnings only, 2 errors.\n";
  if (const auto done = AnswerUsage(args, usage, args.Positional.size() == 1, out, err)) return *done;
  const std::string dir = args.Positional[0];
  const TFindingCount count = WriteFindings(dir, CheckSkinFolder(dir), out);
  return count.Errors ? kExitErrorsFound : count.Warnings ? kExitFailure : 0;
}
