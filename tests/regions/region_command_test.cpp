// skintool region: rectangles printed, the mask written, language errors reported exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/bitmap.h"
#include "tools/skintool/skintool.h"

namespace {

struct Outcome {
  int code;
  std::string out, err;
};

// Runs the tool inside the test process with string streams in place of the console, so exit code
// and both outputs can be compared.
Outcome Skintool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunSkintool(args, out, err);
  return Outcome{code, out.str(), err.str()};
}

TEST(RegionCommand, PrintsRectanglesAndWritesTheMask) {
  // The process id keeps test runs at the same time from sharing a file.
  const std::string mask = "/tmp/discmenu-region-mask-" + std::to_string(getpid()) + ".png";
  // The doubled backslashes reach the tool as the visible characters \r\n, as a shell user would
  // type them, and must still act as line breaks.
  const Outcome run = Skintool({"region", "R0,0,W,H\\r\\nX\\r\\nR1,2,3,4", "--size", "6x5", "-o", mask, "--rects"});
  EXPECT_EQ(run.code, 0) << run.err;
  // Rows 0 and 1 are whole, rows 2 and 3 are split around the hole from x = 1 to 3, and row 4 is
  // whole again.
  EXPECT_EQ(run.out, "0 0 6 2\n0 2 1 4\n3 2 6 4\n0 4 6 5\n");
  std::ifstream file(mask, std::ios::binary);
  EXPECT_TRUE(file.good()) << "mask written";
  std::remove(mask.c_str());
}

TEST(RegionCommand, Failures) {
  // A fault in the region text gives code 1, a fault in the options gives 64.
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* err;  // exact text, or nullptr for any
  } const cases[] = {
      {"language error", {"region", "R0,0,W", "--size=6x5", "-o", "/tmp/discmenu-unused.png"}, 1,
       "Invalid number of parameters in line 1\n"},
      {"missing size", {"region", "R0,0,W,H", "-o", "/tmp/discmenu-unused.png"}, 64, nullptr},
      {"bad size", {"region", "R0,0,W,H", "--size", "0x5", "-o", "/tmp/discmenu-unused.png"}, 64, nullptr},
      {"bad colour", {"region", "R0,0,W,H", "--size", "5x5", "--trans", "blue", "-o", "/tmp/x.png"}, 64, nullptr},
  };
  for (const Case& c : cases) {
    const Outcome run = Skintool(c.args);
    EXPECT_EQ(run.code, c.code) << c.name;
    if (c.err) { EXPECT_EQ(run.err, c.err) << c.name; }
  }
}

}  // namespace
