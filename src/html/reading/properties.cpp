/*
 * Holds the style values of one element and turns them into fonts, box values and other settings
 * for layout. A set takes its parent's values through Inherit; Combine then merges the matching
 * sheet rules and the inline style, and settles the font size in points. Values live in a base
 * array shared with other sets until one is stored, and SetHere marks those given to the element
 * itself, which Update must keep. GetFont also measures EmSize and ExSize, which the getters for
 * line height and indent use, so it has to run before them.
 */
#include "html/reading/properties.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "html/reading/charsets.h"
#include "html/reading/property_stack.h"
#include "html/reading/style_list.h"
#include "platform/ascii.h"
#include "platform/font_metrics.h"

using P = PropIndices;

// Indexed by PropIndices, so the order must match the enumeration: PropertyFromName returns the
// position of a word as its index. The run from "margin-top" to "left" also has to stay together,
// since IsResetIndex tests it as one range.
const std::array<const char*, PropCount> PropWords = {
    "font-family", "font-size", "font-style", "font-weight", "text-align", "text-decoration",
    "letter-spacing", "border-style", "color", "background-color", "border-color", "margin-top",
    "margin-right", "margin-bottom", "margin-left", "padding-top", "padding-right", "padding-bottom",
    "padding-left", "border-top-width", "border-right-width", "border-bottom-width", "border-left-width",
    "border-top-color", "border-right-color", "border-bottom-color", "border-left-color", "border-top-style",
    "border-right-style", "border-bottom-style", "border-left-style", "width", "height", "top", "left",
    "visibility", "line-height", "background-image", "background-position", "background-repeat",
    "background-attachment", "vertical-align", "position", "z-index", "list-style-type", "list-style-image",
    "float", "clear", "text-indent", "page-break-before", "page-break-after", "page-break-inside",
    "text-transform", "font-variant", "display", "list-style-position"};

namespace {

constexpr TFontStyles kDecorationBits =
    StyleBit(TFontStyle::Underline) | StyleBit(TFontStyle::StrikeOut) | StyleBit(TFontStyle::Overline);
constexpr int kFirstReset = PropIndex(P::MarginTop);
constexpr int kLastReset = PropIndex(P::LeftPos);

bool IsResetIndex(int i) { return i >= kFirstReset && i <= kLastReset; }

// A value that counts when a rule is applied: a reset property holding NotSet has none.
bool HoldsValue(const TPropValue& v, int i) {
  // Merging a whole property set visits each slot, filled or not. Without this test, the slots an
  // inline style leaves open would wipe out what the sheet rules gave.
  if (v.IsEmpty()) return false;
  return !(IsResetIndex(i) && v.IsInt() && v.Int() == NotSet);
}

bool ReadsAsNumber(const std::string& text, double& value) { return ReadReal(text, value); }

// "bolder" counts as well, since it contains "bold". Otherwise the number decides: with a
// threshold of 600, "700" is bold and "500" is not, and a word such as "lighter" is not bold
// either.
bool IsBoldWeight(const std::string& weight, int threshold) {
  if (weight.find("bold") != std::string::npos) return true;
  double v;
  return ReadsAsNumber(weight, v) && v >= threshold;
}

constexpr PropIndices kSideColors[] = {P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor,
                                       P::BorderLeftColor};
constexpr PropIndices kSideStyles[] = {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle,
                                       P::BorderLeftStyle};

constexpr const char* kBorderStyleNames[] = {"none",   "solid",  "inset",  "outset", "groove",
                                             "ridge",  "dashed", "dotted", "double"};

BorderStyleType BorderStyleFromText(const TPropValue& v) {
  if (!v.IsText()) return bssNone;
  for (int i = 0; i < 9; ++i) {
    if (v.Text() == kBorderStyleNames[i]) return static_cast<BorderStyleType>(i);
  }
  return bssNone;
}

// The value a child takes from its parent: inherited properties are copied, the others start
// empty (NotSet for margins, paddings, border sides, sizes and positions). Below a SPAN
// everything but the border style is copied.
TPropValue InheritedValue(const TProperties& parent, int i) {
  const auto p = static_cast<PropIndices>(i);
  // Tested before the SPAN case, because the border style is not passed on even there.
  if (p == P::BorderStyle) return {};
  if (parent.ElemTag == "span") return parent[p];
  switch (p) {
    case P::BackgroundColor: case P::BorderColor: case P::BackgroundImage: case P::BackgroundPosition:
    case P::BackgroundRepeat: case P::BackgroundAttachment: case P::Position: case P::Float: case P::Clear:
    case P::PageBreakBefore: case P::PageBreakAfter: case P::PageBreakInside: case P::Display:
      return {};
    default:
      return IsResetIndex(i) ? TPropValue(NotSet) : parent[p];
  }
}

}  // namespace

bool PropertyFromName(const std::string& name, PropIndices& index) {
  for (int i = 0; i < PropCount; ++i) {
    if (name == PropWords[static_cast<size_t>(i)]) {
      index = static_cast<PropIndices>(i);
      return true;
    }
  }
  return false;
}

// Unknown words add nothing, so 0 can mean "none" as well as text that names no line. A caller
// that has to tell these apart must test for "none" itself.
TFontStyles DecorationStyles(const std::string& value) {
  TFontStyles lines = 0;
  size_t pos = 0;
  while (pos < value.size()) {
    while (pos < value.size() && value[pos] == ' ') ++pos;
    const size_t end = std::min(value.find(' ', pos), value.size());
    const std::string_view word = std::string_view(value).substr(pos, end - pos);
    if (word == "underline") lines |= StyleBit(TFontStyle::Underline);
    else if (word == "overline") lines |= StyleBit(TFontStyle::Overline);
    else if (word == "line-through") lines |= StyleBit(TFontStyle::StrikeOut);
    pos = end;
  }
  return lines;
}

namespace {

// IDs only tell the property sets of a document apart (an inline border record finds its set by
// it). One counter for the whole program keeps them distinct in every document at once, and no
// document can see another through it; it wraps around after 2^32 sets.
int32_t NextPropertyID() {
  static std::atomic<uint32_t> next{0};
  return static_cast<int32_t>(next.fetch_add(1, std::memory_order_relaxed));
}

// A new set: NotSet in margins, paddings, border sides, sizes and positions; z-index 0.
const std::shared_ptr<const TPropArray>& InitialValues() {
  // Built once and shared as the starting base of new sets, so it must stay constant. A set's
  // changes go into its own values.
  static const std::shared_ptr<const TPropArray> values = [] {
    auto v = std::make_shared<TPropArray>();
    for (int i = kFirstReset; i <= kLastReset; ++i) (*v)[static_cast<size_t>(i)] = NotSet;
    (*v)[PropIndex(P::ZIndex)] = 0;
    return v;
  }();
  return values;
}

// Unlike InitialValues this has no z-index of 0. HoldsValue would count that 0 as a value, and
// merging a set emptied by Blank would then overwrite the element's z-index.
const std::shared_ptr<const TPropArray>& BlankValues() {
  static const std::shared_ptr<const TPropArray> values = std::make_shared<TPropArray>();
  return values;
}

}  // namespace

TProperties::TProperties() : ID(NextPropertyID()), FValues(InitialValues()) {}

TProperties::~TProperties() = default;

// An element that sets text-decoration passes its own text colour down, so a line running through
// a child in another colour keeps the colour of the element that asked for it. Other elements hand
// on the colour they received.
TColor TProperties::DecorationColorForChildren() const {
  const TPropValue& color = (*this)[P::Color];
  if (SetHere[PropIndex(P::TextDecoration)] && color.IsInt()) return color.Int();
  return DecorationColor;
}

void TProperties::CopyDefault(const TStyleRule& defaults, const TDefaultStyle& base) {
  FValues = TPropValues(InitialValues());
  FBaseInheritedPlain = true;
  FChildValues.reset();
  for (const auto& [index, value] : defaults.Declarations()) Set(index, value);
  Mode = base.Mode;
  DefaultPointSize = base.PointSize;
  AssignCharSet(base.CharSet);
  ElemTag = "default";
}

void TProperties::Blank() {
  FValues.Reset(BlankValues());
  FBaseInheritedPlain = false;
  FChildValues.reset();
}

std::shared_ptr<const TPropArray> TProperties::ChildValues() const {
  const bool span = ElemTag == "span";
  // The array is computed once and shared by the children. The tag is part of the test because
  // Combine may set ElemTag after the array was made, and a SPAN passes on more than other
  // elements.
  if (FChildValues && FChildValuesOfSpan == span) return FChildValues;
  // Without values of its own, a set passes its base on as it is: a SPAN's base already lacks
  // the border style, and a plain base already holds what a plain parent passes on.
  if (!FValues.HasOwn() && (span || FBaseInheritedPlain)) {
    FChildValues = FValues.Base();
  } else {
    auto values = std::make_shared<TPropArray>();
    for (int i = 0; i < PropCount; ++i) (*values)[static_cast<size_t>(i)] = InheritedValue(*this, i);
    FChildValues = std::move(values);
  }
  FChildValuesOfSpan = span;
  return FChildValues;
}

void TProperties::Store(int index, TPropValue value) {
  FValues.Set(index, std::move(value));
  // Children created later would otherwise get the array computed from the old value.
  FChildValues.reset();
}

// Makes the parent's child values the shared base of this set and copies the fields kept outside
// the array. SetHere is left alone, so the inherited values do not count as set on this element.
void TProperties::Inherit(const TProperties& parent) {
  FValues = TPropValues(parent.ChildValues());
  FBaseInheritedPlain = parent.ElemTag != "span";
  FChildValues.reset();
  FontBG = parent.FontBG;
  CharSet = parent.CharSet;
  CodePage = parent.CodePage;
  ElemTitle = parent.ElemTitle;
  EmSize = parent.EmSize;
  Mode = parent.Mode;
  DefaultPointSize = parent.DefaultPointSize;
  DecorationColor = parent.DecorationColorForChildren();
  // Without a measured x-height an ex is half an em: a parent EmSize of 16 gives 8.
  ExSize = RenderingDefaultsOf(Mode).Ex == ExUnit::FontXHeight ? parent.ExSize : parent.EmSize / 2;
  HasLinkFonts = parent.HasLinkFonts;
  // A copy and not a shared array, because UpdateLinkFonts changes the fonts in place as this
  // element's rules merge.
  LinkFonts = parent.LinkFonts ? std::make_unique<TFontInfoArray>(*parent.LinkFonts) : nullptr;
}

void TProperties::Merge(const TStyleRule& rule) {
  for (const auto& [index, value] : rule.Declarations()) MergeValue(PropIndex(index), value);
}

void TProperties::Merge(const TProperties& rule) {
  for (int i = 0; i < PropCount; ++i) MergeValue(i, rule.FValues[i]);
}

// A later call overwrites an earlier one, so the order of merging is the cascade. Setting SetHere
// protects the value from Update and makes Assign skip the property. Inside a link the inherited
// link fonts have to follow, since they are not computed again for the element.
void TProperties::MergeValue(int i, const TPropValue& v) {
  if (!HoldsValue(v, i)) return;
  Store(i, v);
  SetHere[static_cast<size_t>(i)] = true;
  if (HasLinkFonts && LinkFonts) UpdateLinkFonts(static_cast<PropIndices>(i), v);
}

void TProperties::UpdateLinkFonts(PropIndices index, const TPropValue& v) {
  for (ThtFontInfo& f : *LinkFonts) {
    switch (index) {
      case P::FontFamily:
        if (v.IsText()) {
          const std::string name = ReadFontName(v.Text());
          if (!name.empty()) f.Name = name;
        }
        break;
      case P::FontSize:
        // Relative text is worked out from this font's own size, so link states of different sizes
        // stay different.
        if (v.IsReal()) f.Size = v.Real();
        else if (v.IsText()) f.Size = FontSizeToPoints(v.Text(), f.Size, DefaultPointSize, RenderingDefaultsOf(Mode).FontSizeKeywords);
        break;
      case P::FontStyle:
        if (v.TextOrEmpty() == "italic" || v.TextOrEmpty() == "oblique") f.Style |= StyleBit(TFontStyle::Italic);
        else if (v.TextOrEmpty() == "normal") f.Style &= static_cast<TFontStyles>(~StyleBit(TFontStyle::Italic));
        break;
      case P::FontWeight:
        if (IsBoldWeight(v.TextOrEmpty(), 600)) f.Style |= StyleBit(TFontStyle::Bold);
        else if (v.TextOrEmpty() == "normal") f.Style &= static_cast<TFontStyles>(~StyleBit(TFontStyle::Bold));
        break;
      case P::TextDecoration: {
        const TFontStyles lines = DecorationStyles(v.TextOrEmpty());
        // Text that names no line and is not "none" leaves the font as it was. Otherwise the three
        // line bits are replaced together, and an ancestor's line colour no longer applies.
        if (lines != 0 || v.TextOrEmpty() == "none") {
          f.Style = static_cast<TFontStyles>((f.Style & ~kDecorationBits) | lines);
          f.DecorationColor = clNone;
        }
        break;
      }
      case P::LetterSpacing: f.Spacing = v; break;
      case P::Color: if (v.IsInt()) f.Color = v.Int(); break;
      case P::BackgroundColor: if (v.IsInt()) f.BGColor = v.Int(); break;
      default: return;
    }
  }
}

namespace {

// The rules whose keys name the element alone, from the lightest selector to the heaviest.
void MergeSimpleRules(TProperties& props, TStyleList& styles, const std::string& tag, const std::string& cls,
                      const std::string& id, const std::string& pseudo) {
  const auto apply = [&](const std::string& key) {
    const auto range = styles.Rules().equal_range(key);
    for (auto it = range.first; it != range.second; ++it) props.Merge(*it->second);
  };
  const bool t = !tag.empty(), c = !cls.empty(), s = !pseudo.empty();
  // A link's hover and visited sets start from a copy of the link: only their own pseudo-class
  // rules are added.
  const bool linkState = pseudo == "hover" || pseudo == "visited";
  // The order decides, since later rules win. For tag "a", class "nav" and pseudo "hover" without
  // an ID, the keys are "::hover", ":hover", "a:hover", ".nav:hover" and "a.nav:hover"; "a",
  // ".nav" and "a.nav" are left out.
  if (s && tag == "a") apply("::" + pseudo);
  if (t && !linkState) apply(tag);
  if (s) apply(":" + pseudo);
  if (c && !linkState) apply("." + cls);
  if (t && c && !linkState) apply(tag + "." + cls);
  if (t && s) apply(tag + ":" + pseudo);
  if (c && s) apply("." + cls + ":" + pseudo);
  if (t && c && s) apply(tag + "." + cls + ":" + pseudo);
  if (id.empty()) return;
  // ID rules come after the class and tag rules above, so "#x" wins over "a.nav:hover".
  apply("#" + id);
  if (t) apply(tag + "#" + id);
  if (c) apply("." + cls + "#" + id);
  if (s) apply("#" + id + ":" + pseudo);
  if (t && s) apply(tag + "#" + id + ":" + pseudo);
  if (t && c) apply(tag + "." + cls + "#" + id);
  if (c && s) apply("." + cls + "#" + id + ":" + pseudo);
  if (t && c && s) apply(tag + "." + cls + "#" + id + ":" + pseudo);
}

}  // namespace

void TProperties::Combine(TStyleList& styles, const std::string& tag, const std::string& cls,
                          const std::string& id, const std::string& pseudo, const std::string& title,
                          std::shared_ptr<const TProperties> inlineStyle, TPropStack& stack, int index) {
  // The inherited size has to be read before the rules merge, because they may replace it and a
  // relative size refers to it: 12 points inherited and "150%" declared give 18. Without a
  // positive size the document's default is the base.
  const TPropValue& size = (*this)[P::FontSize];
  const double base = size.IsReal() && size.Real() > 0 ? size.Real() : DefaultPointSize;
  MergeSimpleRules(*this, styles, tag, cls, id, pseudo);
  // Merged after the simple rules, so a contextual rule wins where both set a property. The inline
  // style follows and wins over both.
  styles.ForEachContextualRule(TElementName{tag, cls, id, pseudo}, stack, index,
                               [this](const TStyleRule& rule) { Merge(rule); });
  if (inlineStyle) Merge(*inlineStyle);
  // Just the size that won the cascade is converted, so relative sizes from several matching rules
  // do not multiply.
  if ((*this)[P::FontSize].IsText())
    Set(P::FontSize,
        FontSizeToPoints((*this)[P::FontSize].Text(), base, DefaultPointSize, RenderingDefaultsOf(Mode).FontSizeKeywords));
  // The names and the inline style must be stored before CalcLinkFontInfo runs, since it reads
  // them to build the visited and hover sets.
  ElemTag = tag;
  ElemClass = cls;
  ElemID = id;
  ElemPseudo = pseudo;
  InlineStyle = std::move(inlineStyle);
  if (!title.empty()) ElemTitle = title;
  FTheFont.reset();
  if (pseudo == "link") {
    if (!LinkFonts) LinkFonts = std::make_unique<TFontInfoArray>();
    CalcLinkFontInfo(styles, stack, index);
    HasLinkFonts = true;
  }
}

// Takes over changed values of an ancestor without matching the rules again. The parent has to be
// up to date first, because its ChildValues become the new base, so nested elements are updated
// from the outside in.
void TProperties::Update(const TProperties& parent, TStyleList& styles, TPropStack& stack, int index) {
  // What Inherit would give from the new parent, for every property not set on this element.
  FValues.Rebase(parent.ChildValues(), [this](int i) { return SetHere[static_cast<size_t>(i)]; });
  FBaseInheritedPlain = parent.ElemTag != "span";
  FChildValues.reset();
  DecorationColor = parent.DecorationColorForChildren();
  FTheFont.reset();
  if (LinkFonts) {
    // Fonts handed down by an enclosing link come first. A link without such a parent computes its
    // own again, and an element no longer inside a link drops them.
    if (parent.HasLinkFonts && parent.LinkFonts) {
      *LinkFonts = *parent.LinkFonts;
      HasLinkFonts = true;
    } else if (ElemPseudo == "link") {
      CalcLinkFontInfo(styles, stack, index);
      HasLinkFonts = true;
    } else {
      LinkFonts.reset();
      HasLinkFonts = false;
    }
  }
}

// The first value stays: a property already set by a merged rule or an earlier Assign is left
// alone. This lets a value from markup fill a gap without overriding the style sheet.
void TProperties::Assign(const TPropValue& value, PropIndices index) {
  const auto i = static_cast<size_t>(PropIndex(index));
  if (SetHere[i]) return;
  Store(PropIndex(index), value);
  SetHere[i] = true;
  FTheFont.reset();
  if (HasLinkFonts && LinkFonts) {
    for (ThtFontInfo& f : *LinkFonts) {
      if (index == P::FontFamily && value.IsText()) f.Name = value.Text();
      else if (index == P::FontSize && value.IsReal()) f.Size = value.Real();
      else if (index == P::FontSize && value.IsInt()) f.Size = value.Int();
      else if (index == P::Color && value.IsInt()) f.Color = value.Int();
    }
  }
}

// Turns declaration text into the stored form: colours, visibility and text transform become
// integers, and the rest stays text for the getters to read. Where a case stores nothing, as for
// an unreadable text colour, the earlier value remains.
void StoreDeclaration(TProperties& props, PropIndices index, const std::string& value) {
  TColor color;
  switch (index) {
    case P::BorderStyle:
      props.Set(index, value);
      for (PropIndices side : kSideStyles) props.Set(side, value);
      return;
    case P::Color:
      if (ColorFromString(value, HexPound::Optional, color)) props.Set(index, color);
      return;
    case P::BackgroundColor:
      // Unlike the other colours, an unreadable background is stored as clNone and so replaces an
      // earlier colour.
      props.Set(index, ColorFromString(value, HexPound::Optional, color) ? color : clNone);
      return;
    case P::BorderColor:
      if (ColorFromString(value, HexPound::Optional, color)) {
        props.Set(index, color);
        for (PropIndices side : kSideColors) props.Set(side, color);
      }
      return;
    case P::BorderTopColor: case P::BorderRightColor: case P::BorderBottomColor: case P::BorderLeftColor:
      if (ColorFromString(value, HexPound::Optional, color)) props.Set(index, color);
      return;
    case P::BorderTopStyle: case P::BorderRightStyle: case P::BorderBottomStyle: case P::BorderLeftStyle:
      props.Set(index, value);
      // One visible side is enough to give the box a border style, which GetBorderStyle and
      // BorderStyleNotBlank read. "none" is kept to its side: after a solid top, a left side of
      // "none" leaves the overall style solid.
      if (value != "none") props.Set(P::BorderStyle, value);
      return;
    case P::Visibility:
      if (value == "visible") props.Set(index, static_cast<int>(viVisible));
      else if (value == "hidden") props.Set(index, static_cast<int>(viHidden));
      return;
    case P::TextTransform:
      // Other words, "capitalize" among them, store txNone and so end an inherited transform.
      props.Set(index, static_cast<int>(value == "uppercase" ? txUpper : value == "lowercase" ? txLower : txNone));
      return;
    case P::FontVariant:
      if (value == "small-caps" || value == "normal") props.Set(index, value);
      return;
    default:
      props.Set(index, value);
  }
}

void TProperties::AddPropertyByIndex(PropIndices index, const std::string& value) {
  StoreDeclaration(*this, index, value);
}

void TProperties::AddPropertyByName(const std::string& name, const std::string& value) {
  PropIndices index;
  if (PropertyFromName(name, index)) AddPropertyByIndex(index, value);
}

void TProperties::AssignCharSet(uint8_t requested) {
  ::AssignCharSet(requested, CharSet, CodePage);
  // The link fonts are finished copies that GetFontInfo hands out, so a new character set has to
  // be written into them as well.
  if (LinkFonts) {
    for (ThtFontInfo& f : *LinkFonts) f.CharSet = CharSet;
  }
  FTheFont.reset();
}

void TProperties::AssignUTF8() {
  ::AssignUTF8(CharSet, CodePage);
  FTheFont.reset();
}

// A background that was not set on this element leaves FontBG at the inherited colour.
// GetSingleFontInfo reads FontBG, so this has to be called first.
void TProperties::SetFontBG() {
  const TPropValue& bg = (*this)[P::BackgroundColor];
  if (bg.IsInt() && SetHere[PropIndex(P::BackgroundColor)]) FontBG = bg.Int();
}

// Name and colour keep what the caller put into info when this set has no usable value.
// CalcLinkFontInfo relies on that and fills each state's font from another one beforehand.
void TProperties::GetSingleFontInfo(ThtFontInfo& info) const {
  info.BGColor = FontBG;
  const TPropValue& color = (*this)[P::Color];
  if (color.IsInt()) info.Color = color.Int();
  info.Style = 0;
  if (IsBoldWeight((*this)[P::FontWeight].TextOrEmpty(), 600)) info.Style |= StyleBit(TFontStyle::Bold);
  const std::string& style = (*this)[P::FontStyle].TextOrEmpty();
  if (style == "italic" || style == "oblique") info.Style |= StyleBit(TFontStyle::Italic);
  info.Style |= DecorationStyles((*this)[P::TextDecoration].TextOrEmpty());
  info.DecorationColor = SetHere[PropIndex(P::TextDecoration)] ? clNone : DecorationColor;
  const TPropValue& size = (*this)[P::FontSize];
  // A size still held as text counts as missing here, since Combine is what turns it into points.
  info.Size = size.IsReal() ? size.Real() : size.IsInt() ? size.Int() : DefaultPointSize;
  info.CharSet = CharSet;
  info.Spacing = (*this)[P::LetterSpacing];
  const std::string name = ReadFontName((*this)[P::FontFamily].TextOrEmpty());
  if (!name.empty()) info.Name = name;
}

void TProperties::GetFontInfo(TFontInfoArray& infos) const {
  if (LinkFonts) infos = *LinkFonts;
}

// Finds the fonts of the link's states by placing temporary sets above the link on the stack,
// merging their rules and reading the result. This set must be the one at index, because the
// temporary sets inherit from the entry below them. They are deleted before returning, so the
// stack ends as it began.
void TProperties::CalcLinkFontInfo(TStyleList& styles, TPropStack& stack, int index) {
  if (!LinkFonts) LinkFonts = std::make_unique<TFontInfoArray>();
  TFontInfoArray& fonts = *LinkFonts;
  SetFontBG();
  GetSingleFontInfo(fonts[LFont]);
  // Combine runs with the link's own names and inline style, so its rules match in the same
  // context. It calls CalcLinkFontInfo for "link" alone, so the states used here do not recurse.
  const auto state = [&](int at, const std::string& pseudo) -> TProperties& {
    TProperties& set = stack.Insert(at, std::make_unique<TProperties>());
    set.Inherit(stack[at - 1]);
    set.Combine(styles, ElemTag, ElemClass, ElemID, pseudo, ElemTitle, InlineStyle, stack, at);
    set.SetFontBG();
    return set;
  };
  fonts[VFont] = fonts[LFont];
  state(index + 1, "visited").GetSingleFontInfo(fonts[VFont]);
  fonts[HVFont] = fonts[VFont];
  // Placed above the visited set, so a visited link under the pointer keeps its visited look
  // wherever the hover rules say nothing.
  state(index + 2, "hover").GetSingleFontInfo(fonts[HVFont]);
  stack.Delete(index + 2);
  // The visited set has to go before the second hover set is made, or an unvisited link would
  // inherit the visited look.
  stack.Delete(index + 1);
  fonts[HLFont] = fonts[LFont];
  state(index + 1, "hover").GetSingleFontInfo(fonts[HLFont]);
  stack.Delete(index + 1);
}

TMyFont TProperties::GetFont() {
  // The font is measured once and kept until Combine, Update, Assign or a new character set resets
  // it.
  if (!FTheFont) {
    ThtFontInfo info;
    GetSingleFontInfo(info);
    auto font = std::make_unique<TMyFont>();
    if (!info.Name.empty()) font->Name = info.Name;
    // 12 points at 96 pixels per inch are 16 pixels, stored as -16: a negative height asks for the
    // height of the characters, not of the whole cell. The lower bound of 1 avoids a height of 0,
    // which would select a default size.
    const double pixels = std::nearbyint(ScreenPixelsPerInch * info.Size / 72.0);
    font->Height = -static_cast<int>(std::clamp(pixels, 1.0, 10000.0));
    font->Style = info.Style;
    font->Color = info.Color;
    font->DecorationColor = info.DecorationColor;
    font->bgColor = info.BGColor;
    // Probe with the default set: a symbol face keeps the symbol set whatever was asked.
    font->CharSet = DEFAULT_CHARSET;
    TFontMetrics metrics = MeasureFont(*font);
    if (metrics.CharSet == SYMBOL_CHARSET) font->CharSet = SYMBOL_CHARSET;
    else font->CharSet = info.CharSet;
    // The metrics so far belong to the default character set, and another set may bring in a
    // different face.
    if (font->CharSet != DEFAULT_CHARSET) metrics = MeasureFont(*font);
    // The em is the cell height without the space for accents: 19 less 3 gives 16. It must be
    // known before letter spacing is read below, where "0.5em" then gives 8.
    EmSize = metrics.Height - metrics.InternalLeading;
    ExSize = RenderingDefaultsOf(Mode).Ex == ExUnit::FontXHeight && metrics.XHeight > 0 ? metrics.XHeight : EmSize / 2;
    font->tmHeight = metrics.Height;
    font->tmDescent = metrics.Descent;
    font->tmExternalLeading = metrics.ExternalLeading;
    font->tmMaxCharWidth = metrics.MaxCharWidth;
    font->tmCharset = metrics.CharSet;
    const TPropValue& spacing = (*this)[P::LetterSpacing];
    if (spacing.IsInt()) font->CharExtra = spacing.Int();
    else if (spacing.IsText() && spacing.Text() != "normal")
      font->CharExtra = LengthToPixels(spacing.Text(), UnitlessLength::Pixels, EmSize, EmSize, ExSize, 0);
    FTheFont = std::move(font);
  }
  return *FTheFont;
}

void TProperties::GetVMarginArray(TVMarginArray& margins) const {
  for (int i = TVMarginArray::First; i <= TVMarginArray::Last; ++i) {
    const auto p = static_cast<PropIndices>(i);
    margins[p] = (*this)[p];
  }
  // ConvMargArray expects integers for the side styles and gives a side of bssNone no width. A
  // side without a style is therefore bssNone here, even if a width was declared.
  for (PropIndices side : kSideStyles) margins[side] = static_cast<int>(BorderStyleFromText((*this)[side]));
  // Border widths given as keywords (or not at all) and unset border colours take the
  // document's defaults here, so every box reads them alike.
  const TRenderingDefaults& defaults = RenderingDefaultsOf(Mode);
  for (PropIndices width : {P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth}) {
    TPropValue& v = margins[width];
    if (v.IsInt() && v.Int() == NotSet) v = defaults.MediumBorder;
    else if (v.IsText() && v.Text() == "thin") v = defaults.ThinBorder;
    else if (v.IsText() && v.Text() == "medium") v = defaults.MediumBorder;
    else if (v.IsText() && v.Text() == "thick") v = defaults.ThickBorder;
  }
  if (defaults.BorderColorIsTextColor && (*this)[P::Color].IsInt()) {
    for (PropIndices side : {P::BorderColor, P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor,
                             P::BorderLeftColor}) {
      TPropValue& v = margins[side];
      if (!v.IsInt() || v.Int() == NotSet || v.Int() == clNone) v = (*this)[P::Color];
    }
  }
}

bool TProperties::ListMarkerInside() const { return (*this)[P::ListStylePosition].TextOrEmpty() == "inside"; }

// False means nothing usable was given and leaves align untouched, so a caller can keep its own
// default. GetFloat and GetClear work the same way, and there an explicit "none" returns true.
bool TProperties::GetVertAlign(AlignmentType& align) const {
  const std::string& s = (*this)[P::VerticalAlign].TextOrEmpty();
  if (s == "top" || s == "text-top") align = ATop;
  else if (s == "middle") align = AMiddle;
  else if (s == "baseline") align = ABaseline;
  else if (s == "bottom") align = ABottom;
  else if (s == "sub") align = ASub;
  else if (s == "super") align = ASuper;
  else return false;
  return true;
}

bool TProperties::GetFloat(AlignmentType& align) const {
  const std::string& s = (*this)[P::Float].TextOrEmpty();
  if (s == "left") align = ALeft;
  else if (s == "right") align = ARight;
  else if (s == "none") align = ANone;
  else return false;
  return true;
}

bool TProperties::GetClear(ClearAttrType& clear) const {
  const std::string& s = (*this)[P::Clear].TextOrEmpty();
  if (s == "left") clear = clLeft;
  else if (s == "right") clear = clRight;
  else if (s == "both") clear = clAll;
  else if (s == "none") clear = clrNone;
  else return false;
  return true;
}

ListBulletType TProperties::GetListStyleType() const {
  // The position in this table is the enumeration value, so the order must match: "disc" gives 3.
  static constexpr const char* kNames[] = {"blank",       "circle", "decimal", "disc",        "lower-alpha",
                                           "lower-roman", "none",   "square",  "upper-alpha", "upper-roman"};
  const std::string& s = (*this)[P::ListStyleType].TextOrEmpty();
  for (int i = 0; i < 10; ++i) {
    if (s == kNames[i]) return static_cast<ListBulletType>(i);
  }
  return lbBlank;
}

std::string TProperties::GetListStyleImage() const { return ReadURL((*this)[P::ListStyleImage]); }

PositionType TProperties::GetPosition() const {
  const std::string& s = (*this)[P::Position].TextOrEmpty();
  if (s == "absolute") return posAbsolute;
  if (s == "relative") return posRelative;
  return posStatic;
}

VisibilityType TProperties::GetVisibility() const {
  // A missing value or viInherit counts as visible, since a hidden ancestor has already passed its
  // value down.
  return (*this)[P::Visibility].IntOr(viInherit) == viHidden ? viHidden : viVisible;
}

int TProperties::GetZIndex() const {
  const TPropValue& v = (*this)[P::ZIndex];
  if (v.IsInt()) return v.Int();
  double d;
  // The bound keeps the conversion within the range of int, and a fraction is cut off: "2.7" gives
  // 2.
  if (v.IsText() && ReadsAsNumber(v.Text(), d) && std::fabs(d) < 1e9) return static_cast<int>(d);
  return 0;
}

bool TProperties::DisplayNone() const { return (*this)[P::Display].TextOrEmpty() == "none"; }

// Returns pixels, or -1 for the font's own spacing. A plain number multiplies fontHeight, so "1.5"
// at 16 gives 24, while a length in em uses the measured EmSize instead.
int TProperties::GetLineHeight(int fontHeight) const {
  const TPropValue& v = (*this)[P::LineHeight];
  // "normal" is the font's own line spacing, as when nothing is given.
  if (!v.IsText() || !ReadDimension(v.Text())) return -1;
  double factor;
  if (ReadsAsNumber(v.Text(), factor)) {
    const double r = std::nearbyint(factor * fontHeight);
    return std::fabs(r) < 1e9 ? static_cast<int>(r) : 0;
  }
  return LengthToPixels(v.Text(), UnitlessLength::TimesBase, EmSize, EmSize, ExSize, 0);
}

// The width a percentage refers to is not known here, so "10%" returns 10 with isPercent set and
// the caller scales it.
int TProperties::GetTextIndent(bool& isPercent) const {
  isPercent = false;
  const TPropValue& v = (*this)[P::TextIndent];
  if (!v.IsText()) return 0;
  const std::string& s = v.Text();
  const size_t percent = s.find('%');
  if (percent == std::string::npos) return LengthToPixels(s, UnitlessLength::Pixels, 0, EmSize, EmSize, 0);
  isPercent = true;
  return LengthToPixels(s.substr(0, percent), UnitlessLength::Pixels, 0, 0, 0, 0);
}

TextTransformType TProperties::GetTextTransform() const {
  return static_cast<TextTransformType>((*this)[P::TextTransform].IntOr(txNone));
}

std::string TProperties::GetFontVariant() const {
  const TPropValue& v = (*this)[P::FontVariant];
  return v.IsText() ? v.Text() : "normal";
}

void TProperties::GetPageBreaks(bool& before, bool& after, bool& inside) const {
  before = (*this)[P::PageBreakBefore].TextOrEmpty() == "always";
  after = (*this)[P::PageBreakAfter].TextOrEmpty() == "always";
  inside = (*this)[P::PageBreakInside].TextOrEmpty() == "avoid";
}

TColor TProperties::GetBackgroundColor() const {
  const TPropValue& v = (*this)[P::BackgroundColor];
  // Below a SPAN the parent's background is copied into the child's values, so SetHere has to show
  // that the colour belongs to this element.
  return v.IsInt() && SetHere[PropIndex(P::BackgroundColor)] ? v.Int() : clNone;
}

TColor TProperties::GetOriginalForegroundColor() const {
  const TPropValue& v = (*this)[P::Color];
  return v.IsInt() && SetHere[PropIndex(P::Color)] ? v.Int() : clNone;
}

BorderStyleType TProperties::GetBorderStyle() const { return BorderStyleFromText((*this)[P::BorderStyle]); }

// Tells whether a border style was given at all, and an explicit "none" counts.
bool TProperties::BorderStyleNotBlank() const { return (*this)[P::BorderStyle].IsText(); }

// An explicit "none" returns true with an empty name, which differs from false, where no image was
// given or its address could not be read.
bool TProperties::GetBackgroundImage(std::string& name) const {
  const TPropValue& v = (*this)[P::BackgroundImage];
  if (!v.IsText()) return false;
  if (v.Text() == "none") {
    name.clear();
    return true;
  }
  name = ReadURL(v);
  return !name.empty();
}

// Fills one record for x and one for y from one or two words in either order. "top 20%" sets y
// first and then sends the 20 to x. For "center left" the first word goes to x, moves to y when
// "left" claims x, and the result is left and vertically centred.
void TProperties::GetBackgroundPos(int emSize, int exSize, PositionRec& pos) const {
  pos = PositionRec{};
  const TPropValue& v = (*this)[P::BackgroundPosition];
  if (v.IsText()) {
    const std::string s(ascii::Trim(v.Text()));
    std::string words[2];
    int count = 1;
    const size_t space = s.find(' ');
    if (space == std::string::npos) {
      words[0] = s;
    } else {
      words[0] = s.substr(0, space);
      words[1] = ascii::Trim(std::string_view(s).substr(space + 1));
      count = 2;
    }
    int target = 0;            // the record the next plain word fills: 0 = x, 1 = y
    bool firstFilledX = false;
    for (int w = 0; w < count; ++w) {
      const std::string& word = words[w];
      if (word == "left" || word == "right") {
        // A second "left"/"right" names x: what the first word put in x belongs to y.
        if (w == 1 && firstFilledX) pos[1] = pos[0];
        pos[0].Kind = word == "left" ? pLeft : pRight;
        pos[0].Value = 0;
        if (w == 0) firstFilledX = true;
        target = 1;
      } else if (word == "top" || word == "bottom") {
        pos[1].Kind = word == "top" ? pTop : pBottom;
        pos[1].Value = 0;
        target = 0;
      } else {
        PtPositionRec& r = pos[target];
        r.Kind = pDim;
        if (word == "center") r.Kind = pCenter;
        else if (word.find('%') != std::string::npos) r.Kind = PPercent;
        // With a base of 100 a percentage keeps its own number, so "20%" stores 20.
        if (r.Kind == pDim || r.Kind == PPercent)
          r.Value = LengthToPixels(word, UnitlessLength::Pixels, 100, emSize, exSize, 0);
        if (w == 0 && target == 0) firstFilledX = true;
        target = target == 0 ? 1 : 0;
      }
    }
    if (count == 1) {
      // The axis the single word did not name is centred.
      const bool namedY = words[0] == "top" || words[0] == "bottom";
      pos[namedY ? 0 : 1].Kind = pCenter;
      pos[namedY ? 0 : 1].Value = 0;
    }
  }
  // Both directions repeat unless a known word says otherwise, and this holds without a position
  // too.
  pos[0].Repeats = pos[1].Repeats = true;
  const std::string_view repeat = ascii::Trim((*this)[P::BackgroundRepeat].TextOrEmpty());
  if (repeat == "no-repeat") pos[0].Repeats = pos[1].Repeats = false;
  else if (repeat == "repeat-x") pos[1].Repeats = false;
  else if (repeat == "repeat-y") pos[0].Repeats = false;
  pos[0].Fixed = pos[1].Fixed = ascii::Trim((*this)[P::BackgroundAttachment].TextOrEmpty()) == "fixed";
}
