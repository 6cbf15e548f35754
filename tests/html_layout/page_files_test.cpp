// The files a page names, as htmlshot reads them: includes, style sheets and pictures come only
// from inside the disc's root folder (the page's folder unless another root is given); includes
// are bounded, read once, and a page that includes itself stops at once.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "../support/repeat.h"
#include "html/viewers/include_files.h"
#include "html/viewers/page_folder.h"
#include "render_helpers.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a small disc in a fresh temporary folder, with a secret and a style sheet beside
// it and a symbolic link inside it that leads out. Two tests render pages written there and judge
// from the dump what was read; the other two call the include reader and the picture name lookup
// directly. All paths hang from FTop, which SetUp fills before a test body runs.
class PageFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/discmenu-pagefiles-XXXXXX";
    // mkdtemp writes the chosen name into pattern, so that must be a writable array. canonical
    // then resolves symbolic links, so expected paths built from FTop contain none.
    FTop = fs::canonical(mkdtemp(pattern)).string();
    fs::create_directories(FTop + "/disc/sub");
    Write("secret.txt", "SECRET");
    Write("outside.css", "p { margin-left: 200px }");
    Write("disc/inside.css", "p { margin-left: 100px }");
    // The link's name lies inside the disc but its target does not, so comparing names alone would
    // let it through.
    fs::create_symlink(FTop + "/secret.txt", FTop + "/disc/link.txt");
  }
  void TearDown() override { fs::remove_all(FTop); }
  // name is relative to FTop, not to the disc, and its folder must already exist because the
  // stream creates none. The temporary stream closes at the end of the statement, so the file is
  // complete before it is read.
  void Write(const std::string& name, const std::string& text) { std::ofstream(FTop + "/" + name, std::ios::binary) << text; }
  std::string Dump(const std::string& pageName, const std::string& root = "") {
    TRenderOptions options;
    options.Root = root;
    return RenderFile(FTop + "/" + pageName, options).Dump();
  }
  static int Count(const std::string& text, const std::string& piece) {
    int n = 0;
    // Moves on by one character, so overlapping occurrences count too: "aa" is found twice in
    // "aaa".
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
  }
  std::string FTop;
};

TEST_F(PageFilesTest, NothingOutsideTheDiscIsRead) {
  Write("disc/page.htm",
        "<link rel=stylesheet href=\"../outside.css\"><!--#include file=\"../secret.txt\" -->"
        "<!--#include virtual=\"link.txt\" --><!--#include file=\"sub/../../secret.txt\" --><p>text");
  const std::string dump = Dump("disc/page.htm");
  EXPECT_FALSE(DumpHas(dump, "SECRET")) << dump;
  Write("disc/plain.htm", "<p>text");
  Write("disc/outside-sheet.htm", "<link rel=stylesheet href=\"../outside.css\"><p>text");
  Write("disc/inside-sheet.htm", "<link rel=stylesheet href=\"inside.css\"><p>text");
  EXPECT_EQ(Dump("disc/outside-sheet.htm"), Dump("disc/plain.htm")) << "the sheet outside is not read";
  EXPECT_NE(Dump("disc/inside-sheet.htm"), Dump("disc/plain.htm")) << "the sheet inside is read";
  // With the folder above as the root, the same names are inside.
  const std::string wider = Dump("disc/page.htm", FTop);
  // One SECRET for each include: the parent path, the link and the path through sub.
  EXPECT_EQ(Count(wider, "SECRET"), 3) << wider;
}

TEST_F(PageFilesTest, APageThatIncludesItselfStopsAtOnce) {
  Write("disc/self.htm", "<p>top" + Repeat("<!--#include file=\"self.htm\" -->", 1000));
  Write("disc/a.htm", "<p>in a<!--#include file=\"b.htm\" -->");
  Write("disc/b.htm", "<p>in b<!--#include file=\"a.htm\" -->");
  Write("disc/chain.htm", "<!--#include file=\"a.htm\" --><!--#include file=\"a.htm\" -->");
  EXPECT_EQ(Count(Dump("disc/self.htm"), "top"), 1);
  const std::string chain = Dump("disc/chain.htm");
  // a includes b, b's include of a (still being read) stops; the page's second include is read.
  EXPECT_EQ(Count(chain, "in a"), 2) << chain;
  // Each include of a.htm brings b.htm with it, so two includes give two of both texts.
  EXPECT_EQ(Count(chain, "in b"), 2) << chain;
}

TEST_F(PageFilesTest, IncludesAreBoundedPerFileAndPerPage) {
  Write("disc/big.txt", std::string(TIncludeFiles::kMaxIncludeFileBytes + 1, 'x'));
  // With the three bytes of the tag this is five bytes under the limit for one file, so only the
  // limit for the page can stop the ten includes.
  Write("disc/part.txt", "<p>" + std::string(TIncludeFiles::kMaxIncludeFileBytes - 8, 'p'));
  Write("disc/page.htm", "<p>start<!--#include file=big.txt -->" + Repeat("<!--#include file=part.txt -->", 10));
  TIncludeFiles includes(FTop + "/disc/page.htm", FTop + "/disc", FTop + "/disc");
  EXPECT_EQ(includes.Include("include", {"file=big.txt"}, std::nullopt), "");
  size_t total = 0;
  for (int i = 0; i < 10; ++i) total += includes.Include("include", {"file=part.txt"}, std::nullopt).size();
  EXPECT_LE(total, TIncludeFiles::kMaxIncludedBytes);
  // Without this, refusing every include would also pass the upper bound.
  EXPECT_GT(total, 0u);
}

TEST_F(PageFilesTest, PictureNamesOutsideTheDiscNameNoFile) {
  Write("picture.gif", "GIF89a");
  Write("disc/picture.gif", "GIF89a");
  const std::string disc = FTop + "/disc";
  TFolderListings listings;
  EXPECT_EQ(ExpandPictureName("PICTURE.gif", disc, disc, disc, listings), disc + "/picture.gif");
  // A picture.gif does exist above the disc, so the empty answer comes from the root and not from
  // a missing file.
  EXPECT_EQ(ExpandPictureName("../picture.gif", disc, disc, disc, listings), "");
  EXPECT_EQ(ExpandPictureName("sub/../../picture.gif", disc, disc, disc, listings), "");
  EXPECT_EQ(ExpandPictureName("link.txt", disc, disc, disc, listings), "");
}

}  // namespace
