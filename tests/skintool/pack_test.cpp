// pack: the folder layout with its run bits and carried libraries, the ISO image with its names
// and reproducible bytes, and discs that are not packed, leaving nothing behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/run_program.h"
#include "data_folder.h"
#include "temp_folder.h"
#include "tools/skintool/runtime_bundle.h"
#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

namespace {

namespace fs = std::filesystem;

// Packs small discs made in temporary folders and examines what comes out, partly with the
// system's ldd, cmp and xorriso. MakeDisc writes the source disc and Pack runs the command inside
// the test process with the built launcher; the tests then check contents, run bits, libraries and
// image names, and list the temporary folder to see that nothing else stayed. One test instead
// starts the built skintool, to see it find the launcher by itself. The test of version needs uses
// no disc and works on listing text alone.
const std::string kLauncher = DISCMENU_BINARY_DIR "/src/launcher/discmenu";
// Spaces, a comma and mixed case make this name a test of the image formats. Some tests below
// spell the same path out, so a change here must be made there too.
const std::string kLongName = "docs/Read Me First, Please.txt";

// A sound disc with a program (run bits set), a document and a page.
void MakeDisc(const TempFolder& root, const std::string& startPage = "pages\\main.htm") {
  // The start page is put into the pane's text after "1-". A page that is not on the disc makes
  // the check before packing fail, which the refusal test relies on.
  const std::string description = "picture window.bmp\ntranscolor #FF00FF\npane p\n bounds 8 0 4 4\n text \"1-" +
                                  startPage + "\"\nbutton go\n bounds 0 0 8 4\naction go open \"!tools\\setup.sh\"\n";
  root.Write("disc/init.str", WriteSkinFile(ParseSkinDescription(description, "disc.skin", [](const std::string& p) {
               return LoadSkinPicture(kData + "/" + p);
             })));
  root.Write("disc/tools/setup.sh", "#!/bin/sh\necho setup\n");
  // Only the owner's run bit is added here, while Runnable looks at the bit for others. The tests
  // therefore also show that pack extends the right to run to everyone.
  fs::permissions(root.Path("disc/tools/setup.sh"), fs::perms::owner_exec, fs::perm_options::add);
  root.Write("disc/pages/main.htm", "<p>hello</p>");
  root.Write("disc/" + kLongName, "read me");
}

// The command word goes in front and the launcher option at the end, so callers give only the disc
// and the outputs. If errors is given, it is overwritten with both streams, standard output first.
int Pack(std::vector<std::string> args, std::string* errors = nullptr) {
  args.insert(args.begin(), "pack");
  args.insert(args.end(), {"--discmenu", kLauncher});
  std::ostringstream out, err;
  const int code = RunSkintool(args, out, err);
  if (errors) *errors = out.str() + err.str();
  return code;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted to be comparable with a
  // fixed list. Names that begin with a dot are included, so a hidden leftover would show as well.
  std::sort(names.begin(), names.end());
  return names;
}

// Looks at the bit for other users, since a disc is read by people who do not own its files. On a
// folder the same bit means that it may be entered.
bool Runnable(const std::string& path) { return (fs::status(path).permissions() & fs::perms::others_exec) != fs::perms::none; }

TEST(Pack, FolderHasTheDiscTheProgramAndTheStartFiles) {
  TempFolder root;
  MakeDisc(root);
  std::string report;
  ASSERT_EQ(Pack({root.Path("disc"), "--folder", root.Path("out")}, &report), 0) << report;
  // The output's parent folder is listed, not the output, because a work folder left beside it
  // would appear here.
  EXPECT_EQ(Entries(root.Path()), (std::vector<std::string>{"disc", "out"})) << "a temporary folder stayed behind";
  for (const char* file : {"init.str", "tools/setup.sh", "pages/main.htm", "docs/Read Me First, Please.txt"})
    EXPECT_EQ(root.Read(std::string("out/") + file), root.Read(std::string("disc/") + file)) << file;
  // The table holds both outcomes: a program keeps its right to run, and a page must not gain one.
  // "pages" is a folder, which needs the bit to be opened.
  struct Mode {
    const char* file;
    bool runnable;
  } modes[] = {{"tools/setup.sh", true},   {"pages/main.htm", false},  {"autorun.sh", true}, {"autorun", true},
               {".autorun", true},         {"discmenu-linux/discmenu", true}, {"pages", true}};
  for (const Mode& m : modes) EXPECT_EQ(Runnable(root.Path("out/") + m.file), m.runnable) << m.file;
  // Qt loads this plugin while running, so ldd on the program does not list it and it needs a
  // check of its own.
  EXPECT_TRUE(fs::is_regular_file(root.Path("out/discmenu-linux/plugins/platforms/libqxcb.so")));
  const std::vector<uint8_t> qtConf = root.Read("out/discmenu-linux/qt.conf");
  EXPECT_NE(std::string(qtConf.begin(), qtConf.end()).find("Plugins = plugins"), std::string::npos);

  // Qt and the xcb extension libraries come from the disc, glibc from the system.
  const TProgramRun ldd = RunProgram({"ldd", root.Path("out/discmenu-linux/discmenu")});
  ASSERT_EQ(ldd.ExitCode, 0) << ldd.Errors;
  // The closing slash keeps a folder whose name merely begins with "lib" from matching.
  const std::string carried = root.Path("out/discmenu-linux/lib/");
  int fromDisc = 0;
  std::istringstream lines(ldd.Output);
  for (std::string line; std::getline(lines, line);) {
    // ldd can exit with 0 although a library is missing, and says so only in that library's line.
    EXPECT_EQ(line.find("not found"), std::string::npos) << line;
    if (line.find("libQt6") != std::string::npos || line.find("libxcb-") != std::string::npos) {
      EXPECT_NE(line.find("=> " + carried), std::string::npos) << line;
    }
    if (line.find("libc.so.6") != std::string::npos) {
      EXPECT_EQ(line.find(carried), std::string::npos) << line;
    }
    // The comparison counts as 1 or 0, so this adds up the libraries found in the carried folder.
    fromDisc += line.find("=> " + carried) != std::string::npos;
  }
  // The checks in the loop apply only to lines that name certain libraries. Without this minimum,
  // a listing with no such lines would pass.
  EXPECT_GE(fromDisc, 3) << ldd.Output;

  // The C and C++ runtime the program was built with, unchanged, in a folder of its own.
  const std::string runtime = "out/discmenu-linux/runtime/";
  for (const char* library : {"ld-linux-x86-64.so.2", "libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1"}) {
    // These must stay out of lib: the C library and its loader have to match each other, so a
    // carried libc found beside the Qt libraries could meet the system's loader.
    EXPECT_FALSE(fs::exists(root.Path("out/discmenu-linux/lib/") + library)) << library;
    // Systems differ in whether this folder lies under /lib or /usr/lib, so the second is taken
    // when the first lacks the file.
    const std::string system = fs::exists("/lib/x86_64-linux-gnu/" + std::string(library))
                                   ? "/lib/x86_64-linux-gnu/" + std::string(library)
                                   : "/usr/lib/x86_64-linux-gnu/" + std::string(library);
    EXPECT_EQ(RunProgram({"cmp", root.Path(runtime + library), system}).ExitCode, 0) << library;
  }
  // The loader has to be executable to be started as a program, with the real program as its
  // argument.
  EXPECT_TRUE(Runnable(root.Path(runtime + "ld-linux-x86-64.so.2")));
  const std::vector<uint8_t> script = root.Read("out/autorun.sh");
  const std::string text(script.begin(), script.end());
  // Each text stops before the last part of the version, because that part depends on the system
  // the launcher was built on.
  for (const char* need : {"at_least \"${glibc#glibc }\" 2.", "defines libstdc++.so.6 GLIBCXX_3.4.",
                           "defines libstdc++.so.6 CXXABI_1.3.", "defines libgcc_s.so.1 GCC_"})
    EXPECT_NE(text.find(need), std::string::npos) << need << " in\n" << text;
}

// What the carried files need of the runtime: the highest glibc release of any glibc library, and
// the highest version of each C++ runtime family; private and other libraries' versions are not.
TEST(Pack, RuntimeNeedsAreTheHighestVersionsRequired) {
  const std::string program =
      "Version References:\n"
      "  required from libm.so.6:\n"
      "    0x06969194 0x00 12 GLIBC_2.29\n"
      "  required from libc.so.6:\n"
      "    0x09691a75 0x00 05 GLIBC_2.2.5\n"
      "    0x06969197 0x00 04 GLIBC_2.34\n"
      "    0x0963cf85 0x00 03 GLIBC_PRIVATE\n"
      "  required from libstdc++.so.6:\n"
      "    0x0297f869 0x00 25 GLIBCXX_3.4.9\n"
      "    0x0297f879 0x00 33 GLIBCXX_3.4.29\n"
      "    0x0afd17f1 0x00 34 CXXABI_1.3.11\n"
      "  required from libQt6Core.so.6:\n"
      "    0x058a2914 0x00 28 Qt_6.4\n"
      "    0x058a2914 0x00 29 GLIBC_9.9\n";
  const std::string library =
      "  required from libc.so.6:\n"
      "    0x06969197 0x00 04 GLIBC_2.35\n"
      "  required from libgcc_s.so.1:\n"
      "    0x0b792650 0x00 22 GCC_3.0\n"
      "    0x0b792650 0x00 22 GCC_4.2.0\n"
      "  required from libstdc++.so.6:\n"
      "    0x0297f869 0x00 25 GLIBCXX_3.4.21\n"
      "    0x0afd17f1 0x00 34 CXXABI_1.3.13\n";
  // Both calls add to the same object, so the result must be the highest of the two listings
  // together, not that of the last one read.
  TRuntimeNeeds needs;
  AddRuntimeNeeds(program, needs);
  AddRuntimeNeeds(library, needs);
  // libm asks for 2.29 and libc for 2.34 in the first listing, and the second raises it to 2.35.
  // GLIBC_PRIVATE has no number, and the 9.9 stands under a Qt library, so neither counts.
  EXPECT_EQ(needs.Glibc, "2.35");
  // The order of the entries is not part of the contract, so they are sorted by version name:
  // CXXABI, GCC, GLIBCXX.
  std::sort(needs.Cxx.begin(), needs.Cxx.end(),
            [](const TRuntimeVersion& a, const TRuntimeVersion& b) { return a.Version < b.Version; });
  // Versions must be compared part by part as numbers: 3.4.29 is above 3.4.9, though as text "9"
  // would sort after "29".
  EXPECT_EQ(needs.Cxx, (std::vector<TRuntimeVersion>{{"libstdc++.so.6", "CXXABI_1.3.13"},
                                                     {"libgcc_s.so.1", "GCC_4.2.0"},
                                                     {"libstdc++.so.6", "GLIBCXX_3.4.29"}}));
}

TEST(Pack, ImageHasRockRidgeAndJolietNamesAndTheSameBytesEachTime) {
  TempFolder root;
  MakeDisc(root);
  std::string report;
  ASSERT_EQ(Pack({root.Path("disc"), "-o", root.Path("a.iso"), "--label", "DEMO"}, &report), 0) << report;
  ASSERT_EQ(Pack({root.Path("disc"), "-o", root.Path("b.iso"), "--label", "DEMO"}, &report), 0) << report;
  // cmp exits with 0 only for identical files, so a time of packing or a random identifier stored
  // in the image would fail here.
  EXPECT_EQ(RunProgram({"cmp", root.Path("a.iso"), root.Path("b.iso")}).ExitCode, 0) << "two packs of one disc differ";
  EXPECT_EQ(Entries(root.Path()), (std::vector<std::string>{"a.iso", "b.iso", "disc"}));

  // Rock Ridge: names and modes as on the author's disk.
  const TProgramRun rockRidge =
      RunProgram({"xorriso", "-indev", root.Path("a.iso"), "-find", "/", "-exec", "lsdl", "--"});
  ASSERT_EQ(rockRidge.ExitCode, 0) << rockRidge.Errors;
  for (const char* file : {"/init.str", "/tools/setup.sh", "/pages/main.htm", "/docs/Read Me First, Please.txt",
                           "/autorun.sh", "/autorun", "/.autorun", "/discmenu-linux/discmenu",
                           "/discmenu-linux/qt.conf", "/discmenu-linux/plugins/platforms/libqxcb.so",
                           "/discmenu-linux/lib/libQt6Core.so.6"})
    EXPECT_NE(rockRidge.Output.find(std::string("'") + file + "'"), std::string::npos) << file << "\n" << rockRidge.Output;
  for (const char* runnable : {"'/tools/setup.sh'", "'/autorun.sh'", "'/discmenu-linux/discmenu'"}) {
    const size_t at = rockRidge.Output.find(runnable);
    ASSERT_NE(at, std::string::npos);
    // Goes back from the name to the start of its line. For a name on the first line rfind returns
    // npos, and adding 1 wraps it to 0, which is the right start.
    const size_t lineStart = rockRidge.Output.rfind('\n', at) + 1;
    // The ten characters are the file type and three groups of rights. The source script was
    // runnable by its owner only, yet all three groups carry the x here.
    EXPECT_EQ(rockRidge.Output.substr(lineStart, 10), "-rwxr-xr-x") << runnable;
  }

  // Joliet (read without Rock Ridge): the long name in its letter case, for Windows; plain ISO 9660
  // names could not hold it.
  const std::vector<std::string> names = {"-indev", root.Path("a.iso"), "-find", "/", "-name", "Read*"};
  for (const char* tree : {"norock", "ecma119"}) {
    // xorriso carries out its arguments in order, so the choice of name tree must come before
    // -indev loads the image.
    std::vector<std::string> argv = {"xorriso", "-read_fs", tree};
    argv.insert(argv.end(), names.begin(), names.end());
    const TProgramRun listed = RunProgram(argv);
    ASSERT_EQ(listed.ExitCode, 0) << listed.Errors;
    // The long name must be found with "norock", which falls back to Joliet, and must not be found
    // with "ecma119", which reads the plain names. Making tree a std::string compares its text and
    // not its address.
    EXPECT_EQ(listed.Output.find("'/docs/Read Me First, Please.txt'") != std::string::npos, tree == std::string("norock"))
        << tree << "\n" << listed.Output;
  }
}

// The skintool of a build folder carries the discmenu built beside it, says what it wrote, and
// writes over its own earlier output only: an image or a folder of the author's is kept.
TEST(Pack, FindsTheBuiltProgramReportsAndReplacesOnlyItsOwnOutput) {
  TempFolder root;
  MakeDisc(root);
  const std::string skintool = DISCMENU_BINARY_DIR "/tools/skintool/skintool";
  // Runs without the --discmenu option that the Pack helper adds, so the tool has to find the
  // launcher from its own place in the build folder.
  const TProgramRun first = RunProgram({skintool, "pack", root.Path("disc"), "--folder", root.Path("out")});
  ASSERT_EQ(first.ExitCode, 0) << first.Output << first.Errors;
  for (const std::string& said : {"wrote the folder " + root.Path("out") + ": ", std::string(" files, "),
                                  std::string("carried " DISCMENU_BINARY_DIR "/src/launcher/discmenu as discmenu-linux/discmenu, with ")})
    EXPECT_NE(first.Output.find(said), std::string::npos) << said << " in\n" << first.Output;
  // A file added after packing must not stop the folder from being recognised as pack's own, and
  // it must be gone after the next pack.
  root.Write("out/stale.txt", "from the earlier pack");
  std::string report;
  EXPECT_EQ(Pack({root.Path("disc"), "--folder", root.Path("out")}, &report), 0) << report;
  EXPECT_FALSE(fs::exists(root.Path("out/stale.txt"))) << "the earlier layout is replaced";
  EXPECT_TRUE(fs::exists(root.Path("out/autorun.sh")));

  root.Write("mine/notes.txt", "the author's");
  root.Write("mine.iso", "the author's");
  for (const char* option : {"--folder", "-o"}) {
    const std::string target = root.Path(option == std::string("-o") ? "mine.iso" : "mine");
    EXPECT_EQ(Pack({root.Path("disc"), option, target}, &report), kExitFailure) << option;
    EXPECT_NE(report.find("already exists and is not an earlier output of pack"), std::string::npos) << report;
  }
  // "the author's" is 12 bytes long, so an unchanged size shows that the refused pack did not
  // overwrite or empty the file.
  EXPECT_EQ(root.Read("mine/notes.txt").size(), 12u);
  EXPECT_EQ(root.Read("mine.iso").size(), 12u);
}

// A disc that cannot be packed: nothing is written, not even in part.
TEST(Pack, RefusedDiscsLeaveNothing) {
  // Each case makes its own disc in a new folder and expects its own exit code: faults found by
  // the check give kExitErrorsFound, and faults met while packing give kExitFailure.
  struct Case {
    const char* name;
    std::function<void(const TempFolder&)> make;
    int exitCode;
    std::string message;
  } cases[] = {
      {"check finds an error", [](const TempFolder& r) { MakeDisc(r, "pages\\missing.htm"); }, kExitErrorsFound,
       "nothing packed"},
      {"a link out of the disc",
       [](const TempFolder& r) {
         MakeDisc(r);
         // Following the link would carry a file of the author's system onto the disc, so pack
         // refuses it.
         fs::create_symlink("/etc/passwd", r.Path("disc/docs/passwd"));
       },
       kExitFailure, "leads out of the disc folder"},
      {"a start file of its own",
       [](const TempFolder& r) {
         MakeDisc(r);
         // pack writes a start file of this name itself, so the disc's own file would clash with
         // it.
         r.Write("disc/autorun.sh", "#!/bin/sh\n");
       },
       kExitFailure, "autorun.sh"},
  };
  for (const Case& c : cases) {
    TempFolder root;
    c.make(root);
    std::string report;
    // Both outputs are asked for at once, so the check below covers the folder and the image
    // together.
    EXPECT_EQ(Pack({root.Path("disc"), "--folder", root.Path("out"), "-o", root.Path("disc.iso")}, &report),
              c.exitCode)
        << c.name;
    EXPECT_NE(report.find(c.message), std::string::npos) << c.name << ": " << report;
    // Only the source disc may remain, which rules out both outputs and any work folder beside
    // them.
    EXPECT_EQ(Entries(root.Path()), std::vector<std::string>{"disc"}) << c.name;
  }
}

}  // namespace
