// The demo disc packed by skintool: its autorun.sh opens the disc's own menu from any working
// folder, and the image's carried discmenu starts where the system's Qt libraries are hidden.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/recording_opener.h"
#include "platform/run_program.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kDemoWidth = 468, kDemoHeight = 308;  // the demo skin's picture
const std::string kLibraries = "/usr/lib/x86_64-linux-gnu";

class PackedDemoDisc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/discmenu-pack-e2e-XXXXXX";
    FRoot = mkdtemp(pattern);
    FDisc = FRoot + "/Демо диск";  // a folder name with spaces and outside ASCII
    const TProgramRun pack = RunProgram({DISCMENU_BINARY_DIR "/tools/skintool/skintool", "pack",
                                         DISCMENU_BINARY_DIR "/demo-disc", "--folder", FDisc, "-o", FRoot + "/demo.iso",
                                         "--discmenu", DISCMENU_BINARY_DIR "/src/launcher/discmenu"});
    // The image's files as a reader of its Rock Ridge tree sees them (this kernel may mount no ISO).
    const TProgramRun extract = RunProgram(
        {"xorriso", "-osirrox", "on", "-indev", FRoot + "/demo.iso", "-extract", "/", FRoot + "/image"});
    FPacked = pack.ExitCode == 0 && extract.ExitCode == 0;
    FPackReport = pack.Output + pack.Errors + extract.Errors;
  }
  static void TearDownTestSuite() { fs::remove_all(FRoot); }

  void SetUp() override {
    ASSERT_TRUE(FPacked) << FPackReport;
    fs::create_directories(FRoot + "/bin");
    fs::create_directories(FRoot + "/elsewhere");
    InstallRecordingOpener(FRoot + "/bin", FRoot + "/opened.log");
  }
  void TearDown() override {
    if (FProgram > 0) {
      kill(FProgram, SIGKILL);
      waitpid(FProgram, nullptr, 0);
    }
    fs::remove(FRoot + "/opened.log");
  }

  // bwrap's arguments that show the whole system except Qt: an empty folder over Qt's own folder
  // and an empty file over each Qt library.
  static std::vector<std::string> WithoutSystemQt() {
    std::vector<std::string> argv = {"bwrap", "--die-with-parent", "--dev-bind", "/", "/", "--tmpfs", kLibraries + "/qt6"};
    for (const fs::directory_entry& e : fs::directory_iterator(kLibraries))
      if (e.path().filename().string().starts_with("libQt6"))
        argv.insert(argv.end(), {"--ro-bind", "/dev/null", e.path().string()});
    return argv;
  }

  XSession FX;
  pid_t FProgram = -1;
  static inline std::string FRoot, FDisc, FPackReport;
  static inline bool FPacked = false;
};

TEST_F(PackedDemoDisc, AutorunFromAnotherFolderOpensItsOwnMenu) {
  FProgram = FX.Start({FDisc + "/autorun.sh"}, FRoot + "/elsewhere", {"PATH=" + FRoot + "/bin:" + getenv("PATH")});
  const auto window = FX.WaitForWindow(kDemoWidth, kDemoHeight);
  ASSERT_TRUE(window) << "no window of the demo picture's size";
  FX.Xdotool({"windowfocus", "--sync", std::to_string(*window)});
  FX.Xdotool({"key", "Return"});  // the default item: the disc's own readme
  EXPECT_EQ(ReadOpenLog(FRoot + "/opened.log", 1),
            std::vector<std::string>{FDisc + "/docs|" + FDisc + "/docs/readme.txt"});
}

TEST_F(PackedDemoDisc, ImageStartsItsMenuWhereTheSystemHasNoQt) {
  // The sandbox works: the program linked against the system's Qt cannot start in it.
  std::vector<std::string> unpacked = WithoutSystemQt();
  unpacked.push_back(DISCMENU_BINARY_DIR "/src/launcher/discmenu");
  const TProgramRun refused = RunProgram(unpacked);
  ASSERT_TRUE(refused.Started);
  EXPECT_NE(refused.ExitCode, 0);
  EXPECT_NE(refused.Errors.find("libQt6"), std::string::npos) << refused.Errors;

  // The image's autorun.sh, started from another folder, with the run bits the image keeps.
  std::vector<std::string> packed = WithoutSystemQt();
  packed.insert(packed.end(), {"--chdir", FRoot + "/elsewhere", FRoot + "/image/autorun.sh"});
  FProgram = FX.Start(packed, "");
  EXPECT_TRUE(FX.WaitForWindow(kDemoWidth, kDemoHeight)) << "the carried program showed no demo menu";
}

}  // namespace
