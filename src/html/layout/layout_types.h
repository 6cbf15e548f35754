#pragma once
// Names shared by the document model: placeholder characters in section text, the enumerations
// of layout, link targets, and the bounds every coordinate is kept within.
#include <algorithm>
#include <cstdint>
#include <string>

#include "html/reading/style_values.h"

// Placeholder characters that stand for objects in a section's text.
constexpr char16_t FormControlChar = 2;
constexpr char16_t ImageChar = 4;
constexpr char16_t BreakChar = 8;

enum JustifyType : uint8_t { NoJustify, Left, Centered, Right, FullJustify };
enum ListTypeType : uint8_t { None, Ordered, Unordered, Definition, liAlone };

// TopY of a section that has not been laid out.
constexpr int NotLaidOut = 999999999;

// Every length from a page (margins, widths, font sizes, indents) is clamped to this before
// layout adds it to a coordinate, so sums of any page's values stay far inside 32 bits.
constexpr int MaxLength = 100000;
// Coordinates themselves are held within this.
constexpr int MaxCoordinate = 50000000;

// Where the page's window controls wait while no paint has placed them on the page.
constexpr int OffScreenX = -4000;
// The height percentages resolve against where the real one is not known (vertical margins,
// widths measured before layout).
constexpr int NominalHeight = 400;
// The room a list's content keeps from the floats on its left, for its markers.
constexpr int ListIndentWidth = 35;

inline int ClampLength(int v) { return std::clamp(v, -MaxLength, MaxLength); }
inline int ClampCoordinate(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, -MaxCoordinate, MaxCoordinate));
}

// URL, target frame, identity and tab index of a link. Every link of a document gets a new
// identity, counted from FirstID by the document's builder; all font runs of one link share it.
struct TUrlTarget {
  static constexpr int FirstID = 10;

  std::string Url;
  std::string Target;
  int ID = 0;
  int TabIndex = 0;

  void Assign(const std::string& url, const std::string& target, int id);
  void Copy(const TUrlTarget& source) { *this = source; }
  void Clear();
  bool Empty() const { return Url.empty(); }
};
