// check on a table of broken discs: each finds its problem with the right severity; a sound disc
// gives no finding; the exit code follows the worst finding.
#include "tools/skintool/skin_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "launcher/skin_file.h"
#include "data_folder.h"
#include "temp_folder.h"
#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

namespace {

// A 16 x 10 picture whose corners (but not the bottom-right one) are magenta.
const std::string kHead = "picture window.bmp\ntranscolor #FF00FF\n";
// The text ends inside the button's block, so a row can append further indented lines, such as a
// glyph, and they still belong to this button.
const std::string kButton = "button go\n bounds 0 0 8 4\n";

// Turns a description into the bytes of an init.str in memory. Pictures are looked up in the test
// data folder, not on the disc under test, so a disc needs no picture files of its own.
std::vector<uint8_t> Compile(const std::string& description) {
  return WriteSkinFile(ParseSkinDescription(
      description, "disc.skin", [](const std::string& path) { return LoadSkinPicture(kData + "/" + path); }));
}

// One row of the table: how to build the disc, and the finding it must cause.
struct BrokenDisc {
  const char* Name;
  // A function rather than finished bytes, so the file is built when MakeDisc calls it and not
  // while the table is set up.
  std::function<std::vector<uint8_t>()> InitStr;  // empty: no init.str at all
  std::vector<std::string> Files;                 // other files of the disc (empty)
  TSeverity Severity;
  // Searched for in "place: text", so a row may match the place, the text or a piece across both.
  std::string Finding;  // part of the finding's place and text
};

// Makes a row from a description that compiles. Discs whose file is broken or absent are written
// out as BrokenDisc instead. The lambda keeps its own copy of the description, as it runs long
// after this call has returned.
BrokenDisc Disc(const char* name, const std::string& description, std::vector<std::string> files, TSeverity severity,
                const std::string& finding) {
  return {name, [description] { return Compile(description); }, std::move(files), severity, finding};
}

void MakeDisc(const TempFolder& disc, const BrokenDisc& row) {
  // An empty function means that the file is not written at all, which differs from an empty file.
  if (row.InitStr) disc.Write("init.str", row.InitStr());
  // The files have no content; their names alone decide whether a target is found.
  for (const std::string& file : row.Files) disc.Write(file, "");
}

// Puts each finding on a line of its own. It explains failures, and since no findings give an
// empty text, the tests for sound discs compare its result with "".
std::string Describe(const std::vector<TFinding>& findings) {
  std::string out;
  for (const TFinding& f : findings)
    out += std::string(f.Severity == TSeverity::Error ? "error: " : "warning: ") + f.Where + ": " + f.Text + "\n";
  return out;
}

class CheckFinds : public ::testing::TestWithParam<BrokenDisc> {};

// Looks for one finding with both the right severity and the expected text. Further findings are
// allowed, because a broken disc often has more than one problem.
TEST_P(CheckFinds, TheProblemWithItsSeverity) {
  TempFolder disc;
  MakeDisc(disc, GetParam());
  const std::vector<TFinding> findings = CheckSkinFolder(disc.Path());
  bool found = false;
  for (const TFinding& f : findings)
    found = found || (f.Severity == GetParam().Severity && (f.Where + ": " + f.Text).find(GetParam().Finding) != std::string::npos);
  EXPECT_TRUE(found) << Describe(findings);
}

// The leading "!" marks the default item, the one Enter runs. Rows about other problems include it
// so that a missing default item does not add a warning; they list setup.exe so that the target
// exists.
const std::string kDefault = "action go open \"!setup.exe\"\n";

// Some rows rest on numbers. The second button at (6, 2) overlaps the first, which ends at (8, 4).
// The label at (10, 8) of size 10 x 10 ends at (20, 18), outside 16 x 10. A record of unknown kind
// takes place 0 in the file but gets no control: the button "go" is compiled to index 1, yet that
// index then reaches the next button, control 2, or nothing when there is no further one.
INSTANTIATE_TEST_SUITE_P(
    Discs, CheckFinds,
    ::testing::Values(
        BrokenDisc{"NoSkinFile", nullptr, {}, TSeverity::Error, "init.str: Cannot open file init.str"},
        BrokenDisc{"TruncatedFile",
                   [] {
                     // Starts from a sound file and cuts the last ten bytes off, so that the
                     // header is still right and the data runs out later.
                     std::vector<uint8_t> bytes = Compile(kHead + kButton + kDefault);
                     bytes.resize(bytes.size() - 10);
                     return bytes;
                   },
                   {"setup.exe"}, TSeverity::Error, "the file ends before everything it announces"},
        BrokenDisc{"TooManyActions",
                   [] {  // no picture, colour 0, no controls, 300 actions
                     // Four little-endian 32-bit fields. The last is 0x0000012C = 300, and it is
                     // the count that is refused, not the lack of the actions themselves.
                     return std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x2C, 0x01, 0, 0};
                   },
                   {}, TSeverity::Error, "init.str holds 300 actions"},
        Disc("NoPicture", "picture none\ntranscolor #FF00FF\n" + kButton + kDefault, {"setup.exe"}, TSeverity::Error,
             "window picture: there is none"),
        BrokenDisc{"PictureNotABitmap",
                   [] {
                     // Built directly, without a description, because the picture is to be
                     // invalid: it begins with the letters of a bitmap, but no usable header
                     // follows.
                     TSkinFile skin;
                     skin.Picture = {'B', 'M', 1, 2, 3};
                     return WriteSkinFile(skin);
                   },
                   {}, TSeverity::Error, "window picture: Bitmap image is not valid"},
        Disc("MissingStartPage", kHead + "pane p\n bounds 0 0 4 4\n text \"1-pages\\main.htm\"\n" + kButton + kDefault,
             {"setup.exe"}, TSeverity::Error, "control 0 (pane \"1-pages\\main.htm\"): the start page \"pages\\main.htm\" does not exist"),
        Disc("MissingActionTarget", kHead + kButton + "action go open \"!tools\\run.exe\"\n", {}, TSeverity::Error,
             "action 0: the target"),
        Disc("BangPathInPaneAction", kHead + "pane p\n bounds 8 0 4 4\n text 1-\n" + kButton + kDefault +
                 "action go load 1 \"!page.htm\"\n",
             {"setup.exe", "!page.htm"}, TSeverity::Error, "action 1: loads the \"!\" path \"!page.htm\" into pane 1"),
        Disc("DefaultItemLoadsAPane", kHead + "pane p\n bounds 8 0 4 4\n text 1-\n" + kButton +
                 "action go load 1 \"!page.htm\"\n",
             {"!page.htm"}, TSeverity::Warning, "Enter passes over it"),
        Disc("SecondDefaultItem", kHead + kButton + kDefault + "action go open \"!other.exe\"\n", {"setup.exe", "other.exe"},
             TSeverity::Warning, "action 1: a second default item"),
        Disc("NoDefaultItem", kHead + kButton + "action go open \"setup.exe\"\n", {"setup.exe"}, TSeverity::Warning,
             "Enter does nothing"),
        Disc("ActionNamesNoControl", kHead + kButton + kDefault + "action @5 close\n", {"setup.exe"}, TSeverity::Error,
             "action 1: control index 5 names no control"),
        Disc("ActionOfALabel", kHead + kButton + "label l\n bounds 8 4 4 4\n" + kDefault + "action l close\n",
             {"setup.exe"}, TSeverity::Warning, "control 1 (label \"\") is not a button: no click runs the action"),
        Disc("LoadIntoAMissingPane", kHead + kButton + kDefault + "action go load 2 page.htm\n", {"setup.exe", "page.htm"},
             TSeverity::Error, "no pane has the number 2"),
        Disc("MissingPaneNamesTheControlAndThePanes",
             kHead + "pane p\n bounds 8 0 4 4\n text 1-\n" + kButton + kDefault + "action go load 3 page.htm\n",
             {"setup.exe", "page.htm"}, TSeverity::Error,
             "action 1: control 1 (button \"\") loads \"page.htm\" into pane 3, but no pane has the number 3 (the "
             "skin's only pane is 1)"),
        Disc("NearMissTarget", kHead + kButton + "action go open \"!program.htm\"\n", {"programs.htm"}, TSeverity::Error,
             "action 0: the target program.htm does not exist; did you mean programs.htm? (looked for as "),
        Disc("NearMissInAFolder", kHead + kButton + "action go open \"!imgs\\Lgo.png\"\n", {"img/logo.png"},
             TSeverity::Error, "did you mean img\\logo.png?"),
        Disc("NearMissStartPage", kHead + "pane p\n bounds 8 0 4 4\n text \"1-pages\\welcom.htm\"\n" + kButton + kDefault,
             {"setup.exe", "pages/welcome.htm"}, TSeverity::Error, "did you mean pages\\welcome.htm?"),
        Disc("PaneNumberBeyond254", kHead + "pane p\n bounds 8 0 4 4\n text 300-\n" + kButton + kDefault, {"setup.exe"},
             TSeverity::Warning, "pane number 300 is outside 0 .. 254"),
        Disc("OverlappingButtons", kHead + kButton + "button go2\n bounds 6 2 4 4\n" + kDefault, {"setup.exe"},
             TSeverity::Warning, "control 1 (button \"\"): overlaps control 0 (button \"\")"),
        Disc("ControlOutsideThePicture", kHead + kButton + "label l\n bounds 10 8 10 10\n" + kDefault, {"setup.exe"},
             TSeverity::Warning, "reaches outside the 16 x 10 picture"),
        Disc("NoTransparentPixel", "picture window.bmp\ntranscolor #123456\n" + kButton + kDefault, {"setup.exe"},
             TSeverity::Warning, "no pixel has the transparent colour"),
        Disc("UnknownRecordShiftsIndexes", kHead + "record r\n kind 9\n" + kButton + "button go2\n bounds 8 4 4 4\n" + kDefault,
             {"setup.exe"}, TSeverity::Error, "action 0: control index 1 reaches control 2 (button \"\")"),
        Disc("UnknownRecordLeavesIndexEmpty", kHead + "record r\n kind 9\n" + kButton + kDefault, {"setup.exe"},
             TSeverity::Error, "control index 1 is the place of control 1 (button \"\") in the file"),
        Disc("GlyphStripDoesNotDivide", kHead + kButton + " glyph glyph.bmp\n glyphs 5\n" + kDefault, {"setup.exe"},
             TSeverity::Warning, "12 pixels wide, which does not divide into 5 images"),
        // A solid 16 x 16 glyph is all its bottom-left pixel's colour: the button shows nothing.
        Disc("SolidGlyphShowsNothing", kHead + kButton + " glyph solid.bmp\n" + kDefault, {"setup.exe"},
             TSeverity::Warning, "the whole glyph is all in the glyph's transparent colour"),
        Disc("BlankImageOfAStrip", kHead + kButton + " glyph strip.bmp\n glyphs 2\n" + kDefault, {"setup.exe"},
             TSeverity::Warning, "glyph image 1 is all in the glyph's transparent colour")),
    [](const auto& info) { return std::string(info.param.Name); });

// Sound discs: nothing to report. Paths are written the Windows way in another letter case, the
// disc folder's own name is outside Windows-1251, and a picture whose opaque pixels stop short of
// its right and bottom edges is shaped where it is painted.
TEST(Check, SoundDiscsHaveNoFinding) {
  // The glyph is 12 pixels wide and so divides evenly into 3 images, unlike the 5 in the table
  // above.
  const std::string controls = "pane p\n bounds 8 0 4 4\n text \"1-Pages\\Main.HTM\"\n" + kButton +
                               " glyph glyph.bmp\n glyphs 3\n" + "action go open \"!Tools\\Setup.EXE\"\n" +
                               "action go load 1 \"pages\\next.htm\"\naction go close\n";
  const std::string variants[] = {
      kHead + controls,
      "picture glyph.bmp\ntranscolor #FF00FF\n" + controls,
      // Enter opens the default item of no control and then closes the window.
      kHead + kButton + "action go open \"tools\\setup.exe\"\naction none open \"!Tools\\Setup.EXE\"\naction none close\n",
  };
  for (const std::string& description : variants) {
    TempFolder root;
    // The two escaped bytes are one letter in UTF-8. They are in the path of the folder, not in
    // the skin file, so they must not disturb the search for targets.
    const std::string disc = "Pr\xC3\xA4sentation/disc/";
    root.Write(disc + "init.str", Compile(description));
    // The files are in lower case while the skin says Main.HTM and Setup.EXE, so the check has to
    // match names without regard to case, even on a file system that tells them apart.
    root.Write(disc + "pages/main.htm", "");
    root.Write(disc + "pages/next.htm", "");
    root.Write(disc + "tools/setup.exe", "");
    // Compared as text, so that a failure prints the unexpected findings.
    EXPECT_EQ(Describe(CheckSkinFolder(root.Path(disc))), "") << description;
  }
}

// Targets that work on the author's machine only: ".." and symbolic links out of the disc folder.
TEST(Check, TargetsLeadingOutOfTheDiscFolderAreNamed) {
  TempFolder root;
  // The targets really exist beside the disc folder. The finding must therefore be that they lead
  // out, not that they are missing.
  root.Write("outside/setup.exe", "");
  root.Write("outside/page.htm", "");
  // Three ways out: a start page with "..", an open target that looks harmless but passes through
  // a link, and a page that enters a folder first and then climbs two levels.
  root.Write("disc/init.str", Compile(kHead + "pane p\n bounds 8 0 4 4\n text \"1-..\\outside\\page.htm\"\n" + kButton +
                                      "action go open \"!tools\\setup.exe\"\naction go load 1 \"docs\\..\\..\\outside\\page.htm\"\n"));
  // This folder has to exist for the path "docs\..\..\outside" to be followed through the file
  // system.
  std::filesystem::create_directories(root.Path("disc/docs"));
  // With the link, tools\setup.exe is found although its text has no ".." in it; looking at the
  // text alone would miss it.
  std::filesystem::create_directory_symlink(root.Path("outside"), root.Path("disc/tools"));
  const std::string found = Describe(CheckSkinFolder(root.Path("disc")));
  for (const char* where : {"control 0 (pane \"1-..\\outside\\page.htm\"): \"..\\outside\\page.htm\" leads out",
                            "action 0: \"!tools\\setup.exe\" leads out", "action 1: \"docs\\..\\..\\outside\\page.htm\" leads out"})
    EXPECT_NE(found.find(where), std::string::npos) << where << " in\n" << found;
}

// Button targets that are web and mail addresses go to the desktop as they are: nothing to find.
TEST(Check, AddressTargetsAreAccepted) {
  for (const char* target : {"https://example.org/", "!http://example.org/a?b#c", "ftp://ftp.example.org/pub/",
                             "mailto:someone@example.org", "www.example.org"}) {
    TempFolder disc;
    // A target with "!" is itself the default item, and kDefault beside it would be reported as a
    // second one. The other targets need kDefault, or the check would warn that Enter does
    // nothing.
    const std::string defaultItem = target[0] == '!' ? "" : kDefault;
    disc.Write("init.str", Compile(kHead + kButton + defaultItem + "action go open \"" + target + "\"\n"));
    // Needed by kDefault; without it the missing target would be an error of its own.
    disc.Write("setup.exe", "");
    EXPECT_EQ(Describe(CheckSkinFolder(disc.Path())), "") << target;
  }
}

// The demo disc, built from its description as its build does, has nothing to report.
TEST(Check, TheDemoDiscChecksClean) {
  TempFolder disc;
  // Works on a copy, so init.str is not written into the source folder.
  std::filesystem::copy(DISCMENU_SOURCE_DIR "/examples/demo-disc/disc", disc.Path(),
                        std::filesystem::copy_options::recursive);
  std::ostringstream out, err;
  // Has to succeed before the check makes sense, so a failed build ends the test here and prints
  // the tool's errors.
  ASSERT_EQ(RunSkintool({"build", DISCMENU_SOURCE_DIR "/examples/demo-disc/demo.skin", "-o", disc.Path("init.str")}, out,
                        err),
            0)
      << err.str();
  EXPECT_EQ(RunSkintool({"check", disc.Path()}, out, err), 0) << out.str() << err.str();
}

// No findings give 0, warnings 1 and errors 2. The warning row lacks the "!" and so has no default
// item; the error row lacks it too, and its target is missing, so the error has to outweigh the
// warning.
TEST(Check, ExitCodeFollowsTheWorstFinding) {
  const struct {
    const char* Name;
    std::string Description;
    int ExitCode;
  } rows[] = {
      {"none", kHead + kButton + kDefault, 0},
      {"warnings", kHead + kButton + "action go open setup.exe\n", 1},
      {"errors", kHead + kButton + "action go open missing.exe\n", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.Name) + " with --warnings-ok");
    TempFolder disc;
    disc.Write("init.str", Compile(row.Description));
    disc.Write("setup.exe", "");
    std::ostringstream out, err;
    // The option turns code 1 into 0 and leaves 0 and 2 alone: it forgives warnings but not
    // errors.
    EXPECT_EQ(RunSkintool({"check", disc.Path(), "--warnings-ok"}, out, err), row.ExitCode == 1 ? 0 : row.ExitCode);
  }
  // The same rows again without the option, each on a fresh disc, so the plain codes are compared
  // directly.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    TempFolder disc;
    disc.Write("init.str", Compile(row.Description));
    disc.Write("setup.exe", "");
    std::ostringstream out, err;
    EXPECT_EQ(RunSkintool({"check", disc.Path()}, out, err), row.ExitCode) << out.str();
  }
}

}  // namespace
