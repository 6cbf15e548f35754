// Building the shell's target and working folder from action paths and link URLs in a disc folder.
#include "launcher/launch_targets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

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
    fs::create_directories(FDisc + "/pages");
    fs::create_directories(FDisc + "/docs");
    fs::create_directories(FDisc + "/programs");
    for (const char* file : {"/pages/welcome.htm", "/pages/styled.htm", "/pages/my page.htm", "/docs/readme.txt",
                             "/programs/hello.sh", "/styled.htm", "/www.local.htm"})
      std::ofstream(FDisc + file) << "x";
    fs::create_symlink("/etc", FDisc + "/pages/system");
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

// A button target that is a web or mail address reaches the opener as written, in the disc folder.
TEST_F(LaunchTargets, ActionAddresses) {
  struct Case {
    const char* path;
    std::string file;
  } cases[] = {
      {"https://example.org/", "https://example.org/"},
      {"!http://example.org/a?b=c#d", "http://example.org/a?b=c#d"},
      {"ftp://ftp.example.org/pub/", "ftp://ftp.example.org/pub/"},
      {"mailto:someone@example.org", "mailto:someone@example.org"},
      {"HTTPS://EXAMPLE.ORG/", "HTTPS://EXAMPLE.ORG/"},
      {"www.example.org", "http://www.example.org"},       // the opener needs the scheme
      {"!WWW.example.org/x", "http://WWW.example.org/x"},
      {"www.local.htm", FDisc + "/www.local.htm"},         // a file of the disc by that name stays a file
      {"c:\\setup\\setup.exe", FDisc + "/c:/setup/setup.exe"},  // a drive letter is no scheme
  };
  for (const Case& c : cases) {
    const TLaunchTarget target = ActionTarget(FDisc, c.path);
    EXPECT_EQ(target.File, c.file) << c.path;
  }
  EXPECT_EQ(ActionTarget(FDisc, "https://example.org/").WorkingFolder, FDisc);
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
      {"www.example.org/a?b", "http://www.example.org/a?b", FDisc},  // a web address, as on a button
      {"www.local.htm", FDisc + "/www.local.htm", FDisc},            // unless the disc holds the name
  };
  for (const Case& c : cases) EXPECT_EQ(LinkTarget(FDisc, c.url), (TLaunchTarget{c.file, c.folder})) << c.url;
}

// A link in a page of a subfolder: the file beside the page when it is there, else the one the
// disc's rule names from the root; never a file outside the disc.
TEST_F(LaunchTargets, LinksFromAPageInASubfolder) {
  const std::string pages = FDisc + "/pages";
  struct Case {
    const char* name;
    const char* url;
    std::optional<TLaunchTarget> expected;
  } cases[] = {
      {"sibling page", "styled.htm", TLaunchTarget{pages + "/styled.htm", pages}},
      {"sibling in another case", "STYLED.HTM", TLaunchTarget{pages + "/styled.htm", pages}},
      {"sibling with an anchor", "welcome.htm#top", TLaunchTarget{pages + "/welcome.htm", pages}},
      {"escaped space", "my%20page.htm", TLaunchTarget{pages + "/my page.htm", pages}},
      {"root rule when not beside", "docs\\readme.txt", TLaunchTarget{FDisc + "/docs/readme.txt", FDisc + "/docs"}},
      {"up and over, inside the disc", "..\\programs\\hello.sh",
       TLaunchTarget{FDisc + "/programs/hello.sh", FDisc + "/programs"}},
      {"slashes up and over", "../docs/readme.txt", TLaunchTarget{FDisc + "/docs/readme.txt", pages}},
      {"root-relative", "/styled.htm", TLaunchTarget{FDisc + "/styled.htm", pages}},
      {"missing: the root rule's file", "nothing.htm", TLaunchTarget{FDisc + "/nothing.htm", FDisc}},
      {"web address", "https://example.org/", TLaunchTarget{"https://example.org/", FDisc}},
      {"out of the disc", "..\\..\\..\\..\\..\\..\\etc\\passwd", std::nullopt},
      {"out through a link", "system\\passwd", std::nullopt},
      {"out, missing", "..\\..\\..\\..\\..\\..\\nowhere.txt", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkTarget(FDisc, c.url, pages), c.expected) << c.name;
}

}  // namespace
