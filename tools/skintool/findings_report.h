#pragma once
// Prints what `check` found in a disc folder, one line a finding and a closing count, as both
// `check` and `pack` show it.
#include <ostream>
#include <string>
#include <vector>

#include "tools/skintool/skin_check.h"

struct TFindingCount {
  int Errors = 0, Warnings = 0;
};

TFindingCount WriteFindings(const std::string& dir, const std::vector<TFinding>& findings, std::ostream& out);
