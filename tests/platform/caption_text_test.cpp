// Captions of labels and buttons: "&&", accelerator marks and line breaks.
#include "platform/caption_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptionText, AmpersandsAcceleratorsAndLineBreaks) {
  struct Case {
    const char* caption;
    std::vector<TCaptionLine> lines;
  } cases[] = {
      {"Plain", {{u"Plain", -1}}},
      {"&Start", {{u"Start", 0}}},
      {"Sa&ve && quit", {{u"Save & quit", 2}}},
      {"&&&X", {{u"&X", 1}}},
      {"One\r\nT&wo", {{u"One", -1}, {u"Two", 1}}},
      {"A\n\nB", {{u"A", -1}, {u"", -1}, {u"B", -1}}},
      {"&Диск", {{u"Диск", 0}}},
      {"&a &b", {{u"a b", 0}}},  // the first mark counts
      {"End&", {{u"End&", -1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CaptionLines(c.caption), c.lines) << c.caption;
}

}  // namespace
