// Linked into every test program: fonts come from the tests' own font configuration (written into
// the build folder by cmake/test_fonts.cmake), whether CTest starts the program or a developer
// does, and so do the fonts of every program a test starts. Set before main, before the toolkit
// reads any font.
#include <cstdlib>

namespace {

const bool kHermeticFonts = setenv("FONTCONFIG_FILE", DISCMENU_TEST_FONTCONFIG, 1) == 0;

}  // namespace
