#pragma once
// Regions: sets of pixels in window coordinates. Rectangles keep their left and top edges and
// leave out their right and bottom edges. Every region lies inside the window system's 16-bit
// coordinate space (RegionWorld); shapes are clipped to it when built and when moved, which also
// bounds the work and memory of building a shape from any coordinates.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/font.h"
#include "platform/geometry.h"

// A shape whose rasterisation would cost more than a window outline can sensibly need.
class ERegionTooComplex : public EDiscmenuError {
 public:
  using EDiscmenuError::EDiscmenuError;
};

enum class TFillMode { Alternate, Winding };
enum class TCombineMode { Or, And, Xor, Diff, Copy };

// The pixels any region can hold: x and y from -32768 to 32767.
constexpr TRect RegionWorld{-32768, -32768, 32768, 32768};

class TRegion {
 public:
  TRegion();  // empty
  ~TRegion();
  TRegion(const TRegion& other);
  TRegion(TRegion&& other) noexcept;
  TRegion& operator=(const TRegion& other);
  TRegion& operator=(TRegion&& other) noexcept;

  static TRegion Rectangle(int left, int top, int right, int bottom);
  // The ellipse inscribed in the rectangle: a pixel belongs when its centre lies inside.
  static TRegion Ellipse(int left, int top, int right, int bottom);
  // The rectangle with its corners rounded by an ellipse of cornerWidth x cornerHeight.
  static TRegion RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  // A closed polygon; pixels whose centre lies inside by the fill mode's rule.
  static TRegion Polygon(const std::vector<TPoint>& points, TFillMode mode);
  // The union of any rectangles. Runs sorted by rows, as a picture scan gives them, take the fast path.
  static TRegion FromRects(const TRect* rects, size_t count);
  // The outline of text drawn with its cell's top-left corner at (0, 0) through the platform's text
  // path. weight 0..1000 overrides the font's bold style when not negative; angleTenths turns the
  // text counter-clockwise about (0, 0); opaque adds the character cells' background box.
  static TRegion FromText(const std::u16string& text, const TFont& font, int weight, int angleTenths, bool opaque);

  // this = this OP other (Copy: this = other).
  void Combine(const TRegion& other, TCombineMode mode);
  // Moves every pixel; what leaves RegionWorld is dropped.
  void Offset(int dx, int dy);

  bool IsEmpty() const;
  TRect BoundingBox() const;  // all zero when empty
  bool Contains(int x, int y) const;
  // The region as y-x banded rectangles: sorted by top then left, no two overlapping.
  std::vector<TRect> Rects() const;
  size_t RectCount() const;

  bool operator==(const TRegion& other) const;

 private:
  static TRegion RoundedShape(int64_t left, int64_t top, int64_t right, int64_t bottom, int64_t cornerWidth,
                              int64_t cornerHeight);
  struct Data;
  std::unique_ptr<Data> FData;
};

TRegion operator|(const TRegion& a, const TRegion& b);
TRegion operator&(const TRegion& a, const TRegion& b);
TRegion operator^(const TRegion& a, const TRegion& b);
TRegion operator-(const TRegion& a, const TRegion& b);
