// The boxes around a table: TTableBlock takes the TABLE tag's box attributes (BORDER as a raised
// frame, BGCOLOR, BACKGROUND, WIDTH, HEIGHT, ALIGN, HSPACE, VSPACE) and finds the width the
// table takes; TTableAndCaptionBlock sizes a caption and its table to one width.
#include <algorithm>

#include "html/layout/indent_manager.h"
#include "html/layout/layout_types.h"
#include "html/layout/painting.h"
#include "html/layout/section_list.h"
#include "html/layout/table_objects.h"
#include "html/reading/attributes.h"
#include "platform/ascii.h"

using P = PropIndices;

namespace {

// AutoValue is a marker, not a length, so it has to be replaced before a margin enters a sum.
int AutoAsZero(int v) { return v == AutoValue ? 0 : v; }

// The TABLE tag's attributes that the block's style takes, where the style leaves them open.
TProperties& WithTableAttributes(TProperties& props, const TAttributeList* attributes) {
  // Changes props in place and returns it, so that the constructor can call this within its
  // initializer, before TBlock receives the properties.
  if (!attributes) return props;
  TVMarginArray vm;
  props.GetVMarginArray(vm);
  // One side with a border style is enough to make the BORDER attribute lose its frame, on all
  // four sides.
  const bool sideStyled = vm[P::BorderTopStyle].IntOr(0) != bssNone || vm[P::BorderRightStyle].IntOr(0) != bssNone ||
                          vm[P::BorderBottomStyle].IntOr(0) != bssNone || vm[P::BorderLeftStyle].IntOr(0) != bssNone;
  for (int i = 0; i < attributes->Count(); ++i) {
    const TAttribute& a = (*attributes)[i];
    TColor color;
    switch (a.Sym) {
      case BorderSy:
        if (a.Value > 0 && !sideStyled) {
          const int w = std::min(a.Value, 100);
          props.Assign("outset", P::BorderStyle);
          for (P p : {P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth}) props.Assign(w, p);
          for (P p : {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle, P::BorderLeftStyle})
            props.Assign("outset", p);
        }
        break;
      case BGColorSy:
        if (ColorFromString(a.Text, HexPound::Optional, color))
          props.Assign(static_cast<int>(color | PaletteRelativeFlag), P::BackgroundColor);
        break;
      case BackgroundSy:
        if (!a.Text.empty()) props.Assign("url(" + a.Text + ")", P::BackgroundImage);
        break;
      case HeightSy:
        if (a.Value > 0) {
          if (HasPercent(a.Text)) props.Assign(std::to_string(std::min(a.Value, 100)) + "%", P::Height);
          else props.Assign(std::min(a.Value, MaxLength), P::Height);
        }
        break;
      case AlignSy: {
        const std::string v = ascii::ToLower(a.Text);
        // Only left and right make the table float; center is picked up by the constructor as
        // Justify.
        if (v == "left" || v == "right") props.Assign(v, P::Float);
        break;
      }
      default:
        break;
    }
  }
  return props;
}

}  // namespace

TTableBlock::TTableBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell, ThtmlTable* table,
                         const TAttributeList* attributes, int)
    : TBlock(document, WithTableAttributes(props, attributes), ownerCell, attributes), Table(table) {
  const TVMarginArray& style = BoxStyleValues();
  // Decides how DrawBlockBorder paints: as a raised frame when this holds, otherwise as an
  // ordinary block border.
  TableBorder = table->BorderWidth > 0 && BorderStyle == bssOutset && style[P::BorderTopStyle].IntOr(0) == bssOutset;
  if (attributes) {
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Sym) {
        case AlignSy:
          if (ascii::ToLower(a.Text) == "center") Justify = Centered;
          break;
        case WidthSy:
          if (HasPercent(a.Text)) {
            AsPercent = true;
            // WidthAttr has two units, told apart by AsPercent: tenths of a percent here, so 50%
            // is stored as 500, and pixels otherwise. Zero means that no width was given.
            WidthAttr = std::clamp(a.Value, 0, 100) * 10;
          } else {
            WidthAttr = std::clamp(a.Value, 0, MaxLength);
          }
          break;
        case HSpaceSy: HSpace = std::clamp(a.Value, 0, 40); break;
        case VSpaceSy: VSpace = std::clamp(a.Value, 0, 200); break;
        case BGColorSy: BGColorSet = ColorFromString(a.Text, HexPound::Optional, BGColor); break;
        default: break;
      }
    }
  }
  // A style width replaces WIDTH; the block keeps it here, not as a block width.
  const TPropValue& width = style[P::Width];
  if (width.IsText() && !width.Text().empty() && width.Text() != "auto") {
    // With 100 as the base, a percentage comes back as its own number: 45% gives 45, stored as
    // 450. A length that comes to zero or less leaves the WIDTH attribute in force, while 0%
    // replaces it with no width.
    const int v = LengthToPixels(width.Text(), UnitlessLength::Pixels, 100, EmPixels, ExPixels, 0);
    if (HasPercent(width.Text())) {
      AsPercent = true;
      WidthAttr = std::clamp(v * 10, 0, 1000);
    } else if (v > 0) {
      AsPercent = false;
      WidthAttr = std::min(v, MaxLength);
    }
  } else if (width.IsInt() && width.Int() > 0 && width.Int() != NotSet && width.Int() != AutoValue) {
    AsPercent = false;
    WidthAttr = std::min(width.Int(), MaxLength);
  }
  // The width is blanked in a copy, which is then shared anew, because the shared style is
  // constant and other blocks may hold it.
  if (!width.IsEmpty()) {
    TVMarginArray own = style;
    own[P::Width] = TPropValue();
    BoxStyle = document->ShareBoxStyle(own);
  }
  if (!BackgroundImage.empty()) table->BGColorSet = false;
  table->IsFloat = Floated();
  if (Floated()) {
    // VSPACE fills in just those vertical margins that are zero, so a margin from the style wins;
    // for a table that does not float it has no effect here.
    if (BoxValues[P::MarginTop] == 0) BoxValues[P::MarginTop] = VSpace;
    if (BoxValues[P::MarginBottom] == 0) BoxValues[P::MarginBottom] = VSpace;
  }
}

int TTableBlock::SidesOf(const TMarginArray& m) const {
  return m[P::PaddingLeft] + m[P::BorderLeftWidth] + m[P::PaddingRight] + m[P::BorderRightWidth];
}

// The width asked for, less padding and borders. A percentage also loses the margins, so they must
// be free of AutoValue by now, which FindWidth1 sees to. For 50% of 800 with sides of 12 and no
// margins the result is 388; for 300 pixels it is 288. The product is formed in 64 bits because a
// large width times 1000 would overflow an int.
int TTableBlock::SpecifiedContentWidth(int aWidth) const {
  if (WidthAttr <= 0) return 0;
  const int sides = SidesOf(BoxValues);
  if (AsPercent) {
    const int lr = sides + BoxValues[P::MarginLeft] + BoxValues[P::MarginRight];
    return std::max(0, static_cast<int>(int64_t{aWidth} * WidthAttr / 1000) - lr);
  }
  return std::max(0, WidthAttr - sides);
}

// Leaves the content width in BoxValues and returns it with padding and borders but without
// margins. SpecWidth has to be set before Table->MinMaxWidth is asked, as it tells the table which
// width is wanted.
int TTableBlock::FindWidth1(int aWidth) {
  TMarginArray& m = BoxValues;
  if (HasCaption) {
    // With a caption, the block around both carries the margins; counting them here too would
    // apply them twice.
    m[P::MarginLeft] = m[P::MarginRight] = 0;
  } else {
    m[P::MarginLeft] = AutoAsZero(m[P::MarginLeft]);
    m[P::MarginRight] = AutoAsZero(m[P::MarginRight]);
    if (Floated() && m[P::MarginLeft] == 0 && m[P::MarginRight] == 0) m[P::MarginLeft] = m[P::MarginRight] = HSpace;
  }
  const int lr = SidesOf(m) + m[P::MarginLeft] + m[P::MarginRight];
  int min = 0, max = 0;
  int width;
  if (WidthAttr <= 0) {
    Table->SpecWidth = 0;
    Table->MinMaxWidth(min, max);
    const int room = aWidth - lr;
    // The table takes its widest width if that fits, otherwise the room, but not less than its
    // minimum. With room for 600, a maximum of 400 gives 400, a range of 200 to 900 gives 600, and
    // a minimum of 700 gives 700, which overflows.
    width = max <= room ? max : std::max(min, room);
  } else {
    const int wanted = SpecifiedContentWidth(aWidth);
    Table->SpecWidth = wanted;
    Table->MinMaxWidth(min, max);
    width = std::max(min, wanted);
    // The content may need more than was asked for, so the table is told the width it really gets.
    Table->SpecWidth = width;
  }
  m[P::Width] = width;
  return ClampCoordinate(int64_t{width} + SidesOf(m));
}

int TTableBlock::FindWidth(int aWidth, int, int) {
  TMarginArray& m = BoxValues;
  const int outer = FindWidth1(aWidth);
  const int total = outer + m[P::MarginLeft] + m[P::MarginRight];
  // Alignment moves the table by its left margin, and only where both margins are zero and room is
  // left. With 800 available and a total of 500, centring sets 150 and right alignment 300. A
  // table with a caption is centred within the width that the two share.
  if (!Floated() && m[P::MarginLeft] == 0 && m[P::MarginRight] == 0 && total < aWidth) {
    if (Justify == Centered || HasCaption) m[P::MarginLeft] = (aWidth - total) / 2;
    else if (Justify == Right) m[P::MarginLeft] = aWidth - total;
  }
  return m[P::Width];
}

void TTableBlock::MinMaxWidth(int& min, int& max) {
  if (KnownMinMax(min, max)) return;
  TMarginArray m{};
  int autoCount = 0;
  // Converts into a local array, so measuring leaves the BoxValues used by layout alone; against a
  // width of 0, percentages add nothing.
  ConvMargArray(BoxStyleValues(), 0, NominalHeight, EmPixels, ExPixels, BorderStyle, autoCount, m);
  const int sides = SidesOf(m);
  int margins = HasCaption ? 0 : AutoAsZero(m[P::MarginLeft]) + AutoAsZero(m[P::MarginRight]);
  if (!HasCaption && Floated() && margins == 0) margins = 2 * HSpace;
  // A percentage width counts as none here, since the width it refers to is not known while
  // measuring.
  const int pixelWidth = WidthAttr > 0 && !AsPercent ? std::max(0, WidthAttr - sides) : 0;
  Table->SpecWidth = pixelWidth;
  Table->MinMaxWidth(min, max);
  min = std::max(min, pixelWidth);
  max = std::max(max, pixelWidth);
  // A WIDTH of 300 with sides of 10 leaves 290 for the content; a table measuring 120 to 250 is
  // raised to 290 for both, and the sides bring each back to 300.
  min = ClampCoordinate(int64_t{min} + sides + margins);
  max = ClampCoordinate(int64_t{max} + sides + margins);
  KeepMinMax(min, max);
}

int TTableBlock::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                           int& maxWidth, int& curs) {
  // Cleared on each layout, so a table that now floats or is positioned absolutely does not keep
  // an earlier shift.
  TableIndent = 0;
  if (!Floated() && Position != posAbsolute) {
    // Beside floats the table takes the room between them.
    const int left = std::max(x, iMgr.LeftIndent(y));
    const int right = std::min(x + aWidth, iMgr.RightSide(y));
    // Kept for Draw1, which is given the unshifted x and has to add the same amount.
    TableIndent = left - x;
    const int h = TBlock::DrawLogic(left, y, xRef, yRef, std::max(0, right - left), aHeight, blHt, iMgr, maxWidth, curs);
    // The base class measures from the shifted left edge, while the caller counts from x: a table
    // 300 wide moved 100 to the right reaches 400.
    maxWidth += TableIndent;
    return h;
  }
  return TBlock::DrawLogic(x, y, xRef, yRef, aWidth, aHeight, blHt, iMgr, maxWidth, curs);
}

int TTableBlock::Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  return TBlock::Draw1(canvas, aRect, iMgr, x + TableIndent, xRef, yRef);
}

void TTableBlock::DrawBlockBorder(TCanvas& canvas, const TRect& oRect, const TRect& iRect) {
  if (!TableBorder) {
    TBlock::DrawBlockBorder(canvas, oRect, iRect);
    return;
  }
  // The left side's thickness serves for the whole frame; the BORDER attribute gives all four
  // sides the same width.
  const int w = iRect.Left - oRect.Left;
  if (w <= 0) return;
  if (Table->BorderColorsSet)
    RaisedRectColor(canvas, iRect.Left - 1, iRect.Top - 1, iRect.Right, iRect.Bottom, Table->BorderLight,
                    Table->BorderDark, RaisedStyle::Raised, w);
  else
    RaisedRect(*ParentList, canvas, iRect.Left - 1, iRect.Top - 1, iRect.Right, iRect.Bottom, RaisedStyle::Raised, w);
}

// ---- Caption and table ----

TTableAndCaptionBlock::TTableAndCaptionBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell,
                                             const TAttributeList* attributes, TTableBlock* tableBlock)
    : TBlock(document, props, ownerCell, attributes), TableBlock(tableBlock) {
  // The wrapper keeps the table's margins and position but no border, padding, size or
  // background of its own.
  TVMarginArray own = BoxStyleValues();
  for (P p : {P::PaddingTop, P::PaddingRight, P::PaddingBottom, P::PaddingLeft, P::BorderTopWidth,
              P::BorderRightWidth, P::BorderBottomWidth, P::BorderLeftWidth})
    own[p] = TPropValue(0);
  own[P::Width] = own[P::Height] = TPropValue();
  for (P p : {P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle, P::BorderLeftStyle})
    own[p] = TPropValue(static_cast<int>(bssNone));
  own[P::BackgroundColor] = TPropValue();
  BoxStyle = document->ShareBoxStyle(own);
  BorderStyle = bssNone;
  BackgroundImage.clear();
  TagClass = "TableAndCaption.";
  // Takes over the table's alignment so that FindWidth can place table and caption together;
  // tableBlock must therefore be fully built before this block.
  Justify = tableBlock->Justify;
}

int TTableAndCaptionBlock::FindWidth(int aWidth, int aHeight, int) {
  TMarginArray& m = BoxValues;
  m[P::MarginLeft] = AutoAsZero(m[P::MarginLeft]);
  m[P::MarginRight] = AutoAsZero(m[P::MarginRight]);
  const int room = std::max(0, aWidth - m[P::MarginLeft] - m[P::MarginRight]);
  // Comes before FindWidth1, which works on the table's BoxValues and adjusts them.
  TableBlock->ConvertBox(room, aHeight);
  int width = TableBlock->FindWidth1(room);
  if (CaptionBlock) {
    int cmin = 0, cmax = 0;
    CaptionBlock->MinMaxWidth(cmin, cmax);
    // Only the caption's minimum can widen the pair: beside a table of 300, a caption that needs
    // at least 350 gives 350, while one that would merely like 600 on a single line wraps.
    width = std::max(width, cmin);
  }
  m[P::Width] = width;
  const int total = width + m[P::MarginLeft] + m[P::MarginRight];
  if (!Floated() && m[P::MarginLeft] == 0 && m[P::MarginRight] == 0 && total < aWidth) {
    if (Justify == Centered) m[P::MarginLeft] = (aWidth - total) / 2;
    else if (Justify == Right) m[P::MarginLeft] = aWidth - total;
  }
  return width;
}

void TTableAndCaptionBlock::MinMaxWidth(int& min, int& max) {
  int tmin = 0, tmax = 0, cmin = 0, cmax = 0;
  TableBlock->MinMaxWidth(tmin, tmax);
  if (CaptionBlock) CaptionBlock->MinMaxWidth(cmin, cmax);
  min = std::max(tmin, cmin);
  // The caption's minimum is used here as well, matching FindWidth: a long caption does not make
  // the pair ask for more room than its table wants.
  max = std::max(tmax, cmin);
}
