/*
 * Turns the attributes of map areas into shapes and finds the area that holds a picture pixel.
 * AddArea reads the numbers through ReadCoords and keeps an area only when its shape has enough of
 * them, which the unchecked indexing in Contains and Box relies on. GetURL walks the kept areas in
 * the order they were added and stops at the first that contains the point.
 */
#include "html/layout/image_map.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "html/reading/attributes.h"
#include "platform/ascii.h"

namespace {

constexpr size_t kMaxCoords = 301;
constexpr size_t kMaxTokenLength = 20;
// Coordinates beyond any picture are held here, so that the hit tests' products stay in range.
constexpr int64_t kCoordLimit = 1 << 24;

// The cast keeps bytes above 127 from turning negative and so counting as blanks.
bool IsSeparator(char c) { return c == ',' || static_cast<unsigned char>(c) <= ' '; }

// A token as a number: 0 when it is not one (or out of range).
int TokenValue(const std::string& token) {
  if (token.empty() || token.size() > kMaxTokenLength) return 0;
  char* end = nullptr;
  const long long v = std::strtoll(token.c_str(), &end, 10);
  // Parsing must reach the end of the token, so "12px" and "1.5" give 0. Whole values that fit an
  // int are clamped instead: 20000000 becomes 16777216.
  if (*end != 0 || v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<int>(std::clamp<long long>(v, -kCoordLimit, kCoordLimit));
}

std::vector<int> ReadCoords(std::string_view text) {
  std::vector<int> out;
  text = ascii::Trim(text);
  size_t i = 0;
  while (i < text.size() && out.size() < kMaxCoords) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    // A token that is no number still fills its place as 0, so the numbers after it keep their x
    // or y role: "10,abc,30" reads as 10, 0, 30.
    if (i > start) out.push_back(TokenValue(std::string(text.substr(start, i - start))));
  }
  return out;
}

// Nonzero winding of the polygon around the point, in doubled coordinates so that the pixel's
// centre is a whole number.
bool InPolygon(const std::vector<int>& c, int x, int y) {
  // Pixel (3, 3) becomes (7, 7) while corners become even, so no corner ever lies level with the
  // point.
  const int64_t px = 2 * int64_t{x} + 1, py = 2 * int64_t{y} + 1;
  // An odd last number has no partner and is ignored.
  const size_t n = c.size() / 2;
  int winding = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const int64_t x1 = 2 * int64_t{c[2 * i]}, y1 = 2 * int64_t{c[2 * i + 1]};
    const int64_t x2 = 2 * int64_t{c[2 * j]}, y2 = 2 * int64_t{c[2 * j + 1]};
    // The sign tells on which side of the edge the point lies. For the square 0,0 10,0 10,10 0,10
    // and pixel (3, 3), the second edge gives 260 and adds 1, and the last edge gives 140, which
    // takes nothing away, so the winding is 1: inside.
    const int64_t side = (x2 - x1) * (py - y1) - (px - x1) * (y2 - y1);
    if (y1 <= py) {
      if (y2 > py && side > 0) ++winding;
    } else if (y2 <= py && side < 0) {
      --winding;
    }
  }
  return winding != 0;
}

}  // namespace

bool TMapArea::Contains(int x, int y) const {
  switch (Shape) {
    case TAreaShape::Rect:
      return x >= Coords[0] && x <= Coords[2] && y >= Coords[1] && y <= Coords[3];
    case TAreaShape::Circle: {
      const int64_t dx = int64_t{x} - Coords[0], dy = int64_t{y} - Coords[1], r = Coords[2];
      // The square of r + 1/2 is r * r + r + 1/4, and the sums are whole, so the quarter can be
      // dropped. With r = 2 the limit is 6: offset (2, 1) gives 5 and is inside, (2, 2) gives 8
      // and is outside.
      return dx * dx + dy * dy <= r * r + r;
    }
    case TAreaShape::Poly:
      return InPolygon(Coords, x, y);
  }
  return false;
}

TMapItem::TMapItem(const std::string& name) : MapName(ascii::ToUpper(name)) {}

TRect TMapArea::Box() const {
  const int64_t limit = kCoordLimit;
  switch (Shape) {
    case TAreaShape::Rect: return Rect(Coords[0], Coords[1], Coords[2] + 1, Coords[3] + 1);
    case TAreaShape::Circle: {
      const int r = static_cast<int>(std::clamp<int64_t>(std::abs(int64_t{Coords[2]}), 0, limit));
      return Rect(Coords[0] - r, Coords[1] - r, Coords[0] + r + 1, Coords[1] + r + 1);
    }
    case TAreaShape::Poly: break;
  }
  TRect box = Rect(Coords[0], Coords[1], Coords[0] + 1, Coords[1] + 1);
  for (size_t i = 0; i + 1 < Coords.size(); i += 2) {
    box.Left = std::min(box.Left, Coords[i]);
    box.Right = std::max(box.Right, Coords[i] + 1);
    box.Top = std::min(box.Top, Coords[i + 1]);
    box.Bottom = std::max(box.Bottom, Coords[i + 1] + 1);
  }
  return box;
}

void TMapItem::AddArea(const TAttributeList& attributes, int codePage) {
  TMapArea area;
  area.CodePage = codePage;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Sym) {
      case TitleSy: area.Title = a.Text; break;
      case AltSy: area.Alt = a.Text; break;
      case HrefSy: area.Href = a.Text; break;
      // Attributes apply in their order, so the later of HREF and NOHREF decides.
      case NoHrefSy: area.Href.clear(); break;
      case TargetSy: area.Target = a.Text; break;
      case ShapeSy: {
        const std::string s = ascii::ToLower(std::string_view(a.Text).substr(0, 4));
        area.Shape = s == "circ" ? TAreaShape::Circle : s == "poly" ? TAreaShape::Poly : TAreaShape::Rect;
        break;
      }
      case CoordsSy: area.Coords = ReadCoords(a.Text); break;
      default: break;
    }
  }
  // Checked after the loop because SHAPE may come after COORDS.
  const size_t needed = area.Shape == TAreaShape::Rect ? 4 : area.Shape == TAreaShape::Circle ? 3 : 6;
  if (area.Coords.size() < needed) return;
  FAreas.push_back(std::move(area));
}

bool TMapItem::GetURL(int x, int y, TUrlTarget& url, std::string& title) const {
  for (const TMapArea& area : FAreas) {
    if (!area.Contains(x, y)) continue;
    // On every false return url and title keep what the caller passed in.
    if (area.Href.empty()) return false;
    // An area needs no link identity: it has no font runs to share one.
    url.Clear();
    url.Url = area.Href;
    url.Target = area.Target;
    title = area.Title;
    return true;
  }
  return false;
}

std::string MapNameOfUseMap(const std::string& useMap) {
  std::string name = ascii::ToUpper(ascii::Trim(useMap));
  // "#nav" gives "NAV", while a lone "#" stays as it is.
  if (name.size() > 1 && name[0] == '#') name.erase(0, 1);
  return name;
}
