/*
 * Writes each finding as folder/file: severity: place: text, leaving out an empty file or place,
 * and returns the totals it prints last, from which pack decides whether to go on.
 */
#include "tools/skintool/findings_report.h"

TFindingCount WriteFindings(const std::string& dir, const std::vector<TFinding>& findings, std::ostream& out) {
  TFindingCount count;
  for (const TFinding& f : findings) {
    const bool error = f.Severity == TSeverity::Error;
    (error ? count.Errors : count.Warnings) += 1;
    out << dir << (f.File.empty() ? "" : "/" + f.File) << ": " << (error ? "error" : "warning") << ": "
        << (f.Where.empty() ? "" : f.Where + ": ") << f.Text << "\n";
  }
  out << count.Errors << (count.Errors == 1 ? " error, " : " errors, ") << count.Warnings
      << (count.Warnings == 1 ? " warning\n" : " warnings\n");
  return count;
}
