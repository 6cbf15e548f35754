// htmlshot on frame-set pages ends cleanly every time: the application object it makes for the
// frames ends, its start-up threads done, before the program does (a frame set used to crash at
// exit in some runs, after the picture was written).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/run_program.h"

namespace {

namespace fs = std::filesystem;

const std::string kHtmlshotProgram = DISCMENU_BINARY_DIR "/tools/htmlshot/htmlshot";

TEST(HtmlshotFrames, FrameSetRendersEndCleanlyRunAfterRun) {
  char pattern[] = "/tmp/discmenu-frames-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/empty.htm") << "<frameset rows=\"*,*\"></frameset>";
  std::ofstream(dir + "/chain.htm") << "<frameset cols=\"*,*\"><frame src=\"a.htm\"><frame src=\"empty.htm\"></frameset>";
  std::ofstream(dir + "/a.htm") << "<p>first frame";
  for (const char* page : {"empty.htm", "chain.htm"}) {
    for (int run = 0; run < 8; ++run) {
      fs::remove(dir + "/out.png");
      const TProgramRun result = RunProgram({kHtmlshotProgram, dir + "/" + page, "-o", dir + "/out.png"});
      ASSERT_EQ(result.ExitCode, 0) << page << " run " << run << ": " << result.Errors;
      EXPECT_TRUE(fs::file_size(dir + "/out.png") > 0) << page;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
