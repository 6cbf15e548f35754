// Windows-form paths on the native file system, the shell's open plan, streams and the skin
// code page.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/application.h"
#include "platform/codepages.h"
#include "platform/disc_files.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "platform/streams.h"
#include "../support/error_text.h"

namespace {

namespace fs = std::filesystem;

// Builds a small folder tree on the real file system and checks path mapping, the plan for opening
// things, file reading and the limits of the disc folder against it; plain tests at the end cover
// error messages and code pages. SetUp makes the tree the current directory, so relative names
// used by the fixture and the tests land in it. That directory belongs to the whole process, and
// TearDown puts the old one back. Each test gets a new tree and may add to it or change it freely.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/discmenu-files-XXXXXX";
    // canonical resolves links in the temporary path. The current directory is reported without
    // links, so the two could otherwise differ as text.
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
    // Leave the tree before deleting it, or the process would be left standing in a folder that no
    // longer exists.
    fs::current_path(FOld);
    fs::remove_all(FRoot);
  }
  std::string Root() const { return FRoot.string(); }

 private:
  fs::path FRoot, FOld;
};

TEST_F(FilesTest, WindowsPathsMapToNativeOnesIgnoringCaseWhereNeeded) {
  const std::string docs = Root() + "/Docs";
  struct Case {
    const char* windowsPath;
    std::string folder;
    std::string native;
  } cases[] = {
      {"docs\\readme.txt", Root(), Root() + "/Docs/ReadMe.TXT"},
      {"DOCS/sub folder\\-RF", Root(), Root() + "/Docs/Sub Folder/-rf"},
      {"docs\\\\missing.txt", Root(), Root() + "/Docs/missing.txt"},
      {"\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0", Root(), Root() + "/\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"},
      {"\xD0\xBF\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0", Root(), Root() + "/\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0"},  // "папка"
      {".\\docs\\..\\tool.sh", Root(), Root() + "/./Docs/../tool.sh"},
      {"readme.txt", docs, docs + "/ReadMe.TXT"},
      // Root-relative paths start at the disc's root folder, never at "/".
      {"\\docs\\readme.txt", docs, Root() + "/Docs/ReadMe.TXT"},
      {"/tool.sh", docs, Root() + "/tool.sh"},
      {"", docs, docs},
  };
  // Read from the disc each time, or through folder listings kept for a page: the same files.
  TFolderListings listings;
  // One set of listings serves all the cases, so later ones can meet folders already listed for
  // earlier ones.
  for (const Case& c : cases) {
    // What is found takes the spelling on the disc, and what is not found stays as written:
    // docs\\missing.txt gives Docs/missing.txt, with the doubled separator reduced to one. The
    // parts . and .. are kept, not folded away.
    EXPECT_EQ(NativePath(c.windowsPath, c.folder, Root()), c.native) << c.windowsPath;
    EXPECT_EQ(NativePath(c.windowsPath, c.folder, Root(), &listings), c.native) << c.windowsPath << " (listed)";
  }
  EXPECT_TRUE(FileExists(Root() + "/Docs/ReadMe.TXT"));
  EXPECT_FALSE(FileExists(docs));
  EXPECT_TRUE(IsDirectory(docs));
  EXPECT_EQ(NativeFolderOf(docs + "/ReadMe.TXT"), docs);
  EXPECT_EQ(NativeFolderOf("/tool"), "/");
}

TEST_F(FilesTest, CurrentDirectoryIsNative) {
  EXPECT_EQ(CurrentDirectory(), Root());
  // The root is the one folder whose name ends in a slash, so it must not be trimmed to an empty
  // string.
  fs::current_path("/");
  EXPECT_EQ(CurrentDirectory(), "/");
}

TEST_F(FilesTest, ShellOpenStartsNativeProgramsAndHandsTheRestToTheOpener) {
  // This file and ReadMe.TXT get the execute bit, yet both are expected to go to the opener: the
  // bit alone does not make a file a native program. tool.sh has the bit too, but begins with #!.
  std::ofstream("Docs/windows.exe") << "MZ\x90";
  chmod("Docs/windows.exe", 0755);
  chmod("Docs/ReadMe.TXT", 0755);  // as a disc mounted without mode= shows every file
  const std::string docs = Root() + "/Docs";
  struct Case {
    const char* name;
    std::string target, folder;
    ShellCommand expected;
  } cases[] = {
      {"script", Root() + "/tool.sh", Root(), {Root() + "/tool.sh", Root() + "/tool.sh", Root()}},
      {"executable document", docs + "/ReadMe.TXT", docs, {"xdg-open", docs + "/ReadMe.TXT", docs}},
      {"Windows program", docs + "/windows.exe", docs, {"xdg-open", docs + "/windows.exe", docs}},
      {"relative name that looks like an option", "-rf", docs + "/Sub Folder",
       {"xdg-open", docs + "/Sub Folder/-rf", docs + "/Sub Folder"}},
      {"web address", "https://www.example.org/a?b=1", Root(), {"xdg-open", "https://www.example.org/a?b=1", Root()}},
      {"missing working folder", "mailto:someone@example.org", Root() + "/nowhere",
       {"xdg-open", "mailto:someone@example.org", Root()}},
  };
  for (const Case& c : cases) {
    // The name -rf is joined to its folder, so the opener cannot take it for an option, while web
    // and mail addresses pass unchanged. For the missing working folder the plan falls back to
    // Root(), which is here both its parent and the current directory.
    const ShellCommand plan = PlanShellOpen(c.target, c.folder);
    EXPECT_EQ(plan.program, c.expected.program) << c.name;
    EXPECT_EQ(plan.argument, c.expected.argument) << c.name;
    EXPECT_EQ(plan.workingDir, c.expected.workingDir) << c.name;
  }
}

TEST_F(FilesTest, StreamsFailWithThePlatformTexts) {
  // The second argument is the name used in the error text, so the message says init.str and not
  // the full path.
  EXPECT_EQ(ErrorText<EFOpenError>([&] { ReadFileBytes(Root() + "/init.str", "init.str", 100); }),
            "Cannot open file init.str");
  EXPECT_THROW(ReadFileBytes(Root() + "/Docs"), EFOpenError);
  // Only regular files are read: a FIFO without a writer would block forever, a device never ends.
  ASSERT_EQ(mkfifo((Root() + "/fifo").c_str(), 0644), 0);
  EXPECT_THROW(ReadFileBytes(Root() + "/fifo", "fifo", 100), EFOpenError);
  EXPECT_THROW(ReadFileBytes("/dev/zero", "zero", 100), EFOpenError);
  EXPECT_FALSE(IsRegularFile("/dev/zero"));
  EXPECT_FALSE(IsRegularFile(Root() + "/fifo"));
  // A file over the limit is refused before anything is read (this one is sparse: 3 GiB of nothing).
  fs::resize_file(fs::path(Root()) / "Docs/ReadMe.TXT", 3ull << 30);
  // 3 << 30 is 3221225472, more than a signed 32-bit number can hold, so the text also shows that
  // the size is not cut short on its way into the message.
  EXPECT_EQ(ErrorText<EExcessiveSizeError>([&] { ReadFileBytes(Root() + "/Docs/ReadMe.TXT", "init.str", 1000); }),
            "init.str is 3221225472 bytes long; at most 1000 are read");
  TMemoryStream stream({1, 2, 3});
  uint8_t buffer[4];
  stream.ReadBuffer(buffer, 2);
  // One of the three bytes is left when two are asked for. The buffer has room for four, so it is
  // the stream that runs out.
  EXPECT_EQ(ErrorText<EReadError>([&] { stream.ReadBuffer(buffer, 2); }), "Stream read error");
}

// Files a page names are read only inside the disc's root folder, however the name climbs out.
TEST_F(FilesTest, DiscFilesStayInsideTheRootFolder) {
  const std::string disc = Root() + "/Docs";
  // Docs2 begins with the same letters as Docs, so comparing the paths as plain text prefixes
  // would wrongly count it as inside.
  fs::create_directories(Root() + "/Docs2");
  std::ofstream(Root() + "/Docs2/next.txt") << "x";
  std::ofstream(Root() + "/secret.txt") << "secret";
  fs::create_symlink(Root() + "/secret.txt", disc + "/link.txt");
  // Through this link disc/up/secret.txt looks like a path below the disc folder but leads to its
  // parent, so links must be resolved before the comparison.
  fs::create_symlink(Root(), disc + "/up");
  // A relative link target is looked up from the folder that holds the link, so this one stays in
  // the disc.
  fs::create_symlink("ReadMe.TXT", disc + "/inside.txt");
  struct Case {
    const char* name;
    std::string path;
    bool inside;
  } cases[] = {
      {"a file in the disc", disc + "/ReadMe.TXT", true},
      {"a file in a sub-folder", disc + "/Sub Folder/-rf", true},
      {"a link to a file in the disc", disc + "/inside.txt", true},
      {"climbing out with ..", disc + "/Sub Folder/../../secret.txt", false},
      {"a link to a file outside", disc + "/link.txt", false},
      {"a link to a folder outside", disc + "/up/secret.txt", false},
      {"a folder named like the root plus more", Root() + "/Docs2/next.txt", false},
      {"a missing file", disc + "/missing.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // InsideDisc answers with an empty result for a refused path, and for a missing file as well.
    // ReadDiscFile has to agree with it in each case.
    EXPECT_EQ(!InsideDisc(c.path, disc).empty(), c.inside);
    if (c.inside) EXPECT_NO_THROW(ReadDiscFile(c.path, disc, c.name, 100));
    else EXPECT_THROW(ReadDiscFile(c.path, disc, c.name, 100), EFOpenError);
  }
  // With an empty root nothing counts as inside, not even an existing file.
  EXPECT_TRUE(InsideDisc(disc + "/ReadMe.TXT", "").empty());
  // The file holds one byte, so a limit of 0 already refuses it: the limit is a real bound and 0
  // does not mean unlimited.
  EXPECT_THROW(ReadDiscFile(disc + "/ReadMe.TXT", disc, "ReadMe", 0), EExcessiveSizeError);
}

TEST(Application, ExceptionsAreShownAsSentences) {
  EXPECT_EQ(ExceptionMessage(std::bad_alloc()), "There is not enough memory to go on.");
  EXPECT_EQ(ExceptionMessage(EReadError("Stream read error")), "Stream read error");
}

TEST(CodePages, SkinStringsConvertBothWays) {
  // Nine letters take nine bytes here, against eighteen in UTF-8.
  const std::string cp1251 = "\xC7\xE0\xEF\xF3\xF1\xF2\xE8\xF2\xFC";
  EXPECT_EQ(CodePageToUtf8(1251, cp1251), "Запустить");
  EXPECT_EQ(Utf8ToCodePage(1251, "Запустить"), cp1251);
  std::string offender;
  EXPECT_TRUE(Utf8FitsCodePage(1251, "Диск № 1 €", &offender));
  EXPECT_FALSE(Utf8FitsCodePage(1251, "Диск 中", &offender));
  // The offender is reported as a whole UTF-8 character, not as its first byte.
  EXPECT_EQ(offender, "中");
}

}  // namespace
