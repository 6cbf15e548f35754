// skintool check DIR
#include "tools/skintool/skin_check.h"
#include "tools/skintool/skintool.h"

int RunCheckCommand(const TCommandArgs& args, std::ostream& out, std::ostream& err) {
  static const char* const usage =
      "usage: skintool check DIR\n"
      "Reads DIR/init.str as the launcher does and reports every problem: errors the author must\n"
      "fix, warnings to look at. Exit code: 0 none, 1 warnings only, 2 errors.\n";
  if (const auto done = AnswerUsage(args, usage, args.Positional.size() == 1, out, err)) return *done;
  const std::string dir = args.Positional[0];
  const std::vector<TFinding> findings = CheckSkinFolder(dir);
  int errors = 0, warnings = 0;
  for (const TFinding& f : findings) {
    const bool error = f.Severity == TSeverity::Error;
    (error ? errors : warnings) += 1;
    out << dir << "/init.str: " << (error ? "error" : "warning") << ": " << f.Where << ": " << f.Text << "\n";
  }
  out << errors << (errors == 1 ? " error, " : " errors, ") << warnings << (warnings == 1 ? " warning\n" : " warnings\n");
  return errors ? kExitErrorsFound : warnings ? kExitFailure : 0;
}
