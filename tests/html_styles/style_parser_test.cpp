/*
 * Checks how CSS text becomes stored properties by two routes: DoStyle reads a whole sheet into a
 * TStyleList under selector keys, and ParsePropertyStr reads bare declarations into a TProperties.
 * Most sheet tests use a fixture that reads text into its list and then looks rules up by key, so
 * the reading has to come first. Reads within one test go into the same list. Shorthands are
 * checked through the longhands they set, and image addresses after they have been joined to the
 * base of the sheet.
 */
#include "html/reading/style_parser.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "html/reading/properties.h"
#include "html/reading/style_list.h"

namespace {

using P = PropIndices;
using Expected = std::vector<std::pair<P, TPropValue>>;

// A TColor keeps red in its lowest byte and blue in its highest, the reverse of the CSS hex order.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// GoogleTest builds a new fixture object for each test, so every test starts with an empty list.
class StyleSheet : public ::testing::Test {
 protected:
  // Reads css as the content of a STYLE element; returns the character that ended it.
  char Read(const std::string& css, const std::string& base = "") {
    // DoStyle changes ch in place: it ends as '<' where markup stopped the sheet, or as
    // StyleEndOfText where the text ran out.
    char ch = '>';
    DoStyle(Styles, ch, StringStyleReader(css), base);
    return ch;
  }
  // A missing key is recorded as a failure without ending the test, so the caller still needs a
  // valid rule to index; it gets an empty one.
  const TStyleRule& Rule(const std::string& key) {
    const TStyleRule* rule = Styles.Find(key);
    EXPECT_NE(rule, nullptr) << key;
    // Static, because the function returns a reference that must outlive the call.
    static const TStyleRule empty;
    return rule ? *rule : empty;
  }
  // Count covers everything read so far in the test, not only the last sheet.
  TStyleList Styles;
};

// The comment wrappers must not become part of a selector, or the rule would not be found under
// plain "p". In the second sheet the '<' of the closing tag ends the reading, so the markup after
// it is not taken for CSS.
TEST_F(StyleSheet, CommentWrappersAndEndOfSheet) {
  EXPECT_EQ(Read("<!-- p { color: red } -->"), StyleEndOfText);
  EXPECT_EQ(Rule("p")[P::Color], TPropValue(kRed));
  EXPECT_EQ(Read("\r\n b { color: blue }</style><p>x"), '<');
  EXPECT_EQ(Rule("b")[P::Color], TPropValue(kBlue));
}

// Two margin values mean top and bottom, then right and left, and each selector in the group gets
// the full set. The zero without a unit is kept as the text "0".
TEST_F(StyleSheet, GroupedSelectorsShareDeclarations) {
  Read("h1, h2 { margin: 0 5px }");
  for (const char* key : {"h1", "h2"}) {
    EXPECT_EQ(Rule(key)[P::MarginTop], TPropValue("0")) << key;
    EXPECT_EQ(Rule(key)[P::MarginRight], TPropValue("5px")) << key;
    EXPECT_EQ(Rule(key)[P::MarginBottom], TPropValue("0")) << key;
    EXPECT_EQ(Rule(key)[P::MarginLeft], TPropValue("5px")) << key;
  }
}

// The two at-rules end differently: @media at the brace that matches its own, after the inner
// block of p, and @import at its semicolon. The count of one shows that neither left a key of its
// own.
TEST_F(StyleSheet, AtRulesAreSkippedWithTheirBlocks) {
  Read("@media print { p { color: red } } @import url(x.css); p { color: blue }");
  EXPECT_EQ(Rule("p")[P::Color], TPropValue(kBlue));
  EXPECT_EQ(Styles.Count(), 1);
}

// The key starts with the element the rule applies to, followed by digits and then the ancestors,
// nearest first. In "a 210li ul " the 2 counts the ancestors and 10 is a running number; the
// second rule gets 11. Equal selectors thus stay separate entries in the order they were read, and
// the extra space between ul and li makes no difference.
TEST_F(StyleSheet, ContextualSelectorKey) {
  Read("ul li a { color: green } ul  li a { color: red }");
  ASSERT_EQ(Styles.Count(), 2);
  EXPECT_EQ(Styles.Rules().begin()->first, "a 210li ul ");
  EXPECT_EQ(std::next(Styles.Rules().begin())->first, "a 211li ul ");
}

// A line end, in any form it is written in, separates words as a space does: in selectors and
// values of a sheet and in the declarations of a STYLE attribute. Tabs too.
TEST(StyleLineEnds, LineEndsSeparateWords) {
  for (const char* lineEnd : {"\n", "\r\n", "\r", "\n\r", "\t"}) {
    // PrintToString writes the control characters as escapes, so a failure message shows which
    // line end was in use.
    SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
    const std::string nl = lineEnd;
    TStyleList styles;
    char ch = '>';
    DoStyle(styles, ch, StringStyleReader("p" + nl + "a { color: red }" + nl + "h1 {" + nl + "border: 1px" + nl +
                                          "solid red;" + nl + "font-family: times" + nl + nl + "new }"),
            "");
    // Guards the use of begin() below, which needs a rule to be there.
    ASSERT_EQ(styles.Count(), 2);
    // The key of "p a" sorts before "h1". Its first three characters, "a 1", and its last two, "p
    // ", are joined for the check, which leaves the running number between them out of it.
    const std::string contextual = styles.Rules().begin()->first;
    EXPECT_EQ(contextual.substr(0, 3) + contextual.substr(contextual.size() - 2), "a 1p ");
    const TStyleRule* h1 = styles.Find("h1");
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ((*h1)[P::BorderTopWidth], TPropValue("1px"));
    EXPECT_EQ((*h1)[P::BorderStyle], TPropValue("solid"));
    EXPECT_EQ((*h1)[P::BorderColor], TPropValue(kRed));
    // Each line end is one space, so two line ends are two.
    EXPECT_EQ((*h1)[P::FontFamily], TPropValue("times  new"));

    TProperties set;
    // The line end is the only thing between the width and the style, so both longhands come out
    // right only if it separates words.
    ParsePropertyStr("border: 1px" + nl + "solid red", set);
    EXPECT_EQ(set[P::BorderLeftWidth], TPropValue("1px"));
    EXPECT_EQ(set[P::BorderLeftStyle], TPropValue("solid"));
  }
}

TEST_F(StyleSheet, CommentsAreDropped) {
  Read("/** note **/ p { color: red } /* a */ /***/ i /* b */ { color: blue }");
  EXPECT_EQ(Rule("p")[P::Color], TPropValue(kRed));
  EXPECT_EQ(Rule("i")[P::Color], TPropValue(kBlue));
}

// The counts are large enough that a reader calling itself for each comment or open brace could
// exhaust the stack. The blocks are never closed, so they stand after the p rule, which is
// complete by then.
TEST_F(StyleSheet, LongRunsOfCommentsAndBlocks) {
  std::string css;
  for (int i = 0; i < 200000; ++i) css += "/**/";
  css += "p { color: red } ";
  for (int i = 0; i < 100000; ++i) css += "@x{{";
  Read(css);
  EXPECT_EQ(Rule("p")[P::Color], TPropValue(kRed));
}

// With no closing mark the comment runs on to the '<', which ends the sheet even inside a comment.
// The text after it is never read as a rule, so "b" must be absent.
TEST_F(StyleSheet, AnOpenCommentEndsTheSheet) {
  EXPECT_EQ(Read("p { color: red } /* open < b { color: blue }"), '<');
  EXPECT_EQ(Rule("p")[P::Color], TPropValue(kRed));
  EXPECT_EQ(Styles.Find("b"), nullptr);
}

// The text runs out inside the h1 block. Its last declaration has neither a semicolon nor a
// closing brace after it and is stored all the same.
TEST_F(StyleSheet, AnOpenRuleKeepsWhatWasRead) {
  EXPECT_EQ(Read("p { color: red } h1 { color: blue; margin-top: 3px"), StyleEndOfText);
  EXPECT_EQ(Rule("p")[P::Color], TPropValue(kRed));
  EXPECT_EQ(Rule("h1")[P::Color], TPropValue(kBlue));
  EXPECT_EQ(Rule("h1")[P::MarginTop], TPropValue("3px"));
}

// A relative address is joined to the base: a folder base turns "img/bg.gif" into backslash form,
// and "../" takes "css/" off a web base. An address with its own drive or scheme is kept, and an
// empty base changes nothing.
TEST_F(StyleSheet, ImageAddressesAgainstTheSheetsBase) {
  const struct {
    const char* base;
    const char* css;
    const char* expected;
  } cases[] = {
      {"c:\\disc\\css\\", "body { background-image: url(img/bg.gif) }", "url(c:\\disc\\css\\img\\bg.gif)"},
      {"c:\\disc\\css\\", "body { background-image: url(d:\\x.gif) }", "url(d:\\x.gif)"},
      {"http://host/css/", "body { background-image: url(../bg.gif) }", "url(http://host/bg.gif)"},
      {"http://host/css/", "body { background-image: url(http://other/bg.gif) }", "url(http://other/bg.gif)"},
      {"", "body { background-image: url(bg.gif) }", "url(bg.gif)"},
  };
  for (const auto& c : cases) {
    // Every row writes to body, so an image left by the row before could hide a failure.
    Styles.Clear();
    Read(c.css, c.base);
    EXPECT_EQ(Rule("body")[P::BackgroundImage], TPropValue(c.expected)) << c.css << " at " << c.base;
  }
}

TEST_F(StyleSheet, BackgroundShorthandFromAFolder) {
  Read("body { background: #fff url(bg.gif) no-repeat fixed top left }", "c:\\site\\");
  const TStyleRule& body = Rule("body");
  EXPECT_EQ(body[P::BackgroundImage], TPropValue("url(c:\\site\\bg.gif)"));
  // The short form "#fff" widens to FFFFFF, and a colour given by numbers carries
  // PaletteRelativeFlag, which a named colour such as red does not.
  EXPECT_EQ(body[P::BackgroundColor], TPropValue(0xFFFFFF | PaletteRelativeFlag));
  EXPECT_EQ(body[P::BackgroundRepeat], TPropValue("no-repeat"));
  EXPECT_EQ(body[P::BackgroundAttachment], TPropValue("fixed"));
  // Each position word is stored with a space after it, hence the one at the end.
  EXPECT_EQ(body[P::BackgroundPosition], TPropValue("top left "));
}

// Shorthands as a STYLE attribute gives them: everything lower-cased, expanded into longhands.
TEST(StyleAttribute, ShorthandExpansion) {
  // The flagged value is rgb(17, 34, 51): 17 is hex 11 and goes in the lowest byte, 51 is hex 33
  // and goes in the highest.
  const TColor red = kRed, green = 0x008000, flagged = 0x332211 | PaletteRelativeFlag;
  // Missing sides are taken from the opposite one, so "padding: 1px 2px 3px" gives 2px on the
  // left. Unquoted family words after a font size leave only the last, "roman", while a quoted
  // name stays whole. NotSet marks a property that the declarations must leave alone.
  const struct {
    const char* name;
    const char* declarations;
    Expected expected;
  } cases[] = {
      {"margin one", "margin: 3px", {{P::MarginTop, "3px"}, {P::MarginRight, "3px"}, {P::MarginBottom, "3px"}, {P::MarginLeft, "3px"}}},
      {"padding three", "padding: 1px 2px 3px", {{P::PaddingTop, "1px"}, {P::PaddingRight, "2px"}, {P::PaddingBottom, "3px"}, {P::PaddingLeft, "2px"}}},
      {"border-width four", "border-width: 1px 2px 3px 4px", {{P::BorderTopWidth, "1px"}, {P::BorderRightWidth, "2px"}, {P::BorderBottomWidth, "3px"}, {P::BorderLeftWidth, "4px"}}},
      {"border-style two", "border-style: solid none", {{P::BorderTopStyle, "solid"}, {P::BorderRightStyle, "none"}, {P::BorderStyle, "solid"}}},
      {"border-color", "border-color: red green", {{P::BorderTopColor, red}, {P::BorderLeftColor, green}}},
      {"border", "border: 1px solid red", {{P::BorderTopWidth, "1px"}, {P::BorderLeftWidth, "1px"}, {P::BorderStyle, "solid"}, {P::BorderBottomStyle, "solid"}, {P::BorderColor, red}, {P::BorderRightColor, red}}},
      {"border with rgb", "border: rgb(17, 34, 51) 2px", {{P::BorderColor, flagged}, {P::BorderRightWidth, "2px"}}},
      {"border side", "border-left: thick dotted #112233", {{P::BorderLeftWidth, "thick"}, {P::BorderLeftStyle, "dotted"}, {P::BorderLeftColor, 0x332211 | PaletteRelativeFlag}, {P::BorderTopWidth, NotSet}}},
      {"border side hex needs pound", "border-top: 112233", {{P::BorderTopWidth, "112233"}}},
      {"font", "font: bold italic 12pt/14pt arial", {{P::FontWeight, "bold"}, {P::FontStyle, "italic"}, {P::FontSize, "12pt"}, {P::LineHeight, "14pt"}, {P::FontFamily, "arial"}}},
      {"font family words", "font: 12pt Times New Roman", {{P::FontFamily, "roman"}}},
      {"font quoted family", "font: small-caps 10px 'Times New Roman', serif", {{P::FontVariant, "small-caps"}, {P::FontSize, "10px"}, {P::FontFamily, "'times new roman',serif"}}},
      {"font keywords", "font: x-large normal", {{P::FontSize, "x-large"}, {P::FontWeight, "normal"}}},
      {"background", "background: url(a.gif) rgb(1,2,3) repeat-y scroll center", {{P::BackgroundImage, "url(a.gif)"}, {P::BackgroundColor, 0x030201 | PaletteRelativeFlag}, {P::BackgroundRepeat, "repeat-y"}, {P::BackgroundAttachment, "scroll"}, {P::BackgroundPosition, "center "}}},
      {"background none", "background: none red", {{P::BackgroundImage, "none"}, {P::BackgroundColor, red}}},
      {"background last two words", "background: 1px 2px 3px", {{P::BackgroundPosition, "2px 3px "}}},
      {"list-style", "list-style: square url(dot.gif)", {{P::ListStyleType, "square"}, {P::ListStyleImage, "url(dot.gif)"}}},
      {"case folded", "COLOR: Red; Font-Weight: BOLD", {{P::Color, red}, {P::FontWeight, "bold"}}},
      {"quoted value", "font-family: \"Arial\"", {{P::FontFamily, "arial"}}},
      {"no separator after last", "width: 5px; ; height:7px", {{P::Width, "5px"}, {P::Height, "7px"}}},
      {"name without value ignored", "color; width: 4px", {{P::Color, TPropValue()}, {P::Width, "4px"}}},
      {"empty shorthand", "margin: ; width: 1px", {{P::MarginTop, NotSet}, {P::Width, "1px"}}},
  };
  for (const auto& c : cases) {
    TProperties set;
    ParsePropertyStr(c.declarations, set);
    // Only the listed properties are compared; others that a shorthand sets go unchecked unless
    // the row names them.
    for (const auto& [property, value] : c.expected)
      EXPECT_EQ(set[property], value) << c.name << ": " << PropWords[PropIndex(property)];
  }
}

}  // namespace
