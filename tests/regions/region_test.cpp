// The platform region type: shapes, combinations against a per-pixel model, limits.
#include "platform/region.h"

#include <gtest/gtest.h>

#include <random>

#include "pixel_model.h"

namespace {

TEST(Region, RectangleKeepsLeftTopAndLeavesOutRightBottom) {
  const TRegion r = TRegion::Rectangle(2, 3, 5, 7);
  EXPECT_TRUE(SamePixels(r, PixelSet::Rect(2, 3, 5, 7)));
  EXPECT_EQ(r.BoundingBox(), Rect(2, 3, 5, 7));
  EXPECT_EQ(TRegion::Rectangle(5, 7, 2, 3), r) << "corners in either order";
  // A rectangle without width has no pixels, whatever its height.
  EXPECT_TRUE(TRegion::Rectangle(4, 4, 4, 9).IsEmpty());
  EXPECT_EQ(TRegion().BoundingBox(), TRect{});
}

TEST(Region, CombinationsMatchPixelModelOnRandomRectangles) {
  std::mt19937 random(7);
  // Coordinates stay inside the model's grid of -8 .. 55. Corners are drawn independently, so
  // swapped and empty rectangles occur too.
  std::uniform_int_distribution<int> coord(-4, 50);
  const TCombineMode modes[] = {TCombineMode::Or, TCombineMode::And, TCombineMode::Xor, TCombineMode::Diff,
                                TCombineMode::Copy};
  for (int round = 0; round < 40; ++round) {
    TRegion region;
    PixelSet model;
    for (int step = 0; step < 8; ++step) {
      const int l = coord(random), t = coord(random), r = coord(random), b = coord(random);
      // Copy throws away what was gathered so far, so regions are also rebuilt from a fresh start
      // in the middle of a round.
      const TCombineMode mode = modes[random() % 5];
      region.Combine(TRegion::Rectangle(l, t, r, b), mode);
      model = model.Combine(PixelSet::Rect(l, t, r, b), mode);
    }
    ASSERT_TRUE(SamePixels(region, model)) << "round " << round;
    // The banded rectangles a region reports rebuild the same region.
    const std::vector<TRect> rects = region.Rects();
    // Rects must therefore lose nothing, and FromRects must arrive at an equal region, not just at
    // one with the same box.
    EXPECT_EQ(TRegion::FromRects(rects.data(), rects.size()), region);
  }
}

TEST(Region, FromRectsUnitesOverlappingRectanglesInAnyOrder) {
  // The list is not sorted from top to bottom, has one overlapping pair and holds one rectangle
  // twice.
  const TRect rects[] = {Rect(10, 10, 20, 12), Rect(0, 0, 5, 5), Rect(3, 3, 8, 8), Rect(0, 0, 5, 5)};
  const PixelSet model = PixelSet::Rect(10, 10, 20, 12)
                             .Combine(PixelSet::Rect(0, 0, 5, 5), TCombineMode::Or)
                             .Combine(PixelSet::Rect(3, 3, 8, 8), TCombineMode::Or);
  EXPECT_TRUE(SamePixels(TRegion::FromRects(rects, 4), model));
}

TEST(Region, OffsetMovesAndDropsWhatLeavesTheWorld) {
  TRegion r = TRegion::Rectangle(0, 0, 4, 4);
  r.Offset(3, -2);
  EXPECT_EQ(r.BoundingBox(), Rect(3, -2, 7, 2));
  // The box from x = 3 to 7 would move to Right - 2 .. Right + 2, so its right half is cut off at
  // the edge of the world.
  r.Offset(RegionWorld.Right - 5, 0);
  EXPECT_EQ(r.BoundingBox().Right, RegionWorld.Right);
  // A shift this large pushes the rest out as well; the result has to be empty and not wrapped
  // round to the other side.
  r.Offset(2000000000, 0);
  EXPECT_TRUE(r.IsEmpty());
}

TEST(Region, EllipseIsSymmetricAndInscribed) {
  const TRegion e = TRegion::Ellipse(0, 0, 20, 10);
  EXPECT_EQ(e.BoundingBox(), Rect(0, 0, 20, 10));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) {
      // Column x mirrors to 19 - x and row y to 9 - y because the right and bottom edges, 20 and
      // 10, are excluded.
      EXPECT_EQ(e.Contains(x, y), e.Contains(19 - x, y)) << x << "," << y;
      EXPECT_EQ(e.Contains(x, y), e.Contains(x, 9 - y)) << x << "," << y;
    }
  }
  EXPECT_FALSE(e.Contains(0, 0));
  EXPECT_TRUE(e.Contains(10, 5));
}

TEST(Region, RoundRectCutsOnlyTheCorners) {
  // The last two numbers are the full width and height of the corner ellipse, so each corner is 5
  // pixels wide and 5 high and the straight edge begins at 5.
  const TRegion u = TRegion::RoundRect(0, 0, 40, 30, 10, 10);
  EXPECT_EQ(u.BoundingBox(), Rect(0, 0, 40, 30));
  EXPECT_FALSE(u.Contains(0, 0));
  EXPECT_FALSE(u.Contains(39, 29));
  EXPECT_TRUE(u.Contains(5, 0)) << "top edge past the corner";
  EXPECT_TRUE(u.Contains(0, 15)) << "left edge past the corner";
  // Corners of size zero must give a plain rectangle.
  EXPECT_EQ(TRegion::RoundRect(0, 0, 8, 8, 0, 0), TRegion::Rectangle(0, 0, 8, 8));
}

TEST(Region, PolygonFillModes) {
  // A square traced twice in the same direction: winding fills it, alternate cancels it.
  const std::vector<TPoint> twice = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(SamePixels(TRegion::Polygon(twice, TFillMode::Winding), PixelSet::Rect(0, 0, 10, 10)));
  EXPECT_TRUE(TRegion::Polygon(twice, TFillMode::Alternate).IsEmpty());
  // Traced once, the square is filled under the alternate rule as well.
  const std::vector<TPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(SamePixels(TRegion::Polygon(square, TFillMode::Alternate), PixelSet::Rect(0, 0, 10, 10)));
}

// A pixel is inside when its centre is: a right triangle with legs of 8 takes the pixels whose
// centre (x + 0.5, y + 0.5) lies below its hypotenuse x + y = 8, and a star traced in one stroke
// keeps its centre under winding fill and loses it under alternate fill.
TEST(Region, PolygonPixelsAreThoseWhoseCentreIsInside) {
  const TRegion triangle = TRegion::Polygon({{0, 0}, {8, 0}, {0, 8}}, TFillMode::Alternate);
  // The centre lies below the hypotenuse when (x + 0.5) + (y + 0.5) < 8, which is x + y + 1 < 8.
  // Pixel (3, 3) gives 7 and is in; pixel (3, 4) gives 8, has its centre on the line and is out.
  EXPECT_TRUE(SamePixels(triangle, PixelSet::Of([](int x, int y) { return x >= 0 && y >= 0 && x + y + 1 < 8; })));
  // The outline runs round the centre twice: not zero, so winding fill takes it, but even, so
  // alternate fill leaves it out. The points of the star are circled once and are kept by both.
  const std::vector<TPoint> star = {{20, 0}, {32, 40}, {0, 14}, {40, 14}, {8, 40}};
  EXPECT_TRUE(TRegion::Polygon(star, TFillMode::Winding).Contains(20, 20));
  EXPECT_FALSE(TRegion::Polygon(star, TFillMode::Alternate).Contains(20, 20));
  EXPECT_TRUE(TRegion::Polygon(star, TFillMode::Alternate).Contains(20, 5)) << "a point of the star";
}

TEST(Region, HugeShapesAreClippedToTheWorld) {
  // From -big to big is 4000000000, more than a 32-bit int holds, so a width taken in int before
  // clipping would overflow.
  const int big = 2000000000;
  EXPECT_EQ(TRegion::Rectangle(-big, -big, big, big).BoundingBox(), RegionWorld);
  EXPECT_EQ(TRegion::Ellipse(-big, -big, big, big).BoundingBox().Top, RegionWorld.Top);
  const TRegion triangle = TRegion::Polygon({{-big, -big}, {big, -big}, {0, big}}, TFillMode::Alternate);
  EXPECT_TRUE(triangle.Contains(0, 0));
  EXPECT_EQ(triangle.BoundingBox().Top, RegionWorld.Top);
}

TEST(Region, PolygonThatWouldCostTooMuchIsRefused) {
  std::vector<TPoint> zigzag;
  // Each of the 2000 edges is 60000 rows high, which makes about 120 million crossings of rows.
  // The polygon has to be refused with an exception.
  for (int i = 0; i < 2000; ++i) zigzag.push_back(TPoint{i * 16, i % 2 ? 30000 : -30000});
  EXPECT_THROW(TRegion::Polygon(zigzag, TFillMode::Alternate), ERegionTooComplex);
}

TEST(Region, TextOutlineHasPixelsInsideTheTextCell) {
  TFont font;
  font.Name = "Arial";
  // A negative height gives the size of the characters themselves, without the extra space of the
  // line, so the text cell may be somewhat higher than 40; hence the limit of 50 below.
  font.Height = -40;
  const TRegion text = TRegion::FromText(u"H", font, 700, 0, false);
  ASSERT_FALSE(text.IsEmpty());
  const TRect box = text.BoundingBox();
  EXPECT_GE(box.Left, 0);
  EXPECT_GE(box.Top, 0);
  EXPECT_LE(box.Bottom, 50);
  const TRegion opaque = TRegion::FromText(u"H", font, 700, 0, true);
  // Nothing is left of the outline after the opaque cell is taken away, so the cell contains it.
  EXPECT_TRUE((text - opaque).IsEmpty()) << "the cell box holds the outline";
  EXPECT_GT(opaque.BoundingBox().Width() * opaque.BoundingBox().Height(), 0);
  // The angle is in tenths of a degree, so 900 is 90 degrees. Four letters make the text clearly
  // wider than high before the turn.
  const TRegion turned = TRegion::FromText(u"HHHH", font, 400, 900, false);
  EXPECT_GT(turned.BoundingBox().Height(), turned.BoundingBox().Width()) << "a quarter turn stands the text up";
  EXPECT_LE(turned.BoundingBox().Bottom, 1) << "counter-clockwise about (0, 0) lifts it above the origin";
}

}  // namespace
