#pragma once
// Client-side image maps (MAP and its AREA elements): each area is a rectangle, a circle or a
// polygon in the picture's pixels, with an address, a target frame and a title. A point is
// answered by the first area, in document order, that contains it.
#include <string>
#include <vector>

#include "html/layout/layout_types.h"
#include "platform/geometry.h"

class TAttributeList;

enum class TAreaShape { Rect, Circle, Poly };

struct TMapArea {
  std::string Href;  // empty for NOHREF: the area hides the areas after it
  std::string Target;
  std::string Title;
  std::string Alt;
  int CodePage = 0;  // of the texts above
  TAreaShape Shape = TAreaShape::Rect;
  std::vector<int> Coords;
  // Whether the pixel (x, y) of the picture lies in the area: a rectangle from (x1, y1) to
  // (x2, y2) inclusive; the disc of pixels whose centre lies within radius r + 1/2 of the
  // centre pixel's centre (bounded by (x - r, y - r) and (x + r + 1, y + r + 1)); a polygon
  // containing the pixel's centre, winding fill.
  bool Contains(int x, int y) const;
  // The pixels the area can contain, in the picture's pixels (right and bottom outside).
  TRect Box() const;
};

class TMapItem {
 public:
  // name as written in NAME; kept upper-cased.
  explicit TMapItem(const std::string& name);
  std::string MapName;

  // Reads one AREA: TITLE, ALT, HREF, NOHREF, TARGET, SHAPE ("circ…" circle, "poly…" polygon,
  // else rectangle) and COORDS (numbers split at runs of commas and blanks, at most 301), its
  // texts in codePage. An area with too few numbers for its shape (4, 3, 6) is dropped.
  void AddArea(const TAttributeList& attributes, int codePage = 0);
  // The area under (x, y), picture pixels: true with its address, target and title; false when
  // no area or a NOHREF area is first there.
  bool GetURL(int x, int y, TUrlTarget& url, std::string& title) const;
  const std::vector<TMapArea>& Areas() const { return FAreas; }

 private:
  std::vector<TMapArea> FAreas;
};

// The map name an image's USEMAP names: upper-cased, trimmed, without one leading "#" (when
// longer than one character).
std::string MapNameOfUseMap(const std::string& useMap);
