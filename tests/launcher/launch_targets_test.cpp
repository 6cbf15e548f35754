// Building the shell's target and working folder from action paths and link URLs in a disc folder.
#include "launcher/launch_targets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class LaunchTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-targets-XXXXXX";
    FDisc = fs::canonical(mkdtemp(pattern)).string();
    fs::create_directories(FDisc + "/Setup");
    fs::create_directories(FDisc + "/soft/tool");
    std::ofstream(FDisc + "/Setup/Setup.exe") << "MZ";
  }
  void TearDown() override { fs::remove_all(FDisc); }
  std::string FDisc;
};

TEST_F(LaunchTargets, ActionPaths) {
  struct Case {
    const char* path;
    std::string file;
    std::string folder;
  } cases[] = {
      {"!setup\\setup.exe", FDisc + "/Setup/Setup.exe", FDisc + "/Setup"},
      {"docs\\readme.txt", FDisc + "/docs/readme.txt", FDisc + "/docs"},
      {"autorun.exe", FDisc + "/autorun.exe", FDisc},
      {"\\setup\\setup.exe", FDisc + "/Setup/Setup.exe", FDisc + "/Setup"},  // the disc's root, not "/"
      {"!/docs/x", FDisc + "/docs/x", FDisc + "/docs"},
  };
  for (const Case& c : cases) EXPECT_EQ(ActionTarget(FDisc, c.path), (TLaunchTarget{c.file, c.folder})) << c.path;
}

TEST_F(LaunchTargets, LinkUrls) {
  struct Case {
    const char* url;
    std::string file;
    std::string folder;
  } cases[] = {
      {"https://www.example.org/", "https://www.example.org/", FDisc},
      {"soft\\tool\\install.exe", FDisc + "/soft/tool/install.exe", FDisc + "/soft/tool"},
      {"readme.txt", FDisc + "/readme.txt", FDisc},
      {"docs\\http_guide.txt", FDisc + "/docs/http_guide.txt", FDisc},  // "http" anywhere
      {"mailto:someone@example.org", "mailto:someone@example.org", FDisc},
      {"/docs/x", FDisc + "/docs/x", FDisc},  // root-relative: the disc's root, not "/"
      {"\\soft\\tool\\install.exe", FDisc + "/soft/tool/install.exe", FDisc + "/soft/tool"},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkTarget(FDisc, c.url), (TLaunchTarget{c.file, c.folder})) << c.url;
}

}  // namespace
