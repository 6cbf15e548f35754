// skintool: makes, inspects, checks and previews the skin files of discmenu discs.
#include <iostream>

#include "tools/skintool/skintool.h"

int main(int argc, char** argv) {
  return RunSkintool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
