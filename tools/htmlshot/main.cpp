// htmlshot: renders an HTML page to a PNG picture, or dumps its layout, without a display.
#include <iostream>

#include "tools/htmlshot/htmlshot.h"

int main(int argc, char** argv) {
  return RunHtmlshot(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
