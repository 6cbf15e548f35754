/*
 * Models a region as one bool per pixel of a 64 x 64 grid, slow but simple enough to check by eye.
 * Rect and Combine both build their results through Of, which asks a predicate about each pixel.
 * SamePixels then holds a real region against such a model.
 */
#pragma once
// A plain set of pixels on a small grid, the reference that regions are checked against.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/region.h"

struct PixelSet {
  static constexpr int kMin = -8;
  static constexpr int kMax = 56;  // exclusive
  std::vector<bool> bits = std::vector<bool>((kMax - kMin) * (kMax - kMin), false);

  // Rows are stored one after another, shifted by kMin so that negative coordinates work: (-8, -8)
  // is index 0 and (0, 0) is 8 * 64 + 8 = 520. There is no range check, so x and y must lie in -8
  // .. 55.
  bool At(int x, int y) const { return bits[(y - kMin) * (kMax - kMin) + (x - kMin)]; }
  void Set(int x, int y, bool v) { bits[(y - kMin) * (kMax - kMin) + (x - kMin)] = v; }

  static PixelSet Of(const std::function<bool(int, int)>& inside) {
    PixelSet s;
    for (int y = kMin; y < kMax; ++y)
      for (int x = kMin; x < kMax; ++x) s.Set(x, y, inside(x, y));
    return s;
  }
  static PixelSet Rect(int l, int t, int r, int b) {
    // Corners may come in either order, as they may for TRegion::Rectangle.
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    return Of([=](int x, int y) { return x >= l && x < r && y >= t && y < b; });
  }
  PixelSet Combine(const PixelSet& o, TCombineMode mode) const {
    return Of([&](int x, int y) {
      const bool a = At(x, y), b = o.At(x, y);
      switch (mode) {
        case TCombineMode::Or: return a || b;
        case TCombineMode::And: return a && b;
        case TCombineMode::Xor: return a != b;
        case TCombineMode::Diff: return a && !b;
        case TCombineMode::Copy: return b;
      }
      return false;
    });
  }
};

// Every grid pixel agrees and the region has nothing outside the grid.
inline ::testing::AssertionResult SamePixels(const TRegion& region, const PixelSet& expected) {
  for (int y = PixelSet::kMin; y < PixelSet::kMax; ++y) {
    for (int x = PixelSet::kMin; x < PixelSet::kMax; ++x) {
      if (region.Contains(x, y) != expected.At(x, y)) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << (region.Contains(x, y) ? "in" : "out");
      }
    }
  }
  const TRect box = region.BoundingBox();
  // The loop above cannot see pixels beyond the grid; the bounding box can. An empty region has
  // nothing to check.
  if (!region.IsEmpty() && (box.Left < PixelSet::kMin || box.Top < PixelSet::kMin || box.Right > PixelSet::kMax ||
                            box.Bottom > PixelSet::kMax)) {
    return ::testing::AssertionFailure() << "region reaches outside the grid";
  }
  return ::testing::AssertionSuccess();
}
