#pragma once
// The values style properties hold and the conversions layout reads them through: CSS lengths
// to pixels, font sizes to points, colour texts to colours, "url(...)" addresses, alignment
// words, font-family lists to an installed family, and the HTML font-size scale.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/colors.h"

// Distinguished integers shared with layout.
constexpr int NotSet = -12345678;          // an unset margin, padding, border width, size or position
constexpr int AutoValue = -12348765;       // "auto": decided by layout
constexpr int ParagraphSpace = -12348766;  // the paragraph space: ParagraphSpacePixels, marked auto
constexpr int ParagraphSpacePixels = 14;
constexpr int ParagraphSpaceEm = -12348767;  // the paragraph space of standards mode: one em, marked auto

enum AlignmentType : uint8_t { ANone, ATop, AMiddle, ABaseline, ABottom, ALeft, ARight, AJustify, ASub, ASuper };
enum BorderStyleType : uint8_t {
  bssNone, bssSolid, bssInset, bssOutset, bssGroove, bssRidge, bssDashed, bssDotted, bssDouble
};
enum ListBulletType : uint8_t {
  lbBlank, lbCircle, lbDecimal, lbDisc, lbLowerAlpha, lbLowerRoman, lbNone, lbSquare, lbUpperAlpha, lbUpperRoman
};
enum ClearAttrType : uint8_t { clrNone, clLeft, clRight, clAll };
enum PositionType : uint8_t { posStatic, posAbsolute, posRelative };
// Visibility and text-transform are held as these values (an integer property).
enum VisibilityType : uint8_t { viInherit, viHidden, viVisible };
enum TextTransformType : uint8_t { txNone, txUpper, txLower, txCaps };

// One property's value, loosely typed: never set, an integer (colours, pixels, keywords turned
// into numbers), a real number (font size in points) or text as written.
class TPropValue {
 public:
  TPropValue() = default;
  TPropValue(int v) : FValue(v) {}
  TPropValue(double v) : FValue(v) {}
  TPropValue(std::string v) : FValue(std::move(v)) {}
  TPropValue(const char* v) : FValue(std::string(v)) {}

  bool IsEmpty() const { return std::holds_alternative<std::monostate>(FValue); }
  bool IsInt() const { return std::holds_alternative<int>(FValue); }
  bool IsReal() const { return std::holds_alternative<double>(FValue); }
  bool IsText() const { return std::holds_alternative<std::string>(FValue); }
  int Int() const { return std::get<int>(FValue); }
  double Real() const { return std::get<double>(FValue); }
  const std::string& Text() const { return std::get<std::string>(FValue); }
  // The integer, or fallback when the value is not one.
  int IntOr(int fallback) const { return IsInt() ? Int() : fallback; }
  // The text, or empty when the value is not text.
  const std::string& TextOrEmpty() const;
  bool operator==(const TPropValue&) const = default;

 private:
  std::variant<std::monostate, int, double, std::string> FValue;
};

// How a length without a unit counts.
enum class UnitlessLength { Pixels, TimesBase };

// A CSS length in pixels (96 per inch). Percentages are of base; "em" and "ex" of the sizes given;
// an unknown unit gives fallback; text that does not start with a number counts as 0.
int LengthToPixels(const std::string& text, UnitlessLength unitless, int base, int emSize, int exSize,
                   int fallback);
// A CSS font size in points; relative sizes against base (points); keywords against the
// document's default point size ("small" is the default size).
// The font-size keywords xx-small .. xx-large as multiples of the default point size.
using FontSizeKeywordScale = std::array<double, 7>;
double FontSizeToPoints(const std::string& text, double base, double defaultPointSize,
                        const FontSizeKeywordScale* keywords = nullptr);

// Whether hex digits of a colour need their "#" ("border: 112233" is a width, not a colour).
enum class HexPound { Optional, Required };
// A colour text: a name, "#rgb", "#rrggbb" or "rgb(r, g, b)" (integers or percentages). Hex and
// rgb() colours carry the palette flag.
bool ColorFromString(const std::string& text, HexPound pound, TColor& color);

// The address inside "url(...)", without one pair of quotes; empty when there is none.
std::string ReadURL(const TPropValue& value);
std::string ReadURL(const std::string& value);

AlignmentType AlignmentFromString(const std::string& text);

// The first installed family of a comma-separated family list (generic names map to the common
// faces); empty when none is installed or an entry is empty.
std::string ReadFontName(const std::string& families);

// True when the whole text (spaces around it aside) is a decimal real number.
bool ReadReal(const std::string& text, double& value);

// A value that starts with a number: the number and the unit after it (trimmed, lower-case).
struct TDimension {
  double Value = 0;
  std::string Unit;
};
std::optional<TDimension> ReadDimension(const std::string& text);
