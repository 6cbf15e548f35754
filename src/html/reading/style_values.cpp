/*
 * Turns the text of style values into numbers, colours, addresses, alignments and font names.
 * Lengths, font sizes, plain reals and colour percentages go through one splitter, which parts a
 * leading number from the rest. Its callers then decide by that rest, so a keyword reaches them as
 * a unit with the number 0. The functions keep no state between calls.
 */
#include "html/reading/style_values.h"

#include <cmath>
#include <cstdlib>

#include "html/reading/color_names.h"
#include "platform/ascii.h"
#include "platform/font.h"
#include "platform/installed_fonts.h"

namespace {

constexpr double kPixelsPerInch = ScreenPixelsPerInch;

// The longest beginning of text that reads as a real number ("2em" reads as 2, not as a broken
// exponent), its value, and the rest of the text trimmed and lower-cased as the unit. False when
// no number begins the text (the value is then 0).
bool SplitNumber(const std::string& text, double& value, std::string& unit) {
  const std::string s(ascii::Trim(text));
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const size_t digitsStart = i;
  while (i < s.size() && ascii::IsDigit(s[i])) ++i;
  size_t digits = i - digitsStart;
  if (i < s.size() && s[i] == '.') {
    const size_t fractionStart = ++i;
    while (i < s.size() && ascii::IsDigit(s[i])) ++i;
    // Digits on both sides of the point count together, so ".5" and "5." are numbers while "." or
    // "-" alone is not.
    digits += i - fractionStart;
  }
  size_t end = 0;
  if (digits > 0) {
    end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      size_t j = i + 1;
      if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
      const size_t expStart = j;
      while (j < s.size() && ascii::IsDigit(s[j])) ++j;
      // The exponent is taken only when a digit follows: "1e3px" gives 1000 and "px", while "2em"
      // keeps end after the 2 and leaves "em".
      if (j > expStart) end = j;
    }
  }
  value = end > 0 ? std::strtod(s.substr(0, end).c_str(), nullptr) : 0.0;
  // A number too large for a double, such as 1e999, becomes 0 but still counts as read, so the
  // result is true.
  if (!std::isfinite(value)) value = 0.0;
  unit = ascii::ToLower(ascii::Trim(std::string_view(s).substr(end)));
  return end > 0;
}

}  // namespace

std::optional<TDimension> ReadDimension(const std::string& text) {
  TDimension d;
  if (!SplitNumber(text, d.Value, d.Unit)) return std::nullopt;
  return d;
}

// An empty unit means the number took up the whole text; empty text has an empty unit too, hence
// the extra test. value is written even when the result is false: "12px" sets it to 12.
bool ReadReal(const std::string& text, double& value) {
  std::string unit;
  const std::string s(ascii::Trim(text));
  SplitNumber(s, value, unit);
  return !s.empty() && unit.empty();
}

namespace {

int RoundToInt(double v) {
  v = std::nearbyint(v);  // ties to even
  // Negated so that NaN lands here too. Both limits come before the cast because converting a
  // double outside int's range is undefined.
  if (!(v > -2147483647.0)) return -2147483647;
  if (v > 2147483647.0) return 2147483647;
  return static_cast<int>(v);
}

}  // namespace

const std::string& TPropValue::TextOrEmpty() const {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string empty;
  return IsText() ? Text() : empty;
}

int LengthToPixels(const std::string& text, UnitlessLength unitless, int base, int emSize, int exSize,
                   int fallback) {
  double v;
  std::string unit;
  // Text without a number becomes the unit with v at 0, so "auto" ends at fallback, while empty
  // text gives 0. At 96 pixels per inch "12pt" gives 12 * 96 / 72 = 16, and "1.5" under TimesBase
  // with a base of 16 gives 24.
  SplitNumber(text, v, unit);
  double r;
  if (unit == "in") r = v * kPixelsPerInch;
  else if (unit == "cm") r = v * kPixelsPerInch / 2.54;
  else if (unit == "mm") r = v * kPixelsPerInch / 25.4;
  else if (unit == "pt") r = v * kPixelsPerInch / 72.0;
  else if (unit == "px") r = v;
  else if (unit == "pc") r = v * kPixelsPerInch / 6.0;
  else if (unit == "em") r = v * emSize;
  else if (unit == "ex") r = v * exSize;
  else if (unit == "%") r = v * base / 100.0;
  else if (unit.empty()) r = unitless == UnitlessLength::TimesBase ? v * base : v;
  else return fallback;
  return RoundToInt(r);
}

double FontSizeToPoints(const std::string& text, double base, double defaultPointSize,
                        const FontSizeKeywordScale* keywords) {
  double v;
  std::string unit;
  SplitNumber(text, v, unit);
  const double m = defaultPointSize;
  if (unit == "in") return v * 72.0;
  if (unit == "cm") return v * 72.0 / 2.54;
  if (unit == "mm") return v * 72.0 / 25.4;
  if (unit == "pt") return v;
  if (unit == "px") return v * 72.0 / kPixelsPerInch;
  if (unit == "pc") return v * 12.0;
  if (unit == "em") return v * base;
  if (unit == "ex") return v * base / 2.0;
  if (unit == "%") return v * base / 100.0;
  // A bare number counts as pixels: "16" gives 12 points at 96 pixels per inch.
  if (unit.empty()) return v * 72.0 / kPixelsPerInch;
  if (unit == "smaller") return base * 0.75;
  if (unit == "larger") return base * 1.25;
  // The words must stand in the same order as the entries of the scale. It covers all seven size
  // words, so the fixed steps further down serve only calls without a scale.
  if (keywords) {
    static constexpr const char* kKeywords[] = {"xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"};
    for (size_t i = 0; i < 7; ++i)
      if (unit == kKeywords[i]) return m * (*keywords)[i];
  }
  if (unit == "xx-small") return m / 1.5;
  if (unit == "x-small") return m / 1.2;
  if (unit == "small") return m;
  if (unit == "medium") return m * 1.2;
  if (unit == "large") return m * 1.5;
  if (unit == "x-large") return m * 2.0;
  if (unit == "xx-large") return m * 3.0;
  return m;
}

bool ColorFromString(const std::string& text, HexPound pound, TColor& color) {
  std::string s = ascii::ToLower(ascii::Trim(text));
  TColor result;
  bool found = false;
  if (!s.empty() && s[0] != '#' && s.find("rgb(") == std::string::npos) found = ColorFromName(s, result);
  if (!found) {
    if (s.find("rgb") != std::string::npos) {
      const size_t open = s.find('(');
      const size_t close = open == std::string::npos ? std::string::npos : s.find(')', open);
      if (close == std::string::npos) return false;
      const std::string inner = s.substr(open + 1, close - open - 1);
      std::string parts[3];
      const size_t c1 = inner.find(',');
      const size_t c2 = c1 == std::string::npos ? std::string::npos : inner.find(',', c1 + 1);
      if (c1 == std::string::npos) {
        // Parts that are not given stay empty and count as 0, so "rgb(255)" is pure red.
        parts[0] = inner;
      } else {
        parts[0] = inner.substr(0, c1);
        if (c2 == std::string::npos) {
          parts[1] = inner.substr(c1 + 1);
        } else {
          parts[1] = inner.substr(c1 + 1, c2 - c1 - 1);
          parts[2] = inner.substr(c2 + 1);
        }
      }
      int rgb[3];
      for (int i = 0; i < 3; ++i) {
        const std::string part(ascii::Trim(parts[i]));
        double v = 0;
        if (part.find('%') != std::string::npos) {
          std::string unit;
          SplitNumber(part.substr(0, part.find('%')), v, unit);
          if (!unit.empty()) v = 0;
          // 100% gives 255 and 20% gives 51.
          v = std::nearbyint(v * 2.55);
        } else {
          char* end = nullptr;
          const long n = std::strtol(part.c_str(), &end, 10);
          v = (part.empty() || *end != '\0') ? 0 : static_cast<double>(n);
        }
        // Each part must fit one byte, or it would spill into its neighbour in the sum below: 300
        // becomes 255 and -5 becomes 0.
        rgb[i] = v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
      }
      result = (rgb[0] + rgb[1] * 256 + rgb[2] * 65536) | PaletteRelativeFlag;
    } else {
      if (s.find('#') == std::string::npos && pound == HexPound::Required) return false;
      const size_t lastPound = s.rfind('#');
      std::string digits(ascii::Trim(lastPound == std::string::npos ? s : s.substr(lastPound + 1)));
      // Short forms double each digit: "f80" becomes "ff8800".
      if (digits.size() >= 1 && digits.size() <= 3) {
        std::string doubled;
        for (char c : digits) doubled += std::string(2, c);
        digits = doubled;
      }
      // Eight hex digits just fill the 32 bits of v; whatever stands above the low 24 bits is
      // dropped by the masks below.
      if (digits.empty() || digits.size() > 8) return false;
      uint32_t v = 0;
      for (char c : digits) {
        const int digit = ascii::HexValue(c);
        if (digit < 0) return false;
        v = v * 16 + static_cast<uint32_t>(digit);
      }
      // RRGGBB to the platform's order, red in the low byte.
      result = static_cast<TColor>(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF)) | PaletteRelativeFlag;
    }
  }
  // color is written only here, so a false result leaves the caller's value as it was.
  color = result;
  return true;
}

std::string ReadURL(const std::string& value) {
  const size_t p = value.find("url(");
  if (p == std::string::npos) return {};
  const size_t close = value.find(')');
  // The address runs from the fifth character of the value up to the first ")".
  const size_t start = 4;
  // For "url(a.gif)" the bracket is at 9, so five characters from 4 give "a.gif". Without a ")"
  // the rest of the text is taken.
  std::string s = value.substr(start, close == std::string::npos ? std::string::npos
                                                                  : (close > start ? close - start : 0));
  if (s.size() > 2 && (s[0] == '"' || s[0] == '\'')) s = s.substr(1, s.size() - 2);
  return s;
}

std::string ReadURL(const TPropValue& value) { return value.IsText() ? ReadURL(value.Text()) : std::string(); }

// The whole text must be one of these words in any letter case; spaces are not trimmed, so " left"
// gives ANone.
AlignmentType AlignmentFromString(const std::string& text) {
  const std::string s = ascii::ToLower(text);
  if (s == "top") return ATop;
  if (s == "middle" || s == "absmiddle" || s == "center") return AMiddle;
  if (s == "left") return ALeft;
  if (s == "right") return ARight;
  if (s == "bottom") return ABottom;
  if (s == "baseline") return ABaseline;
  if (s == "justify") return AJustify;
  return ANone;
}

std::string ReadFontName(const std::string& families) {
  size_t start = 0;
  while (start <= families.size()) {
    size_t comma = families.find(',', start);
    if (comma == std::string::npos) comma = families.size();
    std::string name(ascii::Trim(families.substr(start, comma - start)));
    if (name.empty()) return {};
    // Generic words are compared before the quotes come off, so a quoted "serif" is looked up as a
    // family of that name.
    if (ascii::EqualsNoCase(name, "serif")) name = "Times New Roman";
    else if (ascii::EqualsNoCase(name, "monospace")) name = "Courier New";
    else if (ascii::EqualsNoCase(name, "sans-serif")) name = "Arial";
    else if (ascii::EqualsNoCase(name, "cursive")) name = "Lucida Handwriting";
    if (!name.empty() && (name.front() == '"' || name.front() == '\'')) name.erase(0, 1);
    if (!name.empty() && (name.back() == '"' || name.back() == '\'')) name.pop_back();
    if (IsFontInstalled(name)) return name;
    // After the last entry comma is the text's length, so start passes it and the loop ends.
    start = comma + 1;
  }
  return {};
}

