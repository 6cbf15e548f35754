// Building the shell's target and working folder from action paths and link URLs.
#include "launcher/launch_targets.h"

#include <gtest/gtest.h>

namespace {

TEST(LaunchTargets, ActionPaths) {
  struct Case {
    const char* cwd;
    const char* path;
    const char* file;
    const char* folder;
  } cases[] = {
      {"E:\\", "!setup\\setup.exe", "E:\\setup\\setup.exe", "E:\\setup"},
      {"E:\\DISC", "docs\\readme.txt", "E:\\DISC\\docs\\readme.txt", "E:\\DISC\\docs"},
      {"E:\\DISC", "autorun.exe", "E:\\DISC\\autorun.exe", "E:\\DISC"},
      {"\\", "tool", "\\tool", ""},  // the file-system root: no doubled separator
      {"\\home\\disc", "!a\\b\\c.txt", "\\home\\disc\\a\\b\\c.txt", "\\home\\disc\\a\\b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ActionTarget(c.cwd, c.path), (TLaunchTarget{c.file, c.folder})) << c.cwd << " + " << c.path;
  }
}

TEST(LaunchTargets, LinkUrls) {
  struct Case {
    const char* cwd;
    const char* url;
    const char* file;
    const char* folder;
  } cases[] = {
      {"E:\\", "https://www.example.org/", "https://www.example.org/", "E:\\."},
      {"E:\\", "soft\\tool\\install.exe", "install.exe", "E:\\soft\\tool"},
      {"E:\\", "readme.txt", "readme.txt", "E:\\"},
      {"E:\\DISC", "docs\\http_guide.txt", "docs\\http_guide.txt", "E:\\DISC\\."},  // "http" anywhere
      {"E:\\DISC", "a.txt", "a.txt", "E:\\DISC\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinkTarget(c.cwd, c.url), (TLaunchTarget{c.file, c.folder})) << c.cwd << " + " << c.url;
  }
}

}  // namespace
