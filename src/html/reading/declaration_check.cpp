// One grammar per property: what kinds of value it takes (lengths, percentages, colours,
// addresses), whether lengths may be negative, and its keywords. A number without a unit reads
// as pixels, as the engine always read it, except in line-height, where it is a factor.
#include "html/reading/declaration_check.h"

#include <cmath>
#include <string_view>

#include "html/reading/properties.h"
#include "html/reading/style_values.h"
#include "platform/ascii.h"

using P = PropIndices;

namespace {

// Bits are combined per property. kNonNegative accepts nothing by itself; it only narrows kLength
// and kPercent.
enum Accepts : unsigned {
  kKeywordsOnly = 0,
  kLength = 1,        // a number with a length unit, or without one
  kPercent = 2,
  kNonNegative = 4,   // lengths and percentages must not be negative
  kColor = 8,
  kAddress = 16,      // url(...)
  kInteger = 32,
  kWords = 64,        // any text (a font family list)
  kDecoration = 128,  // one or more of the keywords, or "none"
  kPosition = 256,    // one or two of the keywords, lengths and percentages
  kWeight = 512,      // the keywords, or 100 to 900 in hundreds
};

// The table is indexed by position, so Property serves only to let the compiler check that each
// row stands in its place.
struct TGrammar {
  PropIndices Property;
  unsigned Kinds;
  std::string_view Keywords;  // space-separated
};

constexpr std::string_view kBorderStyles = "none solid dashed dotted double groove ridge inset outset";
constexpr std::string_view kBorderWidths = "thin medium thick";
constexpr unsigned kSize = kLength | kPercent | kNonNegative;

// Keywords must be lower-case and separated by single spaces, as IsKeyword compares them exactly.
// Colour names are missing on purpose of the grammar: ColorFromString decides on them, and only
// "transparent" is listed, for the background.
constexpr TGrammar kGrammars[] = {
    {P::FontFamily, kWords, ""},
    {P::FontSize, kSize, "xx-small x-small small medium large x-large xx-large larger smaller"},
    {P::FontStyle, kKeywordsOnly, "normal italic oblique"},
    {P::FontWeight, kWeight, "normal bold bolder lighter"},
    {P::TextAlign, kKeywordsOnly, "left right center justify"},
    {P::TextDecoration, kDecoration, "none underline overline line-through blink"},
    {P::LetterSpacing, kLength, "normal"},
    {P::BorderStyle, kKeywordsOnly, kBorderStyles},
    {P::Color, kColor, ""},
    {P::BackgroundColor, kColor, "transparent"},
    {P::BorderColor, kColor, ""},
    {P::MarginTop, kLength | kPercent, "auto"},
    {P::MarginRight, kLength | kPercent, "auto"},
    {P::MarginBottom, kLength | kPercent, "auto"},
    {P::MarginLeft, kLength | kPercent, "auto"},
    {P::PaddingTop, kSize, ""},
    {P::PaddingRight, kSize, ""},
    {P::PaddingBottom, kSize, ""},
    {P::PaddingLeft, kSize, ""},
    {P::BorderTopWidth, kLength | kNonNegative, kBorderWidths},
    {P::BorderRightWidth, kLength | kNonNegative, kBorderWidths},
    {P::BorderBottomWidth, kLength | kNonNegative, kBorderWidths},
    {P::BorderLeftWidth, kLength | kNonNegative, kBorderWidths},
    {P::BorderTopColor, kColor, ""},
    {P::BorderRightColor, kColor, ""},
    {P::BorderBottomColor, kColor, ""},
    {P::BorderLeftColor, kColor, ""},
    {P::BorderTopStyle, kKeywordsOnly, kBorderStyles},
    {P::BorderRightStyle, kKeywordsOnly, kBorderStyles},
    {P::BorderBottomStyle, kKeywordsOnly, kBorderStyles},
    {P::BorderLeftStyle, kKeywordsOnly, kBorderStyles},
    {P::Width, kSize, "auto"},
    {P::Height, kSize, "auto"},
    {P::TopPos, kLength | kPercent, "auto"},
    {P::LeftPos, kLength | kPercent, "auto"},
    {P::Visibility, kKeywordsOnly, "visible hidden"},
    {P::LineHeight, kSize, "normal"},
    {P::BackgroundImage, kAddress, "none"},
    {P::BackgroundPosition, kPosition, "left right top bottom center"},
    {P::BackgroundRepeat, kKeywordsOnly, "repeat repeat-x repeat-y no-repeat"},
    {P::BackgroundAttachment, kKeywordsOnly, "scroll fixed"},
    {P::VerticalAlign, kLength | kPercent, "baseline sub super top text-top middle bottom text-bottom"},
    {P::Position, kKeywordsOnly, "static relative absolute fixed"},
    {P::ZIndex, kInteger, "auto"},
    {P::ListStyleType, kKeywordsOnly,
     "disc circle square decimal lower-roman upper-roman lower-alpha upper-alpha none"},
    {P::ListStyleImage, kAddress, "none"},
    {P::Float, kKeywordsOnly, "left right none"},
    {P::Clear, kKeywordsOnly, "none left right both"},
    {P::TextIndent, kLength | kPercent, ""},
    {P::PageBreakBefore, kKeywordsOnly, "auto always avoid left right"},
    {P::PageBreakAfter, kKeywordsOnly, "auto always avoid left right"},
    {P::PageBreakInside, kKeywordsOnly, "auto avoid"},
    {P::TextTransform, kKeywordsOnly, "none capitalize uppercase lowercase"},
    {P::FontVariant, kKeywordsOnly, "normal small-caps"},
    {P::Display, kKeywordsOnly,
     "block inline list-item none run-in compact inline-block table inline-table table-row-group "
     "table-header-group table-footer-group table-row table-column-group table-column table-cell table-caption"},
    {P::ListStylePosition, kKeywordsOnly, "inside outside"},
};
// Compares each row with its index and the row count with PropCount, so a property added, removed
// or moved without its grammar stops the build instead of shifting later lookups.
constexpr bool InPropertyOrder() {
  for (size_t i = 0; i < std::size(kGrammars); ++i)
    if (PropIndex(kGrammars[i].Property) != static_cast<int>(i)) return false;
  return std::size(kGrammars) == PropCount;
}
static_assert(InPropertyOrder(), "one grammar per property, in property order");

// Compares whole words, so "line" does not match "line-through". An empty keyword list matches
// nothing, and a value of several words fails because each keyword is compared singly.
bool IsKeyword(std::string_view word, std::string_view keywords) {
  size_t pos = 0;
  while (pos < keywords.size()) {
    const size_t end = std::min(keywords.find(' ', pos), keywords.size());
    if (keywords.substr(pos, end - pos) == word) return true;
    pos = end + 1;
  }
  return false;
}

bool IsLengthUnit(std::string_view unit) {
  // An empty unit counts as a length, which lets "12" pass wherever "12px" does.
  return unit.empty() || IsKeyword(unit, "px em ex in cm mm pt pc");
}

bool IsQuantity(const std::string& word, unsigned kinds) {
  const auto d = ReadDimension(word);
  if (!d) return false;
  // The sign is tested before the unit, so it covers percentages as well: "-5px" and "-5%" both
  // fail for a width but pass for a margin.
  if ((kinds & kNonNegative) && d->Value < 0) return false;
  if (d->Unit == "%") return (kinds & kPercent) != 0;
  return (kinds & kLength) && IsLengthUnit(d->Unit);
}

// Functions other than url() and rgb() ("var(", "calc(", "rgba(") are never evaluated.
bool HasUnknownFunction(std::string_view value) {
  for (size_t open = value.find('('); open != std::string_view::npos; open = value.find('(', open + 1)) {
    const std::string_view before = value.substr(0, open);
    if (!(before.ends_with("url") || before.ends_with("rgb"))) return true;
    // The name must be exactly url or rgb, so the character before it may not continue an
    // identifier: "my-url(" and "curl(" are unknown. The size test keeps the index in range when
    // the name opens the value.
    if (before.size() > 3 && (ascii::IsLetterOrDigit(before[before.size() - 4]) || before[before.size() - 4] == '-'))
      return true;
  }
  return false;
}

// Splits at spaces and stops at the first word that fails or exceeds maxWords. Runs of spaces
// produce no words, and a value without words is refused.
template <typename Check>
bool EveryWord(const std::string& value, size_t maxWords, Check check) {
  size_t pos = 0, words = 0;
  while (pos < value.size()) {
    const size_t end = std::min(value.find(' ', pos), value.size());
    if (end > pos && (++words > maxWords || !check(value.substr(pos, end - pos)))) return false;
    pos = end + 1;
  }
  return words > 0;
}

bool Accepted(const TGrammar& g, const std::string& value) {
  // The whole value is tried as one keyword first; the later word-by-word checks rely on this for
  // "none". Otherwise the kinds are tried in turn, and one that fits is enough.
  if (IsKeyword(value, g.Keywords)) return true;
  if (g.Kinds & kWords) return true;
  if ((g.Kinds & (kLength | kPercent)) && IsQuantity(value, g.Kinds)) return true;
  TColor color;
  if ((g.Kinds & kColor) && ColorFromString(value, HexPound::Optional, color)) return true;
  if ((g.Kinds & kAddress) && value.starts_with("url(") && value.ends_with(")")) return true;
  double number;
  // A readable number settles the matter here: "3" and "-1" pass, "1.5" is refused.
  if ((g.Kinds & kInteger) && ReadReal(value, number)) return number == std::floor(number);
  // "400" passes; "450" leaves a remainder of 50 and fails, and "1000" is out of range.
  if ((g.Kinds & kWeight) && ReadReal(value, number))
    return number >= 100 && number <= 900 && std::fmod(number, 100) == 0;
  // Four is the number of decoration keywords besides "none". "underline overline" passes, while
  // "underline none" fails because "none" may only stand alone.
  if (g.Kinds & kDecoration)
    return EveryWord(value, 4, [&](const std::string& w) { return w != "none" && IsKeyword(w, g.Keywords); });
  if (g.Kinds & kPosition)
    return EveryWord(value, 2, [&](const std::string& w) {
      // kNonNegative is left out, so negative offsets such as "-10px 50%" are valid.
      return IsKeyword(w, g.Keywords) || IsQuantity(w, kLength | kPercent);
    });
  return false;
}

}  // namespace

// The tests run left to right and index is read only after the name was found. Empty values and
// unknown functions must be refused before Accepted, because a kWords property would take any
// text. So "var(--x)" is invalid even as a font family.
bool DeclarationIsValid(const std::string& property, const std::string& value) {
  PropIndices index;
  if (!PropertyFromName(property, index) || value.empty() || HasUnknownFunction(value)) return false;
  return Accepted(kGrammars[PropIndex(index)], value);
}

// Removes a trailing "!important", with spaces allowed around the word: "red ! important" gives
// "red". Any other text after the last "!" leaves the value untouched. A value of "!important"
// alone becomes empty, which DeclarationIsValid refuses.
std::string WithoutImportance(const std::string& value) {
  const size_t bang = value.rfind('!');
  if (bang == std::string::npos || ascii::Trim(std::string_view(value).substr(bang + 1)) != "important")
    return value;
  return std::string(ascii::Trim(std::string_view(value).substr(0, bang)));
}
