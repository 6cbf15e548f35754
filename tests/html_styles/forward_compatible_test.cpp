// Style sheets written for later browsers: what the engine does not understand is passed over,
// and the value an earlier declaration gave holds.
#include <gtest/gtest.h>

#include <string>

#include "html/reading/properties.h"
#include "html/reading/style_list.h"
#include "html/reading/style_parser.h"
#include "html/reading/style_rule.h"
#include "platform/colors.h"

namespace {

using P = PropIndices;

// One row of the table: earlier sets property, later tries to change it directly or through a
// shorthand, and holds is the value that must be read back. In the "padding: 1px -2px" row the top
// side alone would be valid, yet the bad second value drops the whole shorthand, so padding-top
// stays 3px.
struct DroppedDeclaration {
  const char* earlier;  // a valid declaration
  const char* later;    // one that must not replace it
  P property;
  TPropValue holds;
};

// Each later declaration, in a sheet and in a STYLE attribute, leaves the earlier value.
TEST(ForwardCompatible, DroppedDeclarationsKeepTheEarlierValue) {
  // Lengths and keywords are held as text, so "20px" is compared as written, while colours are
  // held as numbers, which is why clRed is cast to int to build the matching kind of TPropValue.
  const DroppedDeclaration cases[] = {
      {"line-height: 20px", "line-height: 1.5 2", P::LineHeight, "20px"},
      {"line-height: 20px", "line-height: var(--x)", P::LineHeight, "20px"},
      {"line-height: 20px", "line-height: -2", P::LineHeight, "20px"},
      {"line-height: 20px", "line-height: bold", P::LineHeight, "20px"},
      {"padding-left: 1em", "padding-left: -5em", P::PaddingLeft, "1em"},
      {"padding-top: 3px", "padding: 1px -2px", P::PaddingTop, "3px"},
      {"font-size: 12pt", "font-size: -0.5in", P::FontSize, "12pt"},
      {"width: 10em", "width: -10px", P::Width, "10em"},
      {"height: 2em", "height: -1em", P::Height, "2em"},
      {"border-top-width: 2px", "border-top-width: -1px", P::BorderTopWidth, "2px"},
      {"border-top-width: 2px", "border-top-width: 10%", P::BorderTopWidth, "2px"},
      {"margin-top: 4px", "margin-top: calc(1em + 2px)", P::MarginTop, "4px"},
      {"margin-top: 4px", "margin-top: 4qx", P::MarginTop, "4px"},
      {"color: red", "color: rgba(0, 0, 0, 0.5)", P::Color, TPropValue(static_cast<int>(clRed))},
      {"color: red", "color: nonsense", P::Color, TPropValue(static_cast<int>(clRed))},
      {"background-color: red", "background-color: nonsense", P::BackgroundColor, TPropValue(static_cast<int>(clRed))},
      {"font-weight: bold", "font-weight: 450", P::FontWeight, "bold"},
      {"text-align: center", "text-align: middle", P::TextAlign, "center"},
      {"float: left", "float: center", P::Float, "left"},
      {"display: none", "display: flex", P::Display, "none"},
      {"list-style-type: square", "list-style-type: lower-greek", P::ListStyleType, "square"},
      {"text-decoration: underline", "text-decoration: wavy", P::TextDecoration, "underline"},
      {"background-position: top", "background-position: 1px 2px 3px", P::BackgroundPosition, "top"},
      {"z-index: 2", "z-index: 1.5", P::ZIndex, "2"},
  };
  for (const auto& c : cases) {
    // A new list for each row, so that a value left by the row before cannot satisfy the check.
    TStyleList styles;
    char ch = '>';
    // The two declarations stand in separate rules for p, so the earlier value must also survive
    // the joining of two rules under one key.
    DoStyle(styles, ch, StringStyleReader(std::string("p { ") + c.earlier + " } p { " + c.later + " }"), "");
    const TStyleRule* rule = styles.Find("p");
    // The pointer is dereferenced next, so a missing rule has to stop the test here.
    ASSERT_NE(rule, nullptr) << c.later;
    EXPECT_EQ((*rule)[c.property], c.holds) << "sheet: " << c.later;
    TProperties set;
    // The same pair within one declaration list, parted only by the semicolon: a bad value must
    // not spoil its neighbour.
    ParsePropertyStr(std::string(c.earlier) + "; " + c.later, set);
    EXPECT_EQ(set[c.property], c.holds) << "attribute: " << c.later;
  }
}

// A rule with one selector the engine does not understand is passed over whole: it applies to
// nothing (not to the elements its first part names) and the rules around it stay.
TEST(ForwardCompatible, RulesWithSelectorsNotUnderstoodAreDropped) {
  // In "h1, div > p" and "h1," the first part is good by itself, and the rule must still be
  // dropped whole.
  const char* const rules[] = {
      "div > p", "h1 + p", "h1 ~ p", "p[title]", "a[href=\"x\"]", "*", "ul *", "p:first-child", "p::first-line",
      "p:focus", "p:not(.x)", "p:before", "h1, div > p", ".a.b", "p:hover:link", "p:first-line em", "h1,", "p\\:x",
  };
  for (const char* selector : rules) {
    TStyleList styles;
    char ch = '>';
    // The tested rule stands between two good ones. Finding em afterwards shows that reading
    // picked up again just past the dropped block.
    DoStyle(styles, ch,
            StringStyleReader(std::string("p { color: red } ") + selector + " { color: blue } em { font-style: normal }"),
            "");
    // Only p and em may be stored; an h1 kept from "h1, div > p" would make three.
    EXPECT_EQ(styles.Count(), 2) << selector;
    ASSERT_NE(styles.Find("p"), nullptr) << selector;
    // Catches what the count cannot: a selector such as "p:focus" cut down to p would add no key,
    // but would turn the colour blue.
    EXPECT_EQ((*styles.Find("p"))[P::Color], TPropValue(static_cast<int>(clRed))) << selector;
    ASSERT_NE(styles.Find("em"), nullptr) << selector;
  }
}

// A key is lower-cased and puts the class before the id, whatever order the sheet used:
// "P#Top.Big" becomes "p.big#top". A star before a class is left out of the key.
TEST(ForwardCompatible, SelectorsUnderstoodAreStoredInKeyForm) {
  const struct {
    const char* selector;
    const char* key;
  } cases[] = {{"*.note", ".note"}, {"P#Top.Big", "p.big#top"}, {"a:hover", "a:hover"},
               {"p:first-line", "p:first-line"}, {":link", ":link"}, {"a:active", "a:active"}};
  for (const auto& c : cases) {
    TStyleList styles;
    char ch = '>';
    DoStyle(styles, ch, StringStyleReader(std::string(c.selector) + " { color: red }"), "");
    EXPECT_NE(styles.Find(c.key), nullptr) << c.selector;
  }
}

// The mark is cut off before the value is stored, with or without a space after the exclamation
// mark, so "2px ! important" leaves "2px".
TEST(ForwardCompatible, ImportantIsReadAsAnOrdinaryDeclaration) {
  TProperties set;
  ParsePropertyStr("color: red !important; margin-top: 2px ! important", set);
  EXPECT_EQ(set[P::Color], TPropValue(static_cast<int>(clRed)));
  EXPECT_EQ(set[P::MarginTop], TPropValue("2px"));
}

}  // namespace
