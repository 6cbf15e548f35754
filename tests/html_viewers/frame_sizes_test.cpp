// Frame-set arithmetic: ROWS and COLS lists, shares of an extent, and dragging a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/viewers/frame_sizes.h"

namespace {

// One int carries three kinds of size: pixels are positive, n* is -n, and n% is -(100 + n), so 30%
// reads as -130. The limits keep the kinds apart: 200* stops at -99, just short of the
// percentages, and 950% stops at -1000. Pixels stay within 1 to 5000, and an empty entry counts as
// one share.
TEST(FrameSizesTest, ReadsSizeLists) {
  const struct {
    std::string value;
    std::vector<int> sizes;
  } cases[] = {
      {"100,*", {100, -1}},     {"30%,70%", {-130, -170}}, {"2*,*", {-2, -1}},       {"", {-1}},
      {"0", {1}},               {"99999", {5000}},         {"200*", {-99}},          {"950%", {-1000}},
      {" 10 px , , 3 *", {10, -1, -3}}, {"99999999999999999999999999,1", {5000, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFrameSizes(c.value), c.sizes) << c.value;
  std::string many;
  for (int i = 0; i < 30; ++i) many += "1,";
  EXPECT_EQ(ReadFrameSizes(many).size(), 20u) << "at most 20 entries";
}

// Shares divide what pixels and percentages leave: of 300, 30% takes 90 and the two stars get 105
// each.
TEST(FrameSizesTest, SharesOutTheExtent) {
  EXPECT_EQ(ShareOut({100, -1}, 396), (std::vector<int>{100, 296}));
  EXPECT_EQ(ShareOut({-130, -1, -1}, 300), (std::vector<int>{90, 105, 105}));
  EXPECT_EQ(ShareOut({200, 200}, 300), (std::vector<int>{150, 150})) << "pixels that do not fit are scaled down";
  EXPECT_EQ(ShareOut({-1}, 0), (std::vector<int>{0}));
  EXPECT_EQ(LineOffsets({100, 296}, 396), (std::vector<int>{0, 100, 396}));
  EXPECT_EQ(LineOffsets({0, 0}, 396), (std::vector<int>{0, 0, 0})) << "a total share of 0 sizes nothing";
}

TEST(FrameSizesTest, DraggedLineStopsBeforeItsNeighbours) {
  const std::vector<int> offsets{0, 100, 200, 300};
  EXPECT_EQ(SharesAfterDrag(offsets, 1, 150, 300), (std::vector<int>{150, 50, 100}));
  EXPECT_EQ(SharesAfterDrag(offsets, 1, 250, 300), (std::vector<int>{199, 1, 100}));
  EXPECT_EQ(SharesAfterDrag(offsets, 2, -5, 300), (std::vector<int>{100, 1, 199}));
  EXPECT_TRUE(SharesAfterDrag(offsets, 0, 10, 300).empty()) << "the outer edges are not lines";
}

}  // namespace
