// Windows-form paths on the native file system, the shell's open plan, streams and the skin
// code page.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/codepages.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/streams.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-files-XXXXXX";
    FRoot = fs::canonical(mkdtemp(pattern));
    FOld = fs::current_path();
    fs::current_path(FRoot);
    fs::create_directories("Docs/Sub Folder");
    std::ofstream("Docs/ReadMe.TXT") << "x";
    std::ofstream("Docs/Sub Folder/-rf") << "x";
    fs::create_directories("\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0");  // "Папка" in UTF-8
    std::ofstream("tool.sh") << "#!/bin/sh\n";
    chmod("tool.sh", 0755);
  }
  void TearDown() override {
    fs::current_path(FOld);
    fs::remove_all(FRoot);
  }
  std::string Root() const { return FRoot.string(); }

 private:
  fs::path FRoot, FOld;
};

TEST_F(FilesTest, WindowsPathsMapToNativeOnesIgnoringCaseWhereNeeded) {
  struct Case {
    const char* windowsPath;
    std::string native;
  } cases[] = {
      {"docs\\readme.txt", "Docs/ReadMe.TXT"},
      {"DOCS/sub folder\\-RF", "Docs/Sub Folder/-rf"},
      {"docs\\\\missing.txt", "Docs/missing.txt"},
      {"\xCF\xE0\xEF\xEA\xE0", "\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"},  // Windows-1251 bytes
      {".\\docs\\..\\tool.sh", "./Docs/../tool.sh"},
  };
  for (const Case& c : cases) EXPECT_EQ(NativePath(c.windowsPath), c.native) << c.windowsPath;
  std::string absolute = Root() + "/docs/readme.txt";
  for (char& ch : absolute) ch = ch == '/' ? '\\' : ch;
  EXPECT_EQ(NativePath(absolute), Root() + "/Docs/ReadMe.TXT");
  EXPECT_TRUE(FileExists("DOCS\\README.TXT"));
  EXPECT_FALSE(FileExists("docs"));
  EXPECT_TRUE(IsDirectory("docs"));
}

TEST_F(FilesTest, CurrentDirectoryIsInWindowsForm) {
  std::string expected = Root();
  for (char& ch : expected) ch = ch == '/' ? '\\' : ch;
  EXPECT_EQ(GetCurrentDir(), expected);
  fs::current_path("/");
  EXPECT_EQ(GetCurrentDir(), "\\");  // ends with "\" as a drive root does
}

TEST_F(FilesTest, ShellOpenStartsExecutablesAndHandsTheRestToTheOpener) {
  std::string cwd = GetCurrentDir();
  struct Case {
    const char* name;
    std::string target, folder;
    ShellCommand expected;
  } cases[] = {
      {"executable", cwd + "\\TOOL.SH", cwd, {Root() + "/tool.sh", Root() + "/tool.sh", Root()}},
      {"document", cwd + "\\docs\\readme.txt", cwd + "\\docs",
       {"xdg-open", Root() + "/Docs/ReadMe.TXT", Root() + "/Docs"}},
      {"relative name that looks like an option", "-rf", cwd + "\\docs\\sub folder",
       {"xdg-open", Root() + "/Docs/Sub Folder/-rf", Root() + "/Docs/Sub Folder"}},
      {"web address", "https://www.example.org/a?b=1", cwd + "\\.",
       {"xdg-open", "https://www.example.org/a?b=1", Root() + "/."}},
      {"missing working folder", "mailto:someone@example.org", cwd + "\\nowhere",
       {"xdg-open", "mailto:someone@example.org", Root() + "/."}},
  };
  for (const Case& c : cases) {
    const ShellCommand plan = PlanShellOpen(c.target, c.folder);
    EXPECT_EQ(plan.program, c.expected.program) << c.name;
    EXPECT_EQ(plan.argument, c.expected.argument) << c.name;
    EXPECT_EQ(fs::weakly_canonical(plan.workingDir), fs::weakly_canonical(c.expected.workingDir)) << c.name;
  }
}

TEST_F(FilesTest, StreamsFailWithThePlatformTexts) {
  try {
    ReadFileBytes("init.str");
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.what(), "Cannot open file init.str");
  }
  EXPECT_THROW(ReadFileBytes("docs"), EFOpenError);
  TMemoryStream stream({1, 2, 3});
  uint8_t buffer[4];
  stream.ReadBuffer(buffer, 2);
  try {
    stream.ReadBuffer(buffer, 2);
    ADD_FAILURE() << "no error";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "Stream read error");
  }
}

TEST(CodePages, SkinStringsConvertBothWays) {
  const std::string cp1251 = "\xC7\xE0\xEF\xF3\xF1\xF2\xE8\xF2\xFC";
  EXPECT_EQ(CodePageToUtf8(1251, cp1251), "Запустить");
  EXPECT_EQ(Utf8ToCodePage(1251, "Запустить"), cp1251);
  std::string offender;
  EXPECT_TRUE(Utf8FitsCodePage(1251, "Диск № 1 €", &offender));
  EXPECT_FALSE(Utf8FitsCodePage(1251, "Диск 中", &offender));
  EXPECT_EQ(offender, "中");
}

}  // namespace
