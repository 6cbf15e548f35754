// The command line: help on each command, exit codes, and failures that name the file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <sstream>
#include <string>

#include "data_folder.h"
#include "launcher/skin_file.h"
#include "platform/run_program.h"
#include "temp_folder.h"
#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

namespace {

// Runs the skin tool inside the test process with string streams for its two outputs, or as built
// programs in child processes, and checks exit codes and message text. One table of cases drives a
// parameterised test, whose body fills a new temporary folder with the inputs the cases name and
// puts that folder in place of "$". Two further tests stand alone: one compares a whole error
// text, the other takes the display variables out of the environment before it starts the
// programs.
struct CommandCase {
  const char* Name;
  std::vector<std::string> Args;  // "$" stands for the test's temporary folder
  int ExitCode;
  std::string Output;  // expected in standard output and error together
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

// The expected text need only occur somewhere in the output, so a case can give just the part that
// matters to it.
TEST_P(Commands, ExitCodeAndMessage) {
  TempFolder temp;
  temp.Write("bad.skin", "picture none\ntranscolor #0000FF\nbutton b\n bounds 0 0 1 70000\n");
  // The length 6 is passed because a string made from the literal alone would end at its first
  // zero byte and leave the file empty.
  temp.Write("short.str", std::string("\0\0\0\0\0\0", 6));
  // This picture lies beside misspelt.skin so that "glyhp.bmp" has a near name to be offered in
  // the message.
  temp.Write("glyph.bmp", LoadSkinPicture(kData + "/glyph.bmp"));
  temp.Write("misspelt.skin", "picture glyhp.bmp\ntranscolor #0000FF\n");
  std::vector<std::string> args = GetParam().Args;
  // Only a leading "$" is replaced: "$/bad.skin" becomes the folder's path plus "/bad.skin", and a
  // bare "$" becomes the folder itself.
  for (std::string& arg : args)
    if (arg[0] == '$') arg = temp.Path() + arg.substr(1);
  std::ostringstream out, err;
  EXPECT_EQ(RunSkintool(args, out, err), GetParam().ExitCode);
  // Standard output comes first here and errors after it, whatever order they were written in.
  const std::string text = out.str() + err.str();
  EXPECT_NE(text.find(GetParam().Output), std::string::npos) << text;
}

// The last argument turns each case's Name into part of the test name, so names must differ and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, Commands,
    ::testing::Values(CommandCase{"NoCommand", {}, kExitUsage, "usage: skintool COMMAND"},
                      CommandCase{"UnknownCommand", {"make"}, kExitUsage, "unknown command \"make\""},
                      CommandCase{"Help", {"--help"}, 0, "preview   render"},
                      CommandCase{"BuildHelp", {"build", "--help"}, 0, "usage: skintool build SKIN -o INIT.STR"},
                      CommandCase{"DumpHelp", {"dump", "-h"}, 0, "usage: skintool dump INIT.STR"},
                      CommandCase{"CheckHelp", {"check", "--help"}, 0, "usage: skintool check DIR"},
                      CommandCase{"PreviewHelp", {"preview", "--help"}, 0, "usage: skintool preview DIR -o OUT.png"},
                      CommandCase{"BuildWithoutOutput", {"build", "$/bad.skin"}, kExitUsage,
                                  "skintool build: say where to write the skin file: -o INIT.STR"},
                      CommandCase{"BuildMisspeltPicture", {"build", "$/misspelt.skin", "-o", "$/init.str"}, kExitFailure,
                                  "picture: glyhp.bmp: does not exist; did you mean glyph.bmp?"},
                      CommandCase{"OptionWithoutValue", {"build", "$/bad.skin", "-o"}, kExitUsage, "-o needs a value"},
                      CommandCase{"BuildBadDescription", {"build", "$/bad.skin", "-o", "$/init.str"}, kExitFailure,
                                  "bad.skin:4: button \"b\": bounds: height: 70000 is out of range"},
                      CommandCase{"BuildMissingFile", {"build", "$/none.skin", "--output=$/init.str"}, kExitFailure,
                                  "Cannot open file"},
                      CommandCase{"DumpTruncated", {"dump", "$/short.str"}, kExitFailure, "short.str: Stream read error"},
                      CommandCase{"CheckNoFolder", {"check", "$/nowhere"}, kExitErrorsFound, "/nowhere: error: does not exist\n"},
                      CommandCase{"CheckNotAFolder", {"check", "$/bad.skin"}, kExitErrorsFound, "bad.skin: error: is not a folder\n"},
                      CommandCase{"PackWithoutOutput", {"pack", "$"}, kExitUsage,
                                  "skintool pack: say what to write: -o DISC.iso, --folder OUT, or both"},
                      CommandCase{"RegionWithoutItsPicture", {"region", "TRBR,B,PictReg", "--size", "4x4", "-o", "$/m.png"},
                                  kExitFailure, "External region PICTREG not found\nskintool region: no picture region"},
                      CommandCase{"PackNotAFolder", {"pack", "$/nowhere", "--folder", "$/out"}, kExitErrorsFound,
                                  "nothing packed"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A colour with a wrong digit is one fault with one message, not a missing value and then a
// missing transparent colour.
TEST(Build, AWrongColourDigitIsOneFault) {
  TempFolder temp;
  // Only the last digit is wrong, so the value has the right length and fails on the "G" alone.
  temp.Write("colour.skin", "picture none\ntranscolor #FF00FG\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunSkintool({"build", temp.Path("colour.skin"), "-o", temp.Path("init.str")}, out, err), kExitFailure);
  // The whole error text is compared, so a second message after this one would fail the test.
  EXPECT_EQ(err.str(), "skintool build: " + temp.Path("colour.skin") +
                           ":2: transcolor: #FF00FG is not a colour: #RRGGBB takes six hex digits (0-9, A-F)\n");
}

// Sets an environment variable (or removes it) for one scope.
class ScopedEnvironment {
 public:
  // The old value is copied before the change, because the pointer getenv returns may no longer
  // hold it after setenv or unsetenv. A null value removes the variable.
  ScopedEnvironment(const char* name, const char* value) : FName(name) {
    if (const char* old = getenv(name)) FOld = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // A variable that was unset before is removed again, while one that was set but empty comes back
  // as empty.
  ~ScopedEnvironment() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

 private:
  // Not a copy: the name must outlive this object, as the string literals used below do.
  const char* FName;
  std::optional<std::string> FOld;
};

// discmenu answers --help and --version without a display; the toolkit's notice about a session
// without XDG_RUNTIME_DIR is not printed.
TEST(Programs, AnswerWithoutADisplayAndWithoutSessionNotices) {
  // These must be built before the first program starts, since a child process normally inherits
  // the environment as it is then. They put the variables back when the test ends, in reverse
  // order.
  const ScopedEnvironment noDisplay("DISPLAY", nullptr), noWayland("WAYLAND_DISPLAY", nullptr),
      noRuntime("XDG_RUNTIME_DIR", nullptr);
  const std::string discmenu = DISCMENU_BINARY_DIR "/src/launcher/discmenu";
  const TProgramRun help = RunProgram({discmenu, "--help"});
  EXPECT_EQ(help.ExitCode, 0) << help.Errors;
  EXPECT_NE(help.Output.find("usage: discmenu"), std::string::npos) << help.Output;
  const TProgramRun version = RunProgram({discmenu, "--version"});
  EXPECT_EQ(version.ExitCode, 0) << version.Errors;
  // A search backwards from position 0 can match only at the start, so 0 means the output begins
  // with "discmenu ".
  EXPECT_EQ(version.Output.rfind("discmenu ", 0), 0u) << version.Output;

  TempFolder disc;
  // The preview needs a folder with a real skin file, so one is built here from a two-line
  // description and the test data's window picture.
  disc.Write("init.str", WriteSkinFile(ParseSkinDescription(
                             "picture window.bmp\ntranscolor #FF00FF\n", "disc.skin",
                             [](const std::string& path) { return LoadSkinPicture(kData + "/" + path); })));
  const TProgramRun preview =
      RunProgram({DISCMENU_BINARY_DIR "/tools/skintool/skintool", "preview", disc.Path(), "-o", disc.Path("menu.png")});
  EXPECT_EQ(preview.ExitCode, 0) << preview.Errors;
  // Other text in the errors is allowed; only a mention of this variable fails the test.
  EXPECT_EQ(preview.Errors.find("XDG_RUNTIME_DIR"), std::string::npos) << preview.Errors;
}

}  // namespace
