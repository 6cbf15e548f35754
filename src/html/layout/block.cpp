// TBlock: creating a block from its property set, collapsing its vertical margins with the
// block before it, resolving its width, and laying out its content inside margins, borders and
// padding; floats register with the indent manager and take no space in the flow.
#include "html/layout/block.h"

#include <algorithm>
#include <optional>

#include "html/layout/indent_manager.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"

using P = PropIndices;

namespace {

// Every length of the box is clamped, so coordinates built from them cannot overflow.
void ClampBox(TMarginArray& m) {
  // The limits hold for each side, both sizes and both offsets, so DrawLogic can add several of
  // them in plain int.
  for (P p : {P::MarginTop, P::MarginRight, P::MarginBottom, P::MarginLeft, P::PaddingTop, P::PaddingRight,
              P::PaddingBottom, P::PaddingLeft, P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth,
              P::BorderLeftWidth, P::Width, P::Height, P::TopPos, P::LeftPos}) {
    int& v = m[p];
    // Auto passes through unclamped, because FindWidth still has to tell an auto margin or width
    // from a number.
    if (v == AutoValue) continue;
    // The test relies on the paddings and border widths standing together in the order of
    // PropIndices. They stop at 0, while margins, sizes and offsets may go down to -MaxLength.
    const bool neverNegative = p >= P::PaddingTop && p <= P::BorderLeftWidth;
    v = std::clamp(v, neverNegative ? 0 : -MaxLength, MaxLength);
  }
}

int AutoAsZero(int v) { return v == AutoValue ? 0 : v; }

// Two adjoining vertical margins as one: the larger of two positive ones, the more negative of
// two negative ones, otherwise their sum.
int CollapsedMargin(int a, int b) {
  // 10 and 20 give 20, -10 and -20 give -20, 20 and -5 give 15. Zero counts with the positive
  // ones, so 0 and -5 give -5 by the sum.
  if (a >= 0 && b >= 0) return std::max(a, b);
  if (a < 0 && b < 0) return std::min(a, b);
  return a + b;
}

// A padding or height that is unset, auto or reads as 0.
bool NoLength(const TPropValue& v) {
  if (v.IsInt()) return v.Int() == NotSet || v.Int() == 0;
  if (!v.IsText()) return true;
  const std::optional<TDimension> d = ReadDimension(v.Text());
  // Text that ReadDimension cannot read counts as a length, so LetsMarginsThrough keeps the
  // margins of such a block apart.
  return v.Text() == "auto" || (d && d->Value == 0);
}

}  // namespace

TBlock::TBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell, const TAttributeList* attributes)
    : TSectionBase(document), OwnerCell(ownerCell) {
  ContentCell = std::make_unique<TBlockCell>(document, this, props.ElemTag);
  TVMarginArray boxStyle;
  props.GetVMarginArray(boxStyle);
  BoxStyle = document->ShareBoxStyle(boxStyle);
  ClearAttrType clear;
  if (props.GetClear(clear)) ClearAttr = clear;
  AlignmentType align;
  if (props.GetFloat(align) && (align == ALeft || align == ARight)) FloatAlign = align;
  BorderStyle = props.GetBorderStyle();
  props.GetFont();  // measures the element's font, which gives its em and ex sizes
  EmPixels = props.EmSize;
  ExPixels = props.ExSize;
  DisplayNone = props.DisplayNone();
  Title = props.ElemTitle;
  std::string image;
  if (props.GetBackgroundImage(image)) {
    BackgroundImage = image;
    props.GetBackgroundPos(EmPixels, ExPixels, BackgroundPos);
  }
  Position = props.GetPosition();
  Visibility = props.GetVisibility();
  if (Position != posStatic) {
    // The clamp keeps the product within int (at most 1000000000). The factor 10 leaves room
    // between 0 and the first z-index: blocks in the flow have 0, floats and placed blocks without
    // a z-index get 1, and z-index 1 becomes 10.
    ZOrder = std::clamp(props.GetZIndex(), -100000000, 100000000) * 10;
    if (ZOrder == 0 && Position == posAbsolute) ZOrder = 1;
  }
  if (Floated() && ZOrder == 0) ZOrder = 1;
  TagClass = props.ElemTag + "." + props.ElemClass;
  // This comes after the style, font sizes, float, position and TagClass are set, since collapsing
  // reads them all. The block is not yet among its owner's items, so the last item there is the
  // one before it.
  CollapseMargins();
  if (attributes) {
    if (const TAttribute* id = attributes->Find(IDSy); id && !id->Text.empty()) document->IDNameList.AddObject(id->Text, this);
  }
}

TBlock::~TBlock() = default;

// The joined margin is kept as this block's top margin and the earlier block's bottom margin
// becomes 0, so the space between them is counted once. Except for absolutely placed and floated
// blocks, OwnerCell must be set.
void TBlock::CollapseMargins() {
  // The column is not known yet, so the vertical margins are converted against NominalHeight.
  // ConvertBox later keeps the values found here.
  ConvVertMargins(BoxStyleValues(), NominalHeight, EmPixels, ExPixels, BoxValues, TopAuto, BottomAuto);
  BoxValues[P::MarginTop] = ClampLength(BoxValues[P::MarginTop]);
  BoxValues[P::MarginBottom] = ClampLength(BoxValues[P::MarginBottom]);
  if (Position == posAbsolute) {
    if (TopAuto) BoxValues[P::MarginTop] = 0;
    return;
  }
  // A float joins with no neighbour and keeps both its margins.
  if (Floated()) return;
  TSectionBase* previous = nullptr;
  for (auto it = OwnerCell->Items.rbegin(); it != OwnerCell->Items.rend(); ++it) {
    // Items that take no part in the flow or let margins through are passed over, so the margin
    // meets the nearest item that really stands above.
    if ((*it)->PlacedAbsolutely() || (*it)->CollapsesThrough()) continue;
    previous = it->get();
    break;
  }
  int& mt = BoxValues[P::MarginTop];
  if (!previous) {
    // The first block in a cell drops its paragraph space. A margin given by the style is reduced
    // by the body's own: with a body margin of 8, a margin of 20 becomes 12 and one of 5 becomes
    // 0.
    if (TopAuto) mt = 0;
    else if ((OwnerCell->OwnerTag == "default" || OwnerCell->OwnerTag == "body") && OwnerCell->OwnerBlock)
      mt = std::max(0, mt - OwnerCell->OwnerBlock->MarginTop());
    return;
  }
  if (auto* block = dynamic_cast<TBlock*>(previous)) {
    if (block->Floated()) {
      // A floated block takes no space; this one's margin stands alone.
      return;
    }
    // With 16 below the earlier block and 20 above this one, this block gets 20 and the earlier
    // one 0, so the gap is 20 and not 36.
    mt = CollapsedMargin(mt, block->MarginBottom());
    block->BoxValues[P::MarginBottom] = 0;
    if (block->LetsMarginsThrough()) {
      // Its top margin (already joined with the one above it) joins this one: one paragraph
      // space, not two, where an empty P stands before a list.
      mt = CollapsedMargin(mt, block->BoxValues[P::MarginTop]);
      block->BoxValues[P::MarginTop] = 0;
    }
    return;
  }
  // Reached when something other than a block, such as the item's text, comes before. A nested
  // list then follows it without paragraph space. TagClass is the tag, a dot and the class, so the
  // prefix test matches the tag alone.
  if (OwnerCell->OwnerTag == "li" && TopAuto && (TagClass.rfind("ul.", 0) == 0 || TagClass.rfind("ol.", 0) == 0))
    mt = 0;
}

int TBlock::ConvertBox(int aWidth, int aHeight) {
  // The conversion starts again from the style and knows nothing of the neighbours, so the
  // collapsed vertical margins are set aside and put back after it.
  const int top = BoxValues[P::MarginTop];
  const int bottom = BoxValues[P::MarginBottom];
  int autoCount = 0;
  ConvMargArray(BoxStyleValues(), aWidth, aHeight, EmPixels, ExPixels, BorderStyle, autoCount, BoxValues);
  // A block's container takes the height of its content, so a percentage of it has nothing to
  // refer to: such a height is auto (it is not a share of the view).
  if (BoxStyleValues()[P::Height].TextOrEmpty().find('%') != std::string::npos) BoxValues[P::Height] = 0;
  BoxValues[P::MarginTop] = top;
  BoxValues[P::MarginBottom] = bottom;
  ClampBox(BoxValues);
  return autoCount;
}

// Shares out aWidth among margins, frame and content according to how many of the three horizontal
// values are auto. For an absolutely placed block LeftP must be resolved first, as fill subtracts
// it.
int TBlock::FindWidth(int aWidth, int aHeight, int autoCount) {
  TMarginArray& m = BoxValues;
  const int bp = m[P::BorderLeftWidth] + m[P::BorderRightWidth] + m[P::PaddingLeft] + m[P::PaddingRight];
  int min = 0, max = 0;
  ContentCell->MinMaxWidth(min, max);
  const bool mlAuto = m[P::MarginLeft] == AutoValue;
  const bool mrAuto = m[P::MarginRight] == AutoValue;
  const bool wAuto = m[P::Width] == AutoValue;
  // A block in the flow takes the width it is given or asks for: a wider unbreakable line inside
  // it (a long PRE line, a wide table) overflows alone instead of widening the block and all it
  // holds. Floated and placed blocks fit their content.
  const bool fitContent = Floated() || Position == posAbsolute;
  const auto fill = [&]() {
    const int ml = AutoAsZero(m[P::MarginLeft]);
    const int mr = AutoAsZero(m[P::MarginRight]);
    // An absolutely placed block takes its widest line if there is room. With aWidth 500, a frame
    // of 20, no margins and LeftP 30, the room is 450, so content with a maximum of 300 gets 300.
    int w = Position == posAbsolute ? std::min(max, aWidth - bp - ml - mr - AutoAsZero(LeftP)) : aWidth - bp - ml - mr;
    m[P::Width] = fitContent ? std::max(min, w) : std::max(0, w);
  };
  switch (autoCount) {
    case 0:
      m[P::Width] = fitContent ? std::max(m[P::Width], min) : m[P::Width];
      break;
    case 1:
      if (wAuto) {
        fill();
      } else {
        m[P::Width] = fitContent ? std::max(m[P::Width], min) : m[P::Width];
        // The one auto margin takes what is left: with aWidth 500, width 300, frame 20 and right
        // margin 30, the left margin becomes 150. A float does not fill its line, so its auto
        // right margin is 0.
        if (!mrAuto) m[P::MarginLeft] = std::max(0, aWidth - bp - m[P::MarginRight] - m[P::Width]);
        else if (!Floated()) m[P::MarginRight] = std::max(0, aWidth - bp - m[P::MarginLeft] - m[P::Width]);
        else m[P::MarginRight] = 0;
      }
      break;
    case 2:
      if (wAuto) {
        if (mlAuto) m[P::MarginLeft] = 0;
        if (mrAuto) m[P::MarginRight] = 0;
        fill();
      } else {
        m[P::Width] = std::max(m[P::Width], min);
        // Both margins are auto, which centers the block: 500 less a width of 300 and a frame of
        // 20 leaves 180, so 90 on each side. A block wider than the room gets margins of 0.
        m[P::MarginLeft] = m[P::MarginRight] = std::max(0, aWidth - m[P::Width] - bp) / 2;
      }
      break;
    default:
      m[P::MarginLeft] = m[P::MarginRight] = 0;
      fill();
  }
  // From here on no auto is left in the margins or the width, which HorizontalFrame and
  // PlaceHorizontally need to add them up.
  m[P::MarginLeft] = AutoAsZero(m[P::MarginLeft]);
  m[P::MarginRight] = AutoAsZero(m[P::MarginRight]);
  m[P::Width] = std::clamp(AutoAsZero(m[P::Width]), 0, MaxLength);
  return m[P::Width];
}

// The block ends where it starts and leaves curs alone, so the content after it keeps its place
// and character positions.
int TBlock::LayOutHidden(int y, int& maxWidth, int curs) {
  LayoutY = TopY = y;
  BoxHeight = PaintHeight = 0;
  BottomY = PaintBottom = PaintTop = y;
  FirstChar = curs;
  CharCount = 0;
  maxWidth = 0;
  return 0;
}

void TBlock::ResolveOffsets(int& x, int& y, int yRef) {
  TopP = BoxValues[P::TopPos];
  LeftP = BoxValues[P::LeftPos];
  // For a static block the offsets may still be auto, so other steps read them only after checking
  // Position or through AutoAsZero.
  if (Position != posStatic) {
    TopP = AutoAsZero(TopP);
    LeftP = AutoAsZero(LeftP);
  }
  if (Position == posAbsolute) {
    x = LeftP;
    // The sum is made in 64 bits before it is clamped, so a large offset cannot overflow it.
    y = ClampCoordinate(int64_t{TopP} + yRef);
  }
}

int TBlock::HorizontalFrame() const {
  const TMarginArray& m = BoxValues;
  return m[P::MarginLeft] + m[P::PaddingLeft] + m[P::BorderLeftWidth] + m[P::MarginRight] + m[P::PaddingRight] +
         m[P::BorderRightWidth];
}

int TBlock::PlaceHorizontally(int x, int aWidth, int yClear, const IndentManager& iMgr) {
  const TMarginArray& m = BoxValues;
  const int leftFrame = m[P::MarginLeft] + m[P::PaddingLeft] + m[P::BorderLeftWidth];
  if (FloatAlign == ALeft) {
    // With x 0, floats reaching to 100 and a left frame of 10, Indent is 110, so the content
    // starts beside the earlier floats.
    Indent = std::max(x, iMgr.LeftIndent(yClear)) + leftFrame - x;
  } else if (FloatAlign == ARight) {
    // With x 0, 500 of room, a right frame of 10 and NewWidth 200, the content starts at 290.
    Indent = std::min(aWidth, iMgr.RightSide(yClear) - x) - m[P::MarginRight] - m[P::PaddingRight] -
             m[P::BorderRightWidth] - NewWidth;
    // A right float wider than the room starts at the container's left edge and overflows to the
    // right, where the page scrolls to it, never to the left, where nothing reaches it.
    Indent = std::max(Indent, leftFrame);
  } else {
    Indent = leftFrame;
  }
  x += Indent;
  if (ListIndent) {
    // A list's content keeps the list indent clear of the floats beside it.
    const int l = iMgr.LeftIndent(yClear);
    if (x < l + ListIndentWidth) {
      // The content moves right and loses as much width, so its right edge stays: with x 40, a
      // float to 100, a list indent of 40 and width 500, x becomes 140 and the width 400.
      Indent += l - x + ListIndentWidth;
      NewWidth = std::max(0, NewWidth + x - l - ListIndentWidth);
      x = l + ListIndentWidth;
    }
  }
  return x;
}

int TBlock::LayOutContent(int x, int xRef, int yRef, int aHeight, int blHt, IndentManager& iMgr, int& curs) {
  const TMarginArray& m = BoxValues;
  const int height = m[P::Height];
  // The height handed to the content is the block's own if it has one, else the one given for this
  // block, else the one passed down from outside.
  const int blHt2 = height > 0 ? height : aHeight > 0 ? aHeight : blHt;
  int contentY = TopY, xRef2 = xRef, yRef2 = yRef;
  if (Position == posRelative) {
    // The content is laid out at its shifted place, and FindBottoms takes TopP off again so that
    // the flow below does not move.
    contentY = yRef2 = ClampCoordinate(int64_t{TopY} + TopP);
  } else if (Position == posAbsolute) {
    // Placed blocks inside this one count their offsets from the inner edge of its border, so its
    // margin and border are added to the reference point.
    yRef2 = ClampCoordinate(int64_t{TopP} + yRef + m[P::MarginTop] + m[P::BorderTopWidth]);
    xRef2 = ClampCoordinate(int64_t{LeftP} + xRef + m[P::MarginLeft] + m[P::BorderLeftWidth]);
  }
  ContentCell->Indents = &iMgr;
  int scrollWidth = 0;
  ContentCell->DoLogicX(x, contentY, xRef2, yRef2, NewWidth, height, blHt2, scrollWidth, curs);
  return scrollWidth;
}

void TBlock::FindBottoms() {
  const TMarginArray& m = BoxValues;
  int cellBottom = ContentCell->ContentBottom;
  if (Position == posRelative) cellBottom -= TopP;
  ContentBottomInner = std::max(TopY, cellBottom);
  // A given height only enlarges the block: content of 80 with height 100 gives 100, content of
  // 120 stays 120.
  if (m[P::Height] > ContentBottomInner - TopY) ContentBottomInner = TopY + m[P::Height];
  BottomY = ClampCoordinate(int64_t{ContentBottomInner} + m[P::PaddingBottom] + m[P::BorderBottomWidth] + m[P::MarginBottom]);
  PaintBottom = ClampCoordinate(int64_t{std::max(ContentBottomInner, ContentCell->PaintBottom)} + m[P::PaddingBottom] +
                                m[P::BorderBottomWidth]);
}

int TBlock::TakeOutOfFlow(int x, IndentManager& iMgr) {
  const TMarginArray& m = BoxValues;
  if (!Floated() && Position != posAbsolute) {
    // The painted height reaches down to the lowest float beside the block, though the flow height
    // returned does not include it.
    PaintHeight = std::max(iMgr.ImageBottom() - LayoutY, BoxHeight);
    return BoxHeight;
  }
  PaintHeight = Floated() ? BoxHeight : 0;
  if (Floated()) {
    const int ih = PaintBottom - LayoutY;
    if (FloatAlign == ALeft)
      iMgr.UpdateBlock(LayoutY, x + NewWidth + m[P::MarginRight] + m[P::PaddingRight] + m[P::BorderRightWidth], ih, true);
    else
      iMgr.UpdateBlock(LayoutY, HorizontalFrame() + NewWidth, ih, false);
  }
  // Cleared only after PaintHeight has been taken from it, so a float is still painted at full
  // height while the next block starts at the same y.
  BoxHeight = 0;
  return 0;
}

bool TBlock::LetsMarginsThrough() const {
  if (Floated() || Position != posStatic || ClearAttr != clrNone || DisplayNone) return false;
  // The style is read and not BoxValues, because CollapseMargins asks this while the page is being
  // built, before ConvertBox has filled in paddings and heights.
  const TVMarginArray& v = BoxStyleValues();
  if (!NoLength(v[P::PaddingTop]) || !NoLength(v[P::PaddingBottom]) || !NoLength(v[P::Height])) return false;
  if (v[P::BorderTopStyle].IntOr(bssNone) != bssNone || v[P::BorderBottomStyle].IntOr(bssNone) != bssNone) return false;
  for (const auto& item : ContentCell->Items) {
    if (!item->CollapsesThrough()) return false;
  }
  return true;
}

// The order of steps matters: ConvertBox supplies the lengths, ResolveOffsets the LeftP that
// FindWidth uses, and FindWidth removes the autos before the frame is summed. FindBottoms needs
// the content laid out, and TakeOutOfFlow needs the bottoms.
int TBlock::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                      int& maxWidth, int& curs) {
  if (DisplayNone) return LayOutHidden(y, maxWidth, curs);
  TMarginArray& m = BoxValues;
  LayoutY = y;
  ClearAddon = iMgr.ClearanceAt(ClearAttr, y);
  FirstChar = curs;
  maxWidth = aWidth;
  const int autoCount = ConvertBox(aWidth, aHeight);
  ResolveOffsets(x, y, yRef);
  NewWidth = FindWidth(aWidth, aHeight, autoCount);
  // Blocks nest, so the enclosing block's ownership of the indent manager is put back once this
  // content is laid out.
  const void* savedOwner = iMgr.OwnerId;
  iMgr.OwnerId = this;
  const int lr = HorizontalFrame();
  // A percentage is taken of the whole column, frame not included: 100% of 500 with a frame of 20
  // is cut to 480 so the box still fits.
  if (BoxStyleValues()[P::Width].TextOrEmpty().find('%') != std::string::npos)
    NewWidth = std::max(0, std::min(NewWidth, aWidth - lr));
  const int yClear = y + ClearAddon;
  PaintTop = yClear + std::min(m[P::MarginTop], 0);
  x = PlaceHorizontally(x, aWidth, yClear, iMgr);
  TopY = ClampCoordinate(int64_t{yClear} + m[P::MarginTop] + m[P::PaddingTop] + m[P::BorderTopWidth]);
  // The content's lines keep within these two indents. Both are released after the content, or
  // they would narrow the blocks that follow.
  const int li = iMgr.SetLeftIndent(x, TopY);
  const int ri = iMgr.SetRightIndent(x + NewWidth, TopY);
  LeftX = x;
  const int scrollWidth = LayOutContent(x, xRef, yRef, aHeight, blHt, iMgr, curs);
  CharCount = curs - FirstChar;
  maxWidth = lr + scrollWidth;
  if (Position != posStatic) maxWidth += LeftP - m[P::MarginRight];
  FindBottoms();
  BoxHeight = BottomY - LayoutY;
  iMgr.FreeLeftIndentRec(li);
  iMgr.FreeRightIndentRec(ri);
  iMgr.OwnerId = savedOwner;
  return TakeOutOfFlow(x, iMgr);
}

bool TBlock::ClearParagraphSpaceBelow() {
  if (!BottomAuto) return false;
  // The margin is no longer auto after this, so a second call returns false.
  SetBottomMargin(0, false);
  return true;
}

std::vector<TCellBasic*> TBlock::ShownCells() {
  if (DisplayNone) return {};
  return {ContentCell.get()};
}

void TBlock::ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& out) {
  if (!ContentCell) return;
  // Ownership of the children passes to the caller. The cell is then emptied, so no null pointers
  // are left in it.
  for (auto& child : ContentCell->Items) out.push_back(std::move(child));
  ContentCell->Items.clear();
}

bool TBlock::KnownMinMax(int& min, int& max) const {
  if (DisplayNone) {
    min = max = 0;
    return true;
  }
  // An answer from an earlier layout cycle does not count and is measured anew.
  if (FMinMaxCycle != ParentList->CycleNumber) return false;
  min = FMin;
  max = FMax;
  return true;
}

void TBlock::KeepMinMax(int min, int max) {
  FMinMaxCycle = ParentList->CycleNumber;
  FMin = min;
  FMax = max;
}

void TBlock::MinMaxWidth(int& min, int& max) {
  if (KnownMinMax(min, max)) return;
  int cmin = 0, cmax = 0;
  ContentCell->MinMaxWidth(cmin, cmax);
  // The values go into a local array, so measuring leaves the laid-out BoxValues untouched.
  TMarginArray m{};
  int autoCount = 0;
  ConvMargArray(BoxStyleValues(), 0, NominalHeight, EmPixels, ExPixels, BorderStyle, autoCount, m);
  ClampBox(m);
  const int lr = AutoAsZero(m[P::MarginLeft]) + m[P::PaddingLeft] + m[P::BorderLeftWidth] +
                 AutoAsZero(m[P::MarginRight]) + m[P::PaddingRight] + m[P::BorderRightWidth];
  const int width = AutoAsZero(m[P::Width]);
  min = lr + std::max(cmin, width);
  // A given width fixes both answers: with a frame of 20, width 200 and content from 50 to 150,
  // both are 220. Without a width they are 70 and 170.
  max = width > 0 ? min : lr + std::max(cmax, width);
  KeepMinMax(min, max);
}

const std::vector<TSectionBase*>& TBlock::PaintOrder() {
  if (!FPaintOrder.empty()) return FPaintOrder;
  for (auto& s : ContentCell->Items) FPaintOrder.push_back(s.get());
  // Negative z-indexes come first, then blocks in the flow (0), then floats and placed blocks
  // without a z-index (1), then positive z-indexes from 10 up.
  std::stable_sort(FPaintOrder.begin(), FPaintOrder.end(), [](const TSectionBase* a, const TSectionBase* b) {
    return a->ZOrder < b->ZOrder;
  });
  return FPaintOrder;
}
