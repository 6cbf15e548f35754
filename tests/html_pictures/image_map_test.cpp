// Client-side image maps: AREA shapes and COORDS read into regions, and which area answers a
// point, as a table of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/layout/image_map.h"
#include "html/reading/attributes.h"

namespace {

// The attributes of one AREA as plain text, from which MakeMap builds a map the way a page's tags
// would. The hit cases ask that map which address answers a point, and the box cases compare an
// area's bounding box with the pixels it contains. Areas keep the order in which they are listed,
// and that order decides which of two overlapping ones answers.
struct AreaText {
  const char* shape;  // nullptr: no SHAPE
  const char* coords;
  const char* href;  // nullptr: NOHREF
};

// Every area gets a title made from its own address, so a test can tell that address and title
// came from the same area.
TMapItem MakeMap(const std::vector<AreaText>& areas) {
  TMapItem map("Menu");
  for (const AreaText& area : areas) {
    TAttributeList a;
    // Left out altogether when null, which is not the same as an empty SHAPE value.
    if (area.shape) a.Add(TAttribute{ShapeSy, 0, "SHAPE", area.shape});
    a.Add(TAttribute{CoordsSy, 0, "COORDS", area.coords});
    if (area.href) a.Add(TAttribute{HrefSy, 0, "HREF", area.href});
    else a.Add(TAttribute{NoHrefSy, 0, "NOHREF", ""});
    a.Add(TAttribute{TitleSy, 0, "TITLE", std::string("title of ") + (area.href ? area.href : "none")});
    map.AddArea(a);
  }
  return map;
}

struct HitCase {
  const char* name;
  std::vector<AreaText> areas;
  int x, y;
  const char* expected;  // the address answered, or "" for none
};

class MapHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(MapHits, PointIsAnsweredByTheFirstAreaContainingIt) {
  const HitCase& c = GetParam();
  const TMapItem map = MakeMap(c.areas);
  TUrlTarget url;
  std::string title;
  const bool found = map.GetURL(c.x, c.y, url, title);
  // No hit is compared as an empty address. A NOHREF area must report no hit as well: if it were
  // found with an empty address, its title "title of none" would fail the next check.
  EXPECT_EQ(found ? url.Url : std::string(), c.expected);
  if (found) { EXPECT_EQ(title, std::string("title of ") + c.expected); }
}

const AreaText kRect{"rect", "10,10,20,20", "rect.htm"};
// Centre and radius: (5,10) and (15,10) are exactly 5 away and belong to the circle, (16,10) is 6
// away and does not. The corner (5,5) is about 7 away, so it is outside although the bounding box
// holds it.
const AreaText kCircle{"circle", "10,10,5", "circle.htm"};
// The long side runs along x + y = 40, so (5,5) is inside and (30,30) is beyond it.
const AreaText kTriangle{"poly", "0,0 40,0 0,40", "poly.htm"};

// The dropped rectangle is followed by a good one to show that a bad area does not stop those
// after it. In the case with letters, "x,0,y,9" reads as 0,0,0,9, a column one pixel wide at x 0.
INSTANTIATE_TEST_SUITE_P(
    Areas, MapHits,
    ::testing::Values(
        HitCase{"RectIncludesItsFarCorner", {kRect}, 20, 20, "rect.htm"},
        HitCase{"RectEndsAfterItsFarCorner", {kRect}, 21, 20, ""},
        HitCase{"RectStartsAtItsNearCorner", {kRect}, 10, 10, "rect.htm"},
        HitCase{"NoShapeIsARect", {{nullptr, "0,0,5,5", "plain.htm"}}, 5, 0, "plain.htm"},
        HitCase{"CircleCentre", {kCircle}, 10, 10, "circle.htm"},
        HitCase{"CircleLeftEdgeAt5", {kCircle}, 5, 10, "circle.htm"},
        HitCase{"CircleRightEdgeAt15", {kCircle}, 15, 10, "circle.htm"},
        HitCase{"CircleEndsBefore16", {kCircle}, 16, 10, ""},
        HitCase{"CircleCornerOfItsBoxIsOutside", {kCircle}, 5, 5, ""},
        HitCase{"CircShapeByItsFirstFourLetters", {{"CIRCLE", "10 , 10 ,5", "c.htm"}}, 12, 12, "c.htm"},
        HitCase{"PolygonInside", {kTriangle}, 5, 5, "poly.htm"},
        HitCase{"PolygonBeyondItsDiagonal", {kTriangle}, 30, 30, ""},
        HitCase{"RunsOfCommasAndBlanksSeparate", {{"rect", " 1,, 2  ,3 ,,4 ", "runs.htm"}}, 3, 4, "runs.htm"},
        HitCase{"RectWithThreeNumbersIsDropped", {{"rect", "0,0,50", "short.htm"}, kRect}, 15, 15, "rect.htm"},
        HitCase{"PolygonWithFiveNumbersIsDropped", {{"poly", "0,0,50,0,0", "short.htm"}}, 1, 1, ""},
        HitCase{"NonNumbersCountAsZero", {{"rect", "x,0,y,9", "zero.htm"}}, 0, 5, "zero.htm"},
        HitCase{"FirstOfOverlappingAreasWins", {kCircle, kRect}, 12, 12, "circle.htm"},
        HitCase{"NoHrefFirstHidesTheAreasAfterIt", {{"rect", "0,0,100,100", nullptr}, kRect}, 15, 15, ""},
        HitCase{"HugeCoordinatesStayInRange", {{"poly", "-99999999999,0 2000000000,0 0,2000000000", "big.htm"}},
                1, 1, "big.htm"}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// Map names are compared in upper case. Just one leading hash is removed, and a hash with nothing
// after it stays as it is.
TEST(ImageMap, UseMapNamesAMapWithoutItsHash) {
  EXPECT_EQ(TMapItem("menu").MapName, "MENU");
  EXPECT_EQ(MapNameOfUseMap(" #menu "), "MENU");
  EXPECT_EQ(MapNameOfUseMap("#"), "#");
  EXPECT_EQ(MapNameOfUseMap("##a"), "#A");
}

}  // namespace

namespace {

// The box an area can hold, which screen readers are told and the focus rectangle frames.
TEST(MapAreaBox, HoldsEveryPixelTheAreaContains) {
  // Right and Bottom of a box lie one past the last pixel: the circle reaches from 20 - 4 = 16 to
  // 20 + 4 = 24, so its box ends at 25.
  const struct {
    const char* name;
    AreaText area;
    TRect box;
  } cases[] = {
      {"rectangle, corners inclusive", {"rect", "10,5,19,14", "a"}, Rect(10, 5, 20, 15)},
      {"circle of radius 4", {"circle", "20,20,4", "a"}, Rect(16, 16, 25, 25)},
      {"polygon", {"poly", "5,1, 30,8, 12,40", "a"}, Rect(5, 1, 31, 41)},
  };
  for (const auto& c : cases) {
    const TMapItem map = MakeMap({c.area});
    ASSERT_EQ(map.Areas().size(), 1u) << c.name;
    const TMapArea& area = map.Areas().front();
    EXPECT_EQ(area.Box(), c.box) << c.name;
    // Scans three pixels beyond the box on each side, so a pixel contained outside it would be
    // noticed. The reverse is not asked, since a circle or polygon leaves parts of its box empty.
    for (int y = c.box.Top - 3; y < c.box.Bottom + 3; ++y)
      for (int x = c.box.Left - 3; x < c.box.Right + 3; ++x)
        if (area.Contains(x, y)) {
          EXPECT_TRUE(c.box.Contains(TPoint{x, y})) << c.name << " " << x << "," << y;
        }
  }
}

}  // namespace
