// Resolving an element's box properties (margins, paddings, borders, size, position) into pixels
// for layout. Lengths here count a unit-less number as pixels.
#include "html/reading/properties.h"

namespace {

using P = PropIndices;

int Length(const std::string& text, int base, int emSize, int exSize, int fallback) {
  return LengthToPixels(text, UnitlessLength::Pixels, base, emSize, exSize, fallback);
}

// Text as a length, an integer taken as it is (NotSet gives notSet), anything else otherwise.
int Resolve(const TPropValue& v, int base, int emSize, int exSize, int fallback, int notSet, int otherwise) {
  if (v.IsText()) return Length(v.Text(), base, emSize, exSize, fallback);
  if (v.IsInt()) return v.Int() == NotSet ? notSet : v.Int();
  return otherwise;
}

// Indexed by the distance from BorderTopWidth, so the order has to stay top, right, bottom, left
// like the width properties.
constexpr P kSideStyleOf[] = {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle, P::BorderLeftStyle};

}  // namespace

void ConvMargArray(const TVMarginArray& vm, int baseWidth, int baseHeight, int emSize, int exSize,
                   BorderStyleType borderStyle, int& autoCount, TMarginArray& m) {
  // Ends between 0 and 3: the left margin, the right margin and the width each add one when
  // automatic.
  autoCount = 0;
  for (int i = TMarginArray::First; i <= TMarginArray::Last; ++i) {
    const auto p = static_cast<P>(i);
    const TPropValue& v = vm[p];
    switch (p) {
      case P::BackgroundColor:
      case P::BorderColor:
        m[p] = v.IsInt() ? v.Int() : clNone;
        break;
      case P::MarginTop:
      case P::MarginBottom:
        break;  // resolved by ConvVertMargins
      case P::MarginRight:
      case P::MarginLeft:
        if (v.IsText() && v.Text() == "auto") {
          m[p] = AutoValue;
          ++autoCount;
        } else {
          m[p] = Resolve(v, baseWidth, emSize, exSize, 0, 0, 0);
        }
        break;
      case P::PaddingTop: case P::PaddingRight: case P::PaddingBottom: case P::PaddingLeft:
        m[p] = Resolve(v, baseWidth, emSize, exSize, 0, 0, 0);
        break;
      case P::Height:
        m[p] = Resolve(v, baseHeight, emSize, exSize, 0, 0, 0);
        // A percentage height includes borders and paddings, which are taken off here. They have
        // lower indices, so this loop has already resolved them: 50% of 400 with borders of 2 and
        // paddings of 10 leaves 200 - 24 = 176.
        if (v.IsText() && v.Text().find('%') != std::string::npos)
          m[p] -= m[P::BorderTopWidth] + m[P::BorderBottomWidth] + m[P::PaddingTop] + m[P::PaddingBottom];
        break;
      case P::BorderTopWidth: case P::BorderRightWidth: case P::BorderBottomWidth: case P::BorderLeftWidth: {
        const TPropValue& side = vm[kSideStyleOf[i - PropIndex(P::BorderTopWidth)]];
        const int style = side.IsInt() ? side.Int() : borderStyle;
        // A side without a style has no width, whatever width was declared for it.
        if (style == bssNone) m[p] = 0;
        else if (v.IsText() && v.Text() == "thin") m[p] = 2;
        else if (v.IsText() && v.Text() == "medium") m[p] = 4;
        else if (v.IsText() && v.Text() == "thick") m[p] = 6;
        else m[p] = Resolve(v, baseWidth, emSize, exSize, 4, 4, 4);
        break;
      }
      case P::Width:
      case P::TopPos:
      case P::LeftPos:
        // A missing width or offset stays AutoValue, so it can be told from an explicit 0.
        m[p] = Resolve(v, baseWidth, emSize, exSize, AutoValue, AutoValue, AutoValue);
        if (p == P::Width && m[p] == AutoValue) ++autoCount;
        break;
      default:
        m[p] = Resolve(v, baseWidth, emSize, exSize, 0, 0, 0);
    }
  }
}

// Percentages here refer to baseHeight. The two flags report a margin that came from default
// paragraph spacing and not from a length, so the caller can treat the two differently.
void ConvVertMargins(const TVMarginArray& vm, int baseHeight, int emSize, int exSize, TMarginArray& m,
                     bool& topAuto, bool& bottomAuto) {
  topAuto = bottomAuto = false;
  for (P p : {P::MarginTop, P::MarginBottom}) {
    const TPropValue& v = vm[p];
    bool& isAuto = p == P::MarginTop ? topAuto : bottomAuto;
    if (v.IsText()) {
      m[p] = Length(v.Text(), baseHeight, emSize, exSize, 0);
    } else if (v.IsInt() && v.Int() == ParagraphSpace) {
      m[p] = ParagraphSpacePixels;
      isAuto = true;
    } else if (v.IsInt() && v.Int() == ParagraphSpaceEm) {
      // One em of the element's font, so the space grows with the text.
      m[p] = emSize;
      isAuto = true;
    } else {
      m[p] = v.IsInt() && v.Int() != NotSet ? v.Int() : 0;
    }
  }
}

// A padding of 10% comes out as -10, one of 5 pixels as 5 and one not set as -1.
void ConvMargArrayForCellPadding(const TVMarginArray& vm, int emSize, int exSize, TMarginArray& m) {
  // A base of -100 turns a percentage into its negative, which table layout reads as percent.
  for (P p : {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft})
    m[p] = Resolve(vm[p], -100, emSize, exSize, 0, -1, -1);
}

// Unlike ConvMargArray, this keeps NotSet in the result, so an inline element's missing margin or
// size differs from a 0. Vertical margins take their percentages from the width too.
void ConvInlineMargArray(const TVMarginArray& vm, int baseWidth, int baseHeight, int emSize, int exSize,
                         TMarginArray& m) {
  for (P p : {P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft})
    m[p] = Resolve(vm[p], baseWidth, emSize, exSize, 0, NotSet, NotSet);
  m[P::Width] = Resolve(vm[P::Width], baseWidth, emSize, exSize, AutoValue, NotSet, NotSet);
  m[P::Height] = Resolve(vm[P::Height], baseHeight, emSize, exSize, AutoValue, NotSet, NotSet);
}
