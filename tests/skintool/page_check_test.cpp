// check follows the pages a disc shows: from a pane's start page and the pages actions load,
// through frame sets and local links, to every picture, style sheet, frame and link target.
#include "tools/skintool/skin_check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data_folder.h"
#include "launcher/skin_file.h"
#include "temp_folder.h"
#include "tools/skintool/skin_description.h"
#include "tools/skintool/skin_pictures.h"
#include "tools/skintool/skintool.h"

namespace {

// Picture paths in the description are resolved under the test data folder, so a test's disc
// folder needs no copy of window.bmp.
std::vector<uint8_t> CompilePageDisc(const std::string& description) {
  return WriteSkinFile(ParseSkinDescription(
      description, "disc.skin", [](const std::string& path) { return LoadSkinPicture(kData + "/" + path); }));
}

// Gives the check two ways into the pages: the pane's text names welcome.htm and the load action
// names frames.htm. In the first test no page links to frames.htm, so its findings can come only
// from the action.
const std::string kPageDiscSkin =
    "picture window.bmp\ntranscolor #FF00FF\n"
    "pane main\n bounds 8 0 4 4\n text \"1-pages\\welcome.htm\"\n"
    "button go\n bounds 0 0 8 4\n"
    "action go open \"!setup.exe\"\naction go load 1 \"pages\\frames.htm\"\n";

// The findings about pages (those about init.str itself are check_test's).
std::vector<TFinding> CheckSkinFolderPagesOnly(const std::string& dir) {
  std::vector<TFinding> pages;
  // The returned vector lives until the loop ends, so its findings can be moved out.
  for (TFinding& f : CheckSkinFolder(dir))
    if (f.File != "init.str") pages.push_back(std::move(f));
  return pages;
}

// Joins each finding as "file: where: text", the form the expected strings below use; no findings
// give an empty string.
std::string PageFindingLines(const std::vector<TFinding>& findings) {
  std::string out;
  for (const TFinding& f : findings) out += f.File + ": " + f.Where + ": " + f.Text + "\n";
  return out;
}

TEST(PageCheck, EveryMissingResourceOfEveryPageReached) {
  // The disc is the subfolder disc/, which leaves room beside it for outside.htm. That file
  // exists, so the finding about it must come from leaving the disc, not from a missing target.
  TempFolder root;
  const TempFolder& disc = root;
  disc.Write("disc/init.str", CompilePageDisc(kPageDiscSkin));
  disc.Write("disc/setup.exe", "");
  // Empty files are enough as targets, since the findings expected here concern names and places,
  // not contents.
  disc.Write("disc/img/logo.png", "");
  // Reached only through the link styled.htm#top, so the finding about none.gif shows that the
  // link was followed with its fragment cut off.
  disc.Write("disc/pages/styled.htm", "<img src=\"../img/none.gif\">");
  disc.Write("disc/pages/style.css", "");
  disc.Write("disc/pages/Shown.htm", "");
  disc.Write("outside.htm", "");
  // The expected findings name lines of this text, counted from 1 at <html>; a line added in
  // between shifts the numbers after it.
  disc.Write("disc/pages/welcome.htm",
             "<html>\n<link rel=stylesheet href=\"style.css\">\n"
             "<body background=\"../img/logo.png\">\n"
             "<img src=\"../img/lgo.png\">\n"                       // line 4: missing, near miss
             "<a href=\"stiled.htm\">x</a>\n"                       // line 5: missing link, near miss
             "<a href=\"styled.htm#top\">followed</a>\n"            // a sibling page, followed
             "<a href=\"https://example.org/\">web</a> <a href=\"#here\">here</a>\n"
             "<a href=\"..\\..\\outside.htm\">out</a>\n"            // line 8: leaves the disc
             "<img src=\"../IMG/LOGO.PNG\">\n"                      // line 9: found only ignoring case
             "<!-- <img src=\"commented.png\"> -->\n"
             "<a href=\"docs\\readme.txt\">root rule</a>\n");       // line 11: missing from page and root
  disc.Write("disc/pages/frames.htm",
             "<frameset cols=\"*,*\"><frame src=\"shown.htm\"><frame src=\"left.htm\"></frameset>");
  const std::string found = PageFindingLines(CheckSkinFolderPagesOnly(root.Path("disc")));
  // Each text is searched for on its own, so the order of findings is free and an extra one goes
  // unnoticed here.
  for (const char* expected : {
           "pages/welcome.htm: line 4: picture ../img/lgo.png does not exist; did you mean ../img/logo.png?",
           "pages/welcome.htm: line 5: link stiled.htm does not exist; did you mean styled.htm?",
           "pages/welcome.htm: line 8: link ..\\..\\outside.htm leads out of the disc folder",
           "pages/welcome.htm: line 9: picture ../IMG/LOGO.PNG differs in letter case from img/logo.png",
           "pages/welcome.htm: line 11: link docs\\readme.txt does not exist",
           "pages/styled.htm: line 1: picture ../img/none.gif does not exist",
           "pages/frames.htm: line 1: frame shown.htm differs in letter case from pages/Shown.htm",
           "pages/frames.htm: line 1: frame left.htm does not exist",
       })
    EXPECT_NE(found.find(expected), std::string::npos) << expected << "\nin\n" << found;
  // These must stay silent: a style sheet that exists, a picture inside a comment, a web address
  // and an anchor within the page.
  EXPECT_EQ(found.find("style.css"), std::string::npos) << found;
  EXPECT_EQ(found.find("commented"), std::string::npos) << found;
  EXPECT_EQ(found.find("example.org"), std::string::npos) << found;
  EXPECT_EQ(found.find("#here"), std::string::npos) << found;

  // Warnings only: check exits with 1, or 0 when told that warnings are fine.
  std::ostringstream out, err;
  EXPECT_EQ(RunSkintool({"check", root.Path("disc")}, out, err), kExitFailure) << out.str();
  EXPECT_NE(out.str().find(root.Path("disc") + "/pages/welcome.htm: warning: line 4: picture"), std::string::npos)
      << out.str();
  // Both streams still hold the first run's output, so only the exit code is compared.
  EXPECT_EQ(RunSkintool({"check", root.Path("disc"), "--warnings-ok"}, out, err), 0);
}

TEST(PageCheck, SoundPagesHaveNoFinding) {
  TempFolder disc;
  disc.Write("init.str", CompilePageDisc(kPageDiscSkin));
  disc.Write("setup.exe", "");
  disc.Write("img/logo.png", "");
  // Lies at the disc's root while the page linking to docs\readme.txt is in pages/, so the link
  // resolves only from the root.
  disc.Write("docs/readme.txt", "");
  disc.Write("pages/welcome.htm",
             "<img src=\"../img/logo.png\"><a href=\"docs\\readme.txt\">root rule</a><a href=\"frames.htm\">f</a>"
             "<a href=\"mailto:a@example.org\">m</a><img src=\"/img/logo.png\">");
  // welcome.htm links back to this frame set, so the pages form a loop that the check has to get
  // out of.
  disc.Write("pages/frames.htm", "<frameset cols=\"*\"><frame src=\"welcome.htm\"></frameset>");
  // Comparing with an empty string makes a failure print the unexpected findings.
  EXPECT_EQ(PageFindingLines(CheckSkinFolderPagesOnly(disc.Path())), "");
}

}  // namespace
