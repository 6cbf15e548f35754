#pragma once
// TProperties: the 55 style properties of one element, loosely typed, with the cascade that
// fills them (inherit from the parent, then combine the matching style rules and the element's
// STYLE attribute) and the typed getters layout reads them through.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "html/reading/property_values.h"
#include "html/reading/rendering_mode.h"
#include "html/reading/style_values.h"
#include "platform/colors.h"
#include "platform/font.h"

class TStyleList;
class TStyleRule;
class TPropStack;
struct TDefaultStyle;

enum class PropIndices : uint8_t {
  FontFamily, FontSize, FontStyle, FontWeight, TextAlign, TextDecoration, LetterSpacing, BorderStyle,
  Color, BackgroundColor, BorderColor, MarginTop, MarginRight, MarginBottom, MarginLeft, PaddingTop,
  PaddingRight, PaddingBottom, PaddingLeft, BorderTopWidth, BorderRightWidth, BorderBottomWidth,
  BorderLeftWidth, BorderTopColor, BorderRightColor, BorderBottomColor, BorderLeftColor, BorderTopStyle,
  BorderRightStyle, BorderBottomStyle, BorderLeftStyle, Width, Height, TopPos, LeftPos, Visibility,
  LineHeight, BackgroundImage, BackgroundPosition, BackgroundRepeat, BackgroundAttachment, VerticalAlign,
  Position, ZIndex, ListStyleType, ListStyleImage, Float, Clear, TextIndent, PageBreakBefore,
  PageBreakAfter, PageBreakInside, TextTransform, FontVariant, Display, ListStylePosition
};
constexpr int PropIndex(PropIndices p) { return static_cast<int>(p); }

// The lines a text-decoration value draws (any of its words "underline", "overline",
// "line-through"); none for "none" and for values without those words.
TFontStyles DecorationStyles(const std::string& value);

// The CSS name of each property, in PropIndices order.
extern const std::array<const char*, PropCount> PropWords;
// The property named (exact, lower-case), or false.
bool PropertyFromName(const std::string& name, PropIndices& index);

// A resolved font description.
struct ThtFontInfo {
  std::string Name;
  double Size = 0;  // points
  TFontStyles Style = 0;
  TColor Color = clBlack;
  TColor BGColor = clNone;
  uint8_t CharSet = DEFAULT_CHARSET;
  TPropValue Spacing;  // letter-spacing as held
  TColor DecorationColor = clNone;  // the colour of the element that set the text decoration
  bool operator==(const ThtFontInfo&) const = default;
};

// The fonts of a link in its four states.
enum FIIndex : uint8_t { LFont, VFont, HLFont, HVFont };
using TFontInfoArray = std::array<ThtFontInfo, 4>;

// A font with what was measured when it was made.
struct TMyFont : TFont {
  TColor bgColor = clNone;
  int tmHeight = 0;
  int tmDescent = 0;
  int tmExternalLeading = 0;
  int tmMaxCharWidth = 0;
  int tmCharset = 0;
  int CharExtra = 0;  // extra pixels between characters (letter-spacing)
};

// Properties 9 to 34 (BackgroundColor to LeftPos), indexed by property.
template <class T>
struct TMarginIndexed {
  static constexpr int First = PropIndex(PropIndices::BackgroundColor);
  static constexpr int Last = PropIndex(PropIndices::LeftPos);
  std::array<T, Last - First + 1> Values{};
  T& operator[](PropIndices p) { return Values[PropIndex(p) - First]; }
  const T& operator[](PropIndices p) const { return Values[PropIndex(p) - First]; }
};
// As held, except that the four side border styles are BorderStyleType ordinals.
using TVMarginArray = TMarginIndexed<TPropValue>;
// Resolved to pixels for layout.
using TMarginArray = TMarginIndexed<int>;

enum PositionKind : uint8_t { pTop, pCenter, pBottom, pLeft, pRight, PPercent, pDim };
struct PtPositionRec {
  PositionKind Kind = pDim;
  int Value = 0;
  bool Repeats = true;
  bool Fixed = false;
};
using PositionRec = std::array<PtPositionRec, 2>;  // x, then y

class TProperties {
 public:
  TProperties();
  ~TProperties();
  TProperties(const TProperties&) = delete;
  TProperties& operator=(const TProperties&) = delete;

  int32_t ID;
  bool HasLinkFonts = false;
  std::string ElemTag, ElemClass, ElemID, ElemPseudo, ElemTitle;
  std::shared_ptr<const TProperties> InlineStyle;
  TColor FontBG = clNone;
  uint8_t CharSet = DEFAULT_CHARSET;
  int CodePage = 0;
  int EmSize = 0;
  int ExSize = 0;
  RenderingMode Mode = RenderingMode::Classic;  // the document's, carried from its default rule
  double DefaultPointSize = 12.0;               // the document's, carried the same way
  // A text decoration is drawn in the colour of the element that set it, also inside children
  // of another colour: the colour of the nearest ancestor that set one.
  TColor DecorationColor = clNone;
  std::array<bool, PropCount> SetHere{};
  std::unique_ptr<TFontInfoArray> LinkFonts;

  const TPropValue& operator[](PropIndices p) const { return FValues[PropIndex(p)]; }
  void Set(PropIndices p, TPropValue value) { Store(PropIndex(p), std::move(value)); }
  // Every value empty (a scratch set that declarations are read into).
  void Blank();
  // The values this set's children start from, shared by all of them.
  std::shared_ptr<const TPropArray> ChildValues() const;

  // The bottom of a document's stack: the "default" rule, with the document's defaults.
  void CopyDefault(const TStyleRule& defaults, const TDefaultStyle& base);
  void Inherit(const TProperties& parent);
  // The cascade for the set at stack[index] (its parent is stack[index - 1]).
  void Combine(TStyleList& styles, const std::string& tag, const std::string& cls, const std::string& id,
               const std::string& pseudo, const std::string& title,
               std::shared_ptr<const TProperties> inlineStyle, TPropStack& stack, int index);
  // Re-inherits what was not set here from a new parent (an element below was closed).
  void Update(const TProperties& parent, TStyleList& styles, TPropStack& stack, int index);
  // A value from an HTML attribute: never replaces one set here by a rule or inline style.
  void Assign(const TPropValue& value, PropIndices index);
  void AddPropertyByIndex(PropIndices index, const std::string& value);
  void AddPropertyByName(const std::string& name, const std::string& value);
  void AssignCharSet(uint8_t requested);
  void AssignUTF8();
  void SetFontBG();
  // A new copy of the element's font (built once and cached).
  TMyFont GetFont();
  void GetSingleFontInfo(ThtFontInfo& info) const;
  void GetFontInfo(TFontInfoArray& infos) const;
  void CalcLinkFontInfo(TStyleList& styles, TPropStack& stack, int index);
  void GetVMarginArray(TVMarginArray& margins) const;
  // The decoration colour children of this element inherit.
  TColor DecorationColorForChildren() const;

  bool GetVertAlign(AlignmentType& align) const;
  bool GetFloat(AlignmentType& align) const;
  bool GetClear(ClearAttrType& clear) const;
  ListBulletType GetListStyleType() const;
  std::string GetListStyleImage() const;
  // list-style-position: the marker inside the item's first line, or (unset) outside it.
  bool ListMarkerInside() const;
  PositionType GetPosition() const;
  VisibilityType GetVisibility() const;
  int GetZIndex() const;
  bool DisplayNone() const;
  int GetLineHeight(int fontHeight) const;
  int GetTextIndent(bool& isPercent) const;
  TextTransformType GetTextTransform() const;
  std::string GetFontVariant() const;
  void GetPageBreaks(bool& before, bool& after, bool& inside) const;
  TColor GetBackgroundColor() const;
  TColor GetOriginalForegroundColor() const;
  BorderStyleType GetBorderStyle() const;
  bool BorderStyleNotBlank() const;
  bool GetBackgroundImage(std::string& name) const;
  void GetBackgroundPos(int emSize, int exSize, PositionRec& pos) const;

  // Applies one style rule, or an inline style: its values win and are marked as set here.
  void Merge(const TStyleRule& rule);
  void Merge(const TProperties& rule);

 private:
  void Store(int index, TPropValue value);
  void MergeValue(int index, const TPropValue& value);
  void UpdateLinkFonts(PropIndices index, const TPropValue& value);
  std::unique_ptr<TMyFont> FTheFont;
  TPropValues FValues;
  // The base holds what a set without a SPAN parent inherits (or the initial values): a child
  // of this set that changes nothing may share it.
  bool FBaseInheritedPlain = true;
  mutable std::shared_ptr<const TPropArray> FChildValues;
  mutable bool FChildValuesOfSpan = false;
};

// Stores one declaration into a set (the style reader hands over only values the property can
// hold; keywords become the numbers some properties keep).
void StoreDeclaration(TProperties& props, PropIndices index, const std::string& value);

// Resolving margins into pixels for layout.
void ConvMargArray(const TVMarginArray& vm, int baseWidth, int baseHeight, int emSize, int exSize,
                   BorderStyleType borderStyle, int& autoCount, TMarginArray& m);
void ConvVertMargins(const TVMarginArray& vm, int baseHeight, int emSize, int exSize, TMarginArray& m,
                     bool& topAuto, bool& bottomAuto);
void ConvMargArrayForCellPadding(const TVMarginArray& vm, int emSize, int exSize, TMarginArray& m);
void ConvInlineMargArray(const TVMarginArray& vm, int baseWidth, int baseHeight, int emSize, int exSize,
                         TMarginArray& m);
