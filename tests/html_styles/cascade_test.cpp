/*
 * Checks how style rules, open elements and inline styles combine into the property set of an
 * element, and what the getters and margin functions make of that set. A sheet's text goes through
 * DoStyle into a TStyleList; a TPropStack started on that list then gets one set per opened
 * element, matching the rules against the elements below it and inheriting from them. The list
 * must be initialised before the stack starts on it. The later tests for getters and margins fill
 * a TProperties by hand and need neither list nor stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "html/reading/properties.h"
#include "html/reading/property_stack.h"
#include "html/reading/style_list.h"
#include "html/reading/style_parser.h"

namespace {

using P = PropIndices;

// Red is the lowest byte of a TColor, so CSS #ff0000 is 0x0000FF here. Colours written as #rrggbb
// come out with the palette flag, while named colours come out without it, so expected values must
// follow the way the sheet spells them.
constexpr TColor kPaletteRed = 0x0000FF | PaletteRelativeFlag;
constexpr TColor kPaletteGreen = 0x00FF00 | PaletteRelativeFlag;
constexpr TColor kPaletteBlue = 0xFF0000 | PaletteRelativeFlag;

class HoverRecorder : public StyleListOwner {
 public:
  // Counts the calls, so a test can tell both that a hover rule was reported and that other rules
  // were not.
  void HoverRuleAdded() override { ++Count; }
  int Count = 0;
};

class Cascade : public ::testing::Test {
 protected:
  // The three link colours differ from each other, so a font that took the colour of the wrong
  // state shows up.
  Cascade() : Styles(&Owner) {
    TDefaultStyle defaults;
    defaults.LinkColor = clBlue;
    defaults.VisitedColor = clPurple;
    defaults.HoverColor = clRed;
    Styles.Initialize(defaults);
    // Puts the default set on the stack; Count() is therefore 1 before an element is pushed.
    Stack.StartDocument(Styles);
  }
  void Sheet(const std::string& css) {
    // The character current when a STYLE start tag has been read, which is where the style reader
    // expects to begin.
    char ch = '>';
    DoStyle(Styles, ch, StringStyleReader(css), "");
  }
  TProperties& Push(const std::string& tag, const std::string& cls = "", const std::string& pseudo = "",
                    std::shared_ptr<const TProperties> inlineStyle = nullptr) {
    // The id is left empty here, so tests that need one call PushNewProp themselves. The result is
    // the new top set, which callers may go on to change.
    return Stack.PushNewProp(Styles, tag, cls, "", pseudo, "", std::move(inlineStyle));
  }
  static std::shared_ptr<const TProperties> Inline(const std::string& text) {
    auto set = std::make_shared<TProperties>();
    ParsePropertyStr(text, *set);
    return set;
  }

  // Declared before Styles, which holds its address, so that it is destroyed after Styles.
  HoverRecorder Owner;
  TStyleList Styles;
  TPropStack Stack;
};

TEST_F(Cascade, ContextualRuleNeedsItsAncestorsInOrder) {
  Sheet("ul li a { color: #00ff00 }");
  const struct {
    const char* name;
    std::vector<const char*> path;
    bool applies;
  } cases[] = {
      {"direct", {"ul", "li", "a"}, true},
      {"elements in between", {"ul", "div", "li", "b", "a"}, true},
      {"without ul", {"li", "a"}, false},
      {"ancestors reversed", {"li", "ul", "a"}, false},
      {"other element", {"ul", "li", "b"}, false},
  };
  for (const auto& c : cases) {
    // Empties the stack down to the default set, so the elements of the row before cannot serve as
    // ancestors; the sheet stays in Styles.
    Stack.StartDocument(Styles);
    for (const char* tag : c.path) Push(tag);
    // Comparing two truth values checks both directions: a row with false fails if the rule
    // applies after all.
    EXPECT_EQ(Stack.Last()[P::Color] == TPropValue(kPaletteGreen), c.applies) << c.name;
  }
}

TEST_F(Cascade, ContextualRuleByClassAndDefaultPInsidePre) {
  Sheet(".box em { font-weight: bold }");
  Push("div", "box");
  Push("em");
  EXPECT_EQ(Stack.Last()[P::FontWeight], TPropValue("bold"));
  Stack.StartDocument(Styles);
  Push("pre");
  // No sheet of this test sets the margin: the rule for p inside pre comes with the initialised
  // list. It counts for more than the plain p rule, which gives ParagraphSpace outside pre.
  EXPECT_EQ(Push("p")[P::MarginTop], TPropValue(0));
  Stack.StartDocument(Styles);
  EXPECT_EQ(Push("p")[P::MarginTop], TPropValue(ParagraphSpace));
}

// Contextual selectors with classes, ids and pseudo classes, and the order two of them apply in:
// green is set by the rule that must win, when one must.
TEST(ContextualRules, MatchAndOrder) {
  // The default values let a row give just the leading parts, so {"div"} is an element without
  // class, id or pseudo class.
  struct Open {
    const char* tag;
    const char* cls = "";
    const char* id = "";
    const char* pseudo = "";
  };
  // Selectors are matched from the subject outwards, and each ancestor part uses up one open
  // element: "div .c1 p" fails for a single div of class c1, since it cannot be both parts. Where
  // two rules match, more ancestors win even if written first ("body div p" over "div p"). With as
  // many ancestors, a class on the subject beats the bare tag, and after that the later rule wins.
  const struct {
    const char* name;
    const char* css;
    std::vector<Open> path;
    bool green;
  } cases[] = {
      {"class on the subject", "div p.note { color: #00ff00 }", {{"div"}, {"p", "note"}}, true},
      {"subject without the class", "div p.note { color: #00ff00 }", {{"div"}, {"p"}}, false},
      {"id ancestor", "#main p { color: #00ff00 }", {{"div", "", "main"}, {"p"}}, true},
      {"class and id on one ancestor", "div.box#main p { color: #00ff00 }",
       {{"div", "box", "main"}, {"span"}, {"p"}}, true},
      {"ancestor with the id, not the class", "div.box#main p { color: #00ff00 }",
       {{"div", "other", "main"}, {"p"}}, false},
      {"pseudo class on the subject", "li a:link { color: #00ff00 }", {{"li"}, {"a", "", "", "link"}}, true},
      {"pseudo class alone", "li :link { color: #00ff00 }", {{"li"}, {"a", "", "", "link"}}, true},
      {"other pseudo class", "li a:visited { color: #00ff00 }", {{"li"}, {"a", "", "", "link"}}, false},
      {"several ancestors", "body ul.menu li a { color: #00ff00 }",
       {{"body"}, {"ul", "menu"}, {"li"}, {"b"}, {"a"}}, true},
      {"one ancestor missing", "body ul.menu li a { color: #00ff00 }", {{"body"}, {"ul"}, {"li"}, {"a"}}, false},
      {"ancestor of another class", "div .c1 p { color: #00ff00 }", {{"div"}, {"div", "c2"}, {"p"}}, false},
      {"one ancestor meets one selector", "div .c1 p { color: #00ff00 }", {{"div", "c1"}, {"p"}}, false},
      {"later rule of as many ancestors last", "div p { color: #ff0000 } body p { color: #00ff00 }",
       {{"body"}, {"div"}, {"p"}}, true},
      {"more ancestors last", "body div p { color: #00ff00 } div p { color: #ff0000 }",
       {{"body"}, {"div"}, {"p"}}, true},
      {"tag with class after the tag", "div p.x { color: #00ff00 } div p { color: #ff0000 }",
       {{"div"}, {"p", "x"}}, true},
      {"class subject after tag subject", "div .x { color: #00ff00 } div p { color: #ff0000 }",
       {{"div"}, {"p", "x"}}, true},
  };
  for (const auto& c : cases) {
    // A new list for each row keeps the rules of earlier rows from matching; restarting the stack
    // alone would leave them in place.
    TStyleList styles;
    styles.Initialize(TDefaultStyle());
    char ch = '>';
    DoStyle(styles, ch, StringStyleReader(c.css), "");
    TPropStack stack;
    stack.StartDocument(styles);
    for (const Open& e : c.path) stack.PushNewProp(styles, e.tag, e.cls, e.id, e.pseudo, "", nullptr);
    EXPECT_EQ(stack.Last()[P::Color] == TPropValue(kPaletteGreen), c.green) << c.name;
  }
}

TEST_F(Cascade, ClosingAMiddleElementReinheritsTheSetsAbove) {
  Sheet("div { font-style: italic }");
  Push("div");
  Push("b");
  // Assign marks the colour as the span's own, so it must outlive the recalculation when an
  // element below it closes.
  Push("span").Assign(TPropValue(kPaletteRed), P::Color);
  Stack.PopAProp(Styles, "b");
  // The default set, div and span remain; b has gone from between them.
  ASSERT_EQ(Stack.Count(), 3);
  EXPECT_EQ(Stack.Last()[P::FontWeight], TPropValue("normal"));  // bold left with its element
  EXPECT_EQ(Stack.Last()[P::FontStyle], TPropValue("italic"));   // still inherited from div
  EXPECT_EQ(Stack.Last()[P::Color], TPropValue(kPaletteRed));           // set on the element itself
}

TEST_F(Cascade, ClosingTheFirstElementAboveTheDefaultsReinheritsToo) {
  Push("b");
  Push("i");
  // Here the set to inherit from after the removal is the default set itself.
  Stack.PopAProp(Styles, "b");
  ASSERT_EQ(Stack.Count(), 2);
  EXPECT_EQ(Stack.Last().ElemTag, "i");
  EXPECT_EQ(Stack.Last()[P::FontWeight], TPropValue("normal"));
  // The italic comes from the default rule for i, so it is put back and not lost with the values
  // inherited from b.
  EXPECT_EQ(Stack.Last()[P::FontStyle], TPropValue("italic"));
}

TEST_F(Cascade, PopWithoutOpenElementKeepsTheStack) {
  Push("b");
  Stack.PopAProp(Styles, "i");
  // The bottom set cannot be closed by name either; the count of 2 is that set and b.
  Stack.PopAProp(Styles, "default");
  EXPECT_EQ(Stack.Count(), 2);
}

TEST_F(Cascade, InlineStyleWinsOverAttributes) {
  TProperties& font = Push("font", "", "", Inline("color: red"));
  // What Assign sets stands for an HTML attribute here, and it is dropped for a property the
  // inline style has already given.
  font.Assign(TPropValue(kPaletteBlue), P::Color);
  // The named colour red has no palette flag, so the plain number is expected.
  EXPECT_EQ(font[P::Color], TPropValue(0x0000FF));
}

TEST_F(Cascade, RuleOrderIdAndClassKeys) {
  Sheet("p { color: #ff0000 } .x { color: #00ff00 } p.x { font-weight: bold } #top { color: #0000ff }");
  TProperties& p = Stack.PushNewProp(Styles, "p", "x", "top", "", "", nullptr);
  // All four rules match this element: the id rule supplies the colour, and p.x still adds its
  // weight.
  EXPECT_EQ(p[P::Color], TPropValue(kPaletteBlue));
  EXPECT_EQ(p[P::FontWeight], TPropValue("bold"));
  // SetHere tells values given to the element itself from inherited ones; the font family came
  // down from the default set.
  EXPECT_TRUE(p.SetHere[PropIndex(P::Color)]);
  EXPECT_FALSE(p.SetHere[PropIndex(P::FontFamily)]);
}

TEST_F(Cascade, DeclarationsUnderOneKeyShareARule) {
  const int before = Styles.Count();
  Sheet("p { margin-top: 0 } p { color: green }");
  // Both blocks are merged into the p rule the list already has, so no rule is added.
  EXPECT_EQ(Styles.Count(), before);  // "p" exists in the default sheet
  const TStyleRule* rule = Styles.Find("p");
  ASSERT_NE(rule, nullptr);
  // Lengths stay as the text of the sheet and are worked out later, while a colour is converted
  // when it is stored.
  EXPECT_EQ((*rule)[P::MarginTop], TPropValue("0"));
  EXPECT_EQ((*rule)[P::Color], TPropValue(0x008000));
}

TEST_F(Cascade, FontSizes) {
  Sheet(".s { font-size: small } .m { font-size: medium } .e { font-size: 2em } .p { font-size: 50% }");
  const struct {
    // Relative sizes refer to the parent, which has 12 points here: h1.e at 2em is 24 and not
    // twice the 24 of a plain h1, and h2.p at 50% is 6.
    const char* tag;
    const char* cls;
    double points;
  } cases[] = {{"h1", "", 24}, {"h6", "", 8}, {"span", "s", 12}, {"span", "m", 14.4},
               {"h1", "e", 24}, {"h2", "p", 6}, {"pre", "", 10}, {"big", "", 15}};
  for (const auto& c : cases) {
    Stack.StartDocument(Styles);
    const TProperties& set = Push(c.tag, c.cls);
    ASSERT_TRUE(set[P::FontSize].IsReal()) << c.tag;
    EXPECT_DOUBLE_EQ(set[P::FontSize].Real(), c.points) << c.tag << "." << c.cls;
  }
}

TEST_F(Cascade, InheritResetsBoxPropertiesExceptBelowSpan) {
  Sheet("div { margin-left: 5px; background-color: red; float: left; color: #00ff00 }"
        "span { margin-left: 7px; border-style: solid; display: none }");
  Push("div");
  const TProperties& child = Push("i");
  // Margin, background and float start afresh in the child, though the text colour is inherited.
  // An unset margin holds NotSet, while an unset background or float is empty.
  EXPECT_EQ(child[P::MarginLeft], TPropValue(NotSet));
  EXPECT_TRUE(child[P::BackgroundColor].IsEmpty());
  EXPECT_TRUE(child[P::Float].IsEmpty());
  EXPECT_EQ(child[P::Color], TPropValue(kPaletteGreen));
  Push("span");
  const TProperties& inSpan = Push("i");
  // Below span the margin and even display pass on to the child; the border style is still reset.
  EXPECT_EQ(inSpan[P::MarginLeft], TPropValue("7px"));
  EXPECT_EQ(inSpan[P::Display], TPropValue("none"));
  EXPECT_TRUE(inSpan[P::BorderStyle].IsEmpty());
}

TEST_F(Cascade, DeclarationStoreRules) {
  // TPropValue() means nothing was stored, while NotSet is a stored value: an unreadable border
  // colour gives the latter. The border style works both ways, from the whole to the sides and
  // from one side to the whole, except that a side's none does not reach the whole. Visibility and
  // text transform are stored as numbers.
  const struct {
    const char* name;
    const char* declarations;
    P property;
    TPropValue expected;
  } cases[] = {
      {"transparent background is none", "background-color: transparent", P::BackgroundColor, TPropValue(clNone)},
      {"border style sets the sides", "border-style: dashed", P::BorderLeftStyle, TPropValue("dashed")},
      {"side style sets the border style", "border-top-style: solid", P::BorderStyle, TPropValue("solid")},
      {"side style none leaves it", "border-top-style: none", P::BorderStyle, TPropValue()},
      {"border colour sets the sides", "border-color: #00ff00", P::BorderRightColor, TPropValue(kPaletteGreen)},
      {"side colour must read", "border-top-color: zz", P::BorderTopColor, TPropValue(NotSet)},
      {"visible", "visibility: visible", P::Visibility, TPropValue(2)},
      {"hidden", "visibility: hidden", P::Visibility, TPropValue(1)},
      {"other visibility ignored", "visibility: collapse", P::Visibility, TPropValue()},
      {"uppercase", "text-transform: uppercase", P::TextTransform, TPropValue(1)},
      {"capitalize counts as none", "text-transform: capitalize", P::TextTransform, TPropValue(0)},
      {"small caps", "font-variant: small-caps", P::FontVariant, TPropValue("small-caps")},
      {"other variant ignored", "font-variant: oblique", P::FontVariant, TPropValue()},
      {"unknown name ignored", "colour: red", P::Color, TPropValue()},
      {"equals sign accepted", "width=50%", P::Width, TPropValue("50%")},
  };
  for (const auto& c : cases) {
    // A new set for each row, so an ignored declaration really leaves the property empty.
    TProperties set;
    ParsePropertyStr(c.declarations, set);
    EXPECT_EQ(set[c.property], c.expected) << c.name;
  }
}

TEST_F(Cascade, LinkRulesAndHoverFlag) {
  Sheet("a { font-weight: bold }");
  // Declarations for the bare tag a also reach the rule for links.
  EXPECT_EQ((*Styles.Find("::link"))[P::FontWeight], TPropValue("bold"));
  // The call goes out for hover rules only, so the plain a rule has not raised the count.
  EXPECT_EQ(Owner.Count, 0);
  Sheet("a:hover { color: #ff0000 }");
  EXPECT_EQ(Owner.Count, 1);
  Sheet(":link { color: #00ff00 }");
  // A bare :link also sets the colour of visited and hovered links, which is why both look-ups
  // find green.
  EXPECT_EQ((*Styles.Find("::visited"))[P::Color], TPropValue(kPaletteGreen));
  EXPECT_EQ((*Styles.Find("::hover"))[P::Color], TPropValue(kPaletteGreen));
}

TEST_F(Cascade, LinkFontsForEachState) {
  Sheet("a { font-weight: bold } a:visited { color: #00ff00 } a:hover { color: #ff0000; text-decoration: none }");
  const TProperties& link = Push("a", "", "link");
  // A set pushed with the pseudo class link carries four fonts, one for each combination of
  // visited and hovered, besides its ordinary font.
  ASSERT_TRUE(link.HasLinkFonts);
  TFontInfoArray fonts;
  link.GetFontInfo(fonts);
  const TFontStyles bold = StyleBit(TFontStyle::Bold), underline = StyleBit(TFontStyle::Underline);
  // Bold comes from the a rule and reaches all four fonts. The underline is missing from the last
  // two because the hover rule takes it away, and hover colour wins over visited in HVFont.
  const struct {
    FIIndex index;
    TColor color;
    TFontStyles style;
  } cases[] = {{LFont, clBlue | PaletteRelativeFlag, TFontStyles(bold | underline)},
               {VFont, kPaletteGreen, TFontStyles(bold | underline)},
               {HLFont, kPaletteRed, bold},
               {HVFont, kPaletteRed, bold}};
  for (const auto& c : cases) {
    EXPECT_EQ(fonts[c.index].Color, c.color) << int(c.index);
    EXPECT_EQ(fonts[c.index].Style, c.style) << int(c.index);
  }
  EXPECT_EQ(Stack.Count(), 2);  // the state sets are gone again
}

TEST(LinkFonts, ColoursOfEachStateFromLinkRules) {
  const TColor blue = clBlue | PaletteRelativeFlag, purple = clPurple | PaletteRelativeFlag,
               red = clRed | PaletteRelativeFlag;
  // A bare :link colours all four states and a bare :visited the visited and hovered ones, while a
  // rule tied to a, with or without a class, changes just the state it names. Hover keeps its
  // default red unless a hover rule or one of the bare forms sets it.
  const struct {
    const char* name;
    const char* css;
    TColor link, visited, hoverLink, hoverVisited;
  } cases[] = {
      {"defaults", "", blue, purple, red, red},
      {"a", "a { color: #00ff00 }", kPaletteGreen, purple, red, red},
      {":link", ":link { color: #00ff00 }", kPaletteGreen, kPaletteGreen, kPaletteGreen, kPaletteGreen},
      {":visited", ":visited { color: #00ff00 }", blue, kPaletteGreen, kPaletteGreen, kPaletteGreen},
      {"a:link", "a:link { color: #00ff00 }", kPaletteGreen, purple, red, red},
      {"a:hover", "a:hover { color: #00ff00 }", blue, purple, kPaletteGreen, kPaletteGreen},
      {"class", "a.x:visited { color: #00ff00 }", blue, kPaletteGreen, red, red},
  };
  for (const auto& c : cases) {
    TStyleList styles;
    TDefaultStyle defaults;
    defaults.LinkColor = clBlue;
    defaults.VisitedColor = clPurple;
    defaults.HoverColor = clRed;
    styles.Initialize(defaults);
    char ch = '>';
    DoStyle(styles, ch, StringStyleReader(c.css), "");
    TPropStack stack;
    stack.StartDocument(styles);
    TFontInfoArray fonts;
    // Class x is on the element in every row, but only the last row's selector asks for it.
    stack.PushNewProp(styles, "a", "x", "", "link", "", nullptr).GetFontInfo(fonts);
    EXPECT_EQ(fonts[LFont].Color, c.link) << c.name;
    EXPECT_EQ(fonts[VFont].Color, c.visited) << c.name;
    EXPECT_EQ(fonts[HLFont].Color, c.hoverLink) << c.name;
    EXPECT_EQ(fonts[HVFont].Color, c.hoverVisited) << c.name;
  }
}

TEST_F(Cascade, LinkFontsFollowRulesOfElementsInsideTheLink) {
  Push("a", "", "link");
  TProperties& inner = Push("b");
  // An element inside the link gets link fonts too, with its own default bold added to each of
  // them.
  ASSERT_TRUE(inner.HasLinkFonts);
  TFontInfoArray fonts;
  inner.GetFontInfo(fonts);
  for (const ThtFontInfo& f : fonts) EXPECT_TRUE(f.Style & StyleBit(TFontStyle::Bold));
  inner.Assign(TPropValue(kPaletteGreen), P::Color);
  // The link fonts must follow a colour assigned after the push, in all four states.
  inner.GetFontInfo(fonts);
  for (const ThtFontInfo& f : fonts) EXPECT_EQ(f.Color, kPaletteGreen);
}

TEST_F(Cascade, LinkFontsAfterUpdate) {
  Push("i");
  Push("a", "", "link");
  // Closing i below the open link makes the stack work out the link's set again, which has to
  // include its four fonts: italic must go from them as well.
  Stack.PopAProp(Styles, "i");
  TFontInfoArray fonts;
  Stack.Last().GetFontInfo(fonts);
  EXPECT_TRUE(Stack.Last().HasLinkFonts);
  EXPECT_FALSE(fonts[LFont].Style & StyleBit(TFontStyle::Italic));
  EXPECT_EQ(Stack.Count(), 2);
}

TEST_F(Cascade, FontAndLetterSpacing) {
  Sheet("span { font-size: 12pt; letter-spacing: 2px }");
  TProperties& set = Push("span");
  const TMyFont font = set.GetFont();
  // 12 points are 16 pixels at 96 per inch. The negative sign asks for a character height without
  // internal leading, as in Windows fonts.
  EXPECT_EQ(font.Height, -16);
  EXPECT_EQ(set.EmSize, 16);
  // The ex size is taken as half of the em size.
  EXPECT_EQ(set.ExSize, 8);
  EXPECT_EQ(font.CharExtra, 2);
  // tmHeight includes the internal leading, so it is larger than the 16 asked for.
  EXPECT_GT(font.tmHeight, 16);
  EXPECT_EQ(font.Name, "Times New Roman");
}

TEST(Getters, LineHeight) {
  // A bare number is a factor of the font height passed in: 1.5 gives 24, and 1e1 is read as 10
  // and gives 160. Percentages use that height too, and em uses EmSize. "0x10" is not read as
  // hexadecimal and gives 0, while "normal" and an unset value both give -1, which means no fixed
  // height.
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"1.5", 24}, {"normal", -1}, {"150%", 24}, {"20px", 20}, {"2em", 32}, {"0x10", 0}, {"1e1", 160}, {nullptr, -1}};
  for (const auto& c : cases) {
    TProperties set;
    // Set by hand, because no font is fetched here that could fill in the two sizes.
    set.EmSize = 16;
    set.ExSize = 8;
    if (c.value) set.Set(P::LineHeight, c.value);
    EXPECT_EQ(set.GetLineHeight(16), c.expected) << (c.value ? c.value : "unset");
  }
}

TEST(Getters, BackgroundPosition) {
  // A single keyword leaves the other axis centred. Keywords find their own axis, so "bottom 5px"
  // puts 5 on x although it is written second. Percentages keep their number and a kind of their
  // own for the caller to scale, while em is turned into pixels at once: 2em gives 32.
  const struct {
    const char* value;
    PositionKind x;
    int xValue;
    PositionKind y;
    int yValue;
  } cases[] = {
      {"top", pCenter, 0, pTop, 0},      {"left", pLeft, 0, pCenter, 0},    {"10px 20px", pDim, 10, pDim, 20},
      {"30% 2em", PPercent, 30, pDim, 32}, {"top left ", pLeft, 0, pTop, 0}, {"center left", pLeft, 0, pCenter, 0},
      {"right bottom", pRight, 0, pBottom, 0}, {"bottom 5px", pDim, 5, pBottom, 0},
  };
  for (const auto& c : cases) {
    TProperties set;
    set.Set(P::BackgroundPosition, c.value);
    PositionRec pos;
    set.GetBackgroundPos(16, 8, pos);
    EXPECT_EQ(pos[0].Kind, c.x) << c.value;
    EXPECT_EQ(pos[0].Value, c.xValue) << c.value;
    EXPECT_EQ(pos[1].Kind, c.y) << c.value;
    EXPECT_EQ(pos[1].Value, c.yValue) << c.value;
  }
  TProperties set;
  set.Set(P::BackgroundRepeat, "repeat-x");
  set.Set(P::BackgroundAttachment, "fixed");
  PositionRec pos;
  set.GetBackgroundPos(16, 8, pos);
  // The repeat and fixed flags are filled in even though this set has no position; repeat-x marks
  // the x entry alone, and fixed marks both.
  EXPECT_TRUE(pos[0].Repeats);
  EXPECT_FALSE(pos[1].Repeats);
  EXPECT_TRUE(pos[0].Fixed && pos[1].Fixed);
}

TEST(Getters, KeywordGetters) {
  TProperties set;
  set.Set(P::VerticalAlign, "text-top");
  set.Set(P::Float, "right");
  set.Set(P::Clear, "both");
  set.Set(P::ListStyleType, "upper-roman");
  set.Set(P::Position, "relative");
  set.Set(P::BorderStyle, "groove");
  set.Set(P::BackgroundImage, "url(\"sky.gif\")");
  set.Set(P::PageBreakAfter, "always");
  set.Set(P::TextIndent, "10%");
  // These two properties are held as numbers and not as words, so they go in by name, where the
  // keyword is translated.
  set.AddPropertyByName("visibility", "hidden");
  set.AddPropertyByName("text-transform", "lowercase");
  AlignmentType align;
  ASSERT_TRUE(set.GetVertAlign(align));
  EXPECT_EQ(align, ATop);
  ASSERT_TRUE(set.GetFloat(align));
  EXPECT_EQ(align, ARight);
  ClearAttrType clear;
  ASSERT_TRUE(set.GetClear(clear));
  EXPECT_EQ(clear, clAll);
  EXPECT_EQ(set.GetListStyleType(), lbUpperRoman);
  EXPECT_EQ(set.GetPosition(), posRelative);
  EXPECT_EQ(set.GetBorderStyle(), bssGroove);
  std::string image;
  EXPECT_TRUE(set.GetBackgroundImage(image));
  // The url( ) wrapper and the quotes are taken off.
  EXPECT_EQ(image, "sky.gif");
  bool before, after, inside;
  set.GetPageBreaks(before, after, inside);
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
  bool percent;
  EXPECT_EQ(set.GetTextIndent(percent), 10);
  // The flag tells the caller that 10 is a share still to be scaled and not a pixel count.
  EXPECT_TRUE(percent);
  EXPECT_EQ(set.GetVisibility(), viHidden);
  EXPECT_EQ(set.GetTextTransform(), txLower);
  TProperties unset;
  // With nothing set, the getters that return a truth value report absence, and the others fall
  // back to a default of their own.
  EXPECT_FALSE(unset.GetVertAlign(align));
  EXPECT_FALSE(unset.GetClear(clear));
  EXPECT_EQ(unset.GetListStyleType(), lbBlank);
  EXPECT_FALSE(unset.GetBackgroundImage(image));
  EXPECT_EQ(unset.GetFontVariant(), "normal");
  EXPECT_EQ(unset.GetVisibility(), viVisible);
  EXPECT_EQ(unset.GetTextTransform(), txNone);
  EXPECT_EQ(unset.GetBackgroundColor(), clNone);
}

TEST(Margins, ConvMargArray) {
  TProperties set;
  set.Set(P::MarginLeft, "auto");
  set.Set(P::MarginRight, "10%");
  set.Set(P::PaddingTop, "2em");
  set.Set(P::BorderTopStyle, "solid");
  set.Set(P::BorderTopWidth, "thin");
  set.Set(P::BorderBottomStyle, "solid");
  set.Set(P::BorderLeftStyle, "solid");
  set.Set(P::BorderLeftWidth, "3px");
  set.Set(P::BorderRightWidth, "thick");  // no right border style: no width
  set.Set(P::Height, "50%");
  set.Set(P::Width, "auto");
  TVMarginArray vm;
  set.GetVMarginArray(vm);
  TMarginArray m;
  // A mark that must survive the call, to show that ConvMargArray does not write the vertical
  // margins.
  m[P::MarginTop] = 77;
  // Starting from -1 shows that the count is set and not added to: adding two autos would end at
  // 1.
  int autoCount = -1;
  ConvMargArray(vm, 200, 100, 16, 8, bssNone, autoCount, m);
  EXPECT_EQ(autoCount, 2);
  EXPECT_EQ(m[P::MarginLeft], AutoValue);
  // 10% of the base width 200; the height further down takes its 50% from the base height 100.
  EXPECT_EQ(m[P::MarginRight], 20);
  EXPECT_EQ(m[P::MarginTop], 77);  // left to ConvVertMargins
  EXPECT_EQ(m[P::PaddingTop], 32);
  EXPECT_EQ(m[P::PaddingLeft], 0);
  EXPECT_EQ(m[P::BorderTopWidth], 2);
  // The bottom border has a style but no width, and then gets 4.
  EXPECT_EQ(m[P::BorderBottomWidth], 4);
  EXPECT_EQ(m[P::BorderLeftWidth], 3);
  EXPECT_EQ(m[P::BorderRightWidth], 0);
  // Borders and padding are taken out of a percentage height: 50 less 2, 4 and 32 leaves 12.
  EXPECT_EQ(m[P::Height], 50 - 2 - 4 - 32);
  EXPECT_EQ(m[P::Width], AutoValue);
  // An unset position also reads as AutoValue, yet does not raise the count, which matches the two
  // values written as auto.
  EXPECT_EQ(m[P::TopPos], AutoValue);
  EXPECT_EQ(m[P::BackgroundColor], clNone);
}

TEST(Margins, VerticalCellPaddingAndInline) {
  TProperties set;
  set.Set(P::MarginTop, ParagraphSpace);
  set.Set(P::MarginBottom, "1em");
  set.Set(P::PaddingTop, "10%");
  set.Set(P::PaddingLeft, "3px");
  set.Set(P::MarginLeft, "5px");
  TVMarginArray vm;
  set.GetVMarginArray(vm);
  TMarginArray m;
  // Both flags start as the opposite of what is expected, so the call has to write each of them.
  bool topAuto = false, bottomAuto = true;
  ConvVertMargins(vm, 100, 16, 8, m, topAuto, bottomAuto);
  // ParagraphSpace is a marker and not a length; it turns into 14 pixels and sets the auto flag,
  // while an explicit 1em gives 16 and clears it.
  EXPECT_EQ(m[P::MarginTop], 14);
  EXPECT_TRUE(topAuto);
  EXPECT_EQ(m[P::MarginBottom], 16);
  EXPECT_FALSE(bottomAuto);
  ConvMargArrayForCellPadding(vm, 16, 8, m);
  // A percentage padding comes back negated, so the sign tells it from pixels; an unset padding
  // gives -1.
  EXPECT_EQ(m[P::PaddingTop], -10);
  EXPECT_EQ(m[P::PaddingLeft], 3);
  EXPECT_EQ(m[P::PaddingRight], -1);
  ConvInlineMargArray(vm, 200, 100, 16, 8, m);
  EXPECT_EQ(m[P::MarginLeft], 5);
  // For inline elements, unset values stay NotSet and are not turned into 0 or AutoValue.
  EXPECT_EQ(m[P::MarginRight], NotSet);
  EXPECT_EQ(m[P::Width], NotSet);
}

}  // namespace
