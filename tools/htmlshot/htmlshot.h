#pragma once
// The htmlshot command line: htmlshot PAGE [--width W] [--height H] [-o OUT.png] [--dump]
// [--charset N]. Returns the exit code (0 done, 1 the page or the picture failed, 2 usage).
#include <ostream>
#include <string>
#include <vector>

int RunHtmlshot(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
