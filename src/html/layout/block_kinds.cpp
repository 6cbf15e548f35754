// The kinds of block: the page body, list items with their markers, and horizontal rules.
#include <algorithm>

#include "html/layout/block.h"
#include "html/layout/indent_manager.h"
#include "html/layout/painting.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "platform/canvas.h"
#include "platform/text_measure.h"

using P = PropIndices;

// ---- The body ----

TBodyBlock::TBodyBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell,
                       const TAttributeList* attributes)
    : TBlock(document, props, ownerCell, attributes) {
  std::string image;
  if (props.GetBackgroundImage(image) && !image.empty()) {
    PositionRec pos;
    props.GetBackgroundPos(EmPixels, ExPixels, pos);
    document->SetBackgroundBitmap(image, pos);
  }
  const TColor background = props.GetBackgroundColor();
  if (background != clNone) document->SetBackground(background | PaletteRelativeFlag);
}

// Lays the body out over the whole width the indent manager offers. Auto margins are settled
// first, then the content is laid out between two indents, and the heights are taken from where
// the content ended. Draw1 relies on the margins and LayoutY left here, so layout has to come
// before painting.
int TBodyBlock::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                          int& maxWidth, int& curs) {
  TMarginArray& m = BoxValues;
  LayoutY = y;
  FirstChar = curs;
  ConvertBox(aWidth, aHeight);
  // Auto side margins count as 0 and are written back to BoxValues, because Draw1 adds them up
  // without testing for AutoValue.
  const int left = m[P::MarginLeft] == AutoValue ? 0 : m[P::MarginLeft];
  const int right = m[P::MarginRight] == AutoValue ? 0 : m[P::MarginRight];
  m[P::MarginLeft] = left;
  m[P::MarginRight] = right;
  // With iMgr.Width 800, margins of 8 and no padding or border, the content gets 784 pixels
  // starting at x 8. Margins wider than the page give 0 rather than a negative width.
  NewWidth = std::max(0, iMgr.Width - (left + m[P::PaddingLeft] + m[P::BorderLeftWidth] + right +
                                       m[P::PaddingRight] + m[P::BorderRightWidth]));
  PaintTop = m[P::MarginTop];
  x = left + m[P::PaddingLeft] + m[P::BorderLeftWidth];
  Indent = x;
  LeftX = x;
  // This block is the owner while its indents are set and its content is laid out. The former
  // owner is put back at the end, so the caller goes on under its own id.
  const void* savedOwner = iMgr.OwnerId;
  iMgr.OwnerId = this;
  TopY = y + m[P::MarginTop] + m[P::PaddingTop] + m[P::BorderTopWidth];
  // The two records returned here mark the edges of the content. They are freed once the content
  // is laid out, so they do not narrow whatever is laid out next with the same manager.
  const int li = iMgr.SetLeftIndent(x, y);
  const int ri = iMgr.SetRightIndent(x + NewWidth, y);
  ContentCell->Indents = &iMgr;
  int scrollWidth = 0;
  ContentCell->DoLogicX(x, TopY, 0, 0, NewWidth, aHeight - m[P::MarginTop] - m[P::MarginBottom], blHt, scrollWidth,
                        curs);
  CharCount = curs - FirstChar;
  // The content's bottom is not allowed above its top, so padding, border and margin below are
  // measured from TopY at the least.
  ContentBottomInner = std::max(TopY, ContentCell->ContentBottom);
  BottomY = ContentBottomInner + m[P::PaddingBottom] + m[P::BorderBottomWidth] + m[P::MarginBottom];
  // BottomY follows the flow of the content, while PaintBottom also takes in content that paints
  // lower than the flow ends. BoxHeight is built on the latter.
  PaintBottom = std::max(ContentBottomInner, ContentCell->PaintBottom) + m[P::PaddingBottom] + m[P::BorderBottomWidth];
  iMgr.FreeLeftIndentRec(li);
  iMgr.FreeRightIndentRec(ri);
  iMgr.OwnerId = savedOwner;
  BoxHeight = PaintBottom + m[P::MarginBottom] - y;
  PaintHeight = std::max(iMgr.ImageBottom() - y, BoxHeight);
  // The reported width is at least the manager's own. Content that needs 1000 pixels between
  // margins of 8 reports 1016, even where iMgr.Width is 800.
  maxWidth = std::max(iMgr.Width, std::max(scrollWidth, NewWidth) + left + right);
  return BoxHeight;
}

// Goes straight to the children: unlike TBlock::Draw1 it makes no clip test, applies no position
// offsets and draws no box. The constructor has handed the background to the document instead.
int TBodyBlock::Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  const TMarginArray& m = BoxValues;
  PaintChildren(canvas, aRect, iMgr, iMgr.LeftEdge + m[P::MarginLeft] + m[P::PaddingLeft] + m[P::BorderLeftWidth],
                iMgr.LeftEdge, 0);
  return LayoutY + BoxHeight;
}

// ---- List items ----

TBlockLI::TBlockLI(TSectionList* document, TProperties& props, TCellBasic* ownerCell, int listKind, bool plain,
                   char indexType, int listNumber, int listLevel, const TAttributeList* attributes)
    : TBlock(document, props, ownerCell, attributes) {
  // The tag's kind chooses a default marker first; a list style from the properties can replace it
  // further down.
  switch (listKind) {
    case OLSy:
      ListType = Ordered;
      // The letter's case matters: 'A' gives capitals and 'a' small letters. A letter that is none
      // of these four falls back to decimal numbers.
      ListStyle = indexType == 'A'   ? lbUpperAlpha
                  : indexType == 'I' ? lbUpperRoman
                  : indexType == 'a' ? lbLowerAlpha
                  : indexType == 'i' ? lbLowerRoman
                                     : lbDecimal;
      break;
    case ULSy: case DirSy: case MenuSy:
      ListType = Unordered;
      // Bullets repeat every three levels: level 1 is a disc, 2 a circle, 3 a square, and 4 a disc
      // again.
      if (plain) ListStyle = lbNone;
      else ListStyle = (listLevel % 3) == 0 ? lbSquare : (listLevel % 3) == 1 ? lbDisc : lbCircle;
      break;
    case DLSy:
      ListType = Definition;
      break;
    default: {
      // An item of no known list kind gets a disc. It also gets a left margin of 16 when its style
      // gives none or 0, since Draw1 puts the bullet up to 16 pixels left of the content.
      ListType = liAlone;
      ListStyle = lbDisc;
      const TPropValue& left = BoxStyleValues()[P::MarginLeft];
      if (left.IsEmpty() || (left.IsInt() && (left.Int() == 0 || left.Int() == NotSet))) {
        // The margin is changed in a copy, which then goes through ShareBoxStyle, so the style
        // record being read is not itself altered.
        TVMarginArray own = BoxStyleValues();
        own[P::MarginLeft] = 16;
        BoxStyle = document->ShareBoxStyle(own);
      }
    }
  }
  ListNumber = listNumber;
  // lbBlank means the properties name no style. Any other value wins over the tag and level
  // default, so this has to follow the switch.
  const ListBulletType styled = props.GetListStyleType();
  if (styled != lbBlank) ListStyle = styled;
  ListFont = props.GetFont();
  ListImage = props.GetListStyleImage();
  MarkerInside = props.ListMarkerInside();
}

// The content's last margin is checked only when the base call returns false.
bool TBlockLI::ClearParagraphSpaceBelow() {
  return TBlock::ClearParagraphSpaceBelow() || ContentCell->CheckLastBottomMargin();
}

// Gives the room an inside marker takes, matching the distances Draw1 uses: 16 for a picture or
// bullet, the text's width plus 10 for a number. A "3." that measures 14 takes 24, so Draw1 starts
// it at 24 - 10 - 14 = 0, exactly at the content's left edge.
int TBlockLI::InsideMarkerWidth() const {
  if (!MarkerInside) return 0;
  if (!ListImage.empty() || ListStyle == lbCircle || ListStyle == lbDisc || ListStyle == lbSquare) return 16;
  const std::u16string text = MarkerText();
  if (text.empty()) return 0;
  return TTextMeasure::For(ListFont).Extent(text.data(), static_cast<int>(text.size())) + 10;
}

// Runs the ordinary block layout with two temporary changes around it: the document's baseline
// slot points at this item, and the first line is indented for an inside marker. Both are undone
// afterwards.
int TBlockLI::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                        int& maxWidth, int& curs) {
  // A nested item points the slot at its own field and then restores it, so the outer item's slot
  // is in force again once the inner one is done. If nothing is written, the baseline stays 0 and
  // Draw1 paints no marker.
  int* saved = ParentList->FirstLineBaselineSlot;
  FirstLineBaseline = 0;
  ParentList->FirstLineBaselineSlot = &FirstLineBaseline;
  // A marker inside the item takes room at the start of its first line.
  const int inside = InsideMarkerWidth();
  // Room can be made only when the item's content begins with a text section; for any other first
  // child the pointer is null and no indent is added.
  auto* first = inside > 0 && !ContentCell->Items.empty() ? dynamic_cast<TSection*>(ContentCell->Items.front().get()) : nullptr;
  if (first) first->FirstLineIndent += inside;
  const int h = TBlock::DrawLogic(x, y, xRef, yRef, aWidth, aHeight, blHt, iMgr, maxWidth, curs);
  // The indent is taken off again because the section outlives this layout. Otherwise a second
  // layout with a 16 pixel marker would indent by 32.
  if (first) first->FirstLineIndent -= inside;
  ParentList->FirstLineBaselineSlot = saved;
  return h;
}

namespace {
const char* const kLowerRoman[] = {"i",    "ii",  "iii",  "iv",   "v",     "vi",   "vii",
                                   "viii", "ix",  "x",    "xi",   "xii",   "xiii", "xiv",
                                   "xv",   "xvi", "xvii", "xviii", "xix", "xx"};
}

// Builds the text of a numbered or lettered marker, ending in a full stop. Bullet styles and
// lbNone give an empty string, which callers read as no text to measure or draw.
std::u16string TBlockLI::MarkerText() const {
  std::u16string out;
  switch (ListStyle) {
    case lbDecimal:
      for (char c : std::to_string(ListNumber)) out.push_back(static_cast<char16_t>(c));
      break;
    case lbLowerAlpha: case lbUpperAlpha:
      // Letters do not go on past the alphabet: 3 gives "c.", 28 stays at "z." and 0 gives "a.".
      out.push_back(static_cast<char16_t>((ListStyle == lbLowerAlpha ? u'a' : u'A') +
                                          std::clamp(ListNumber - 1, 0, 25)));
      break;
    case lbLowerRoman: case lbUpperRoman:
      // The table holds 1 to 20, so the number is clamped before indexing: 25 shows as "xx." and 0
      // as "i.". Capitals are made from the same entries.
      for (const char* c = kLowerRoman[std::clamp(ListNumber, 1, 20) - 1]; *c; ++c)
        out.push_back(static_cast<char16_t>(ListStyle == lbUpperRoman ? *c - 'a' + 'A' : *c));
      break;
    default:
      return out;
  }
  out.push_back(u'.');
  return out;
}

// Paints the block and its children first, then the marker beside the first line's baseline.
int TBlockLI::Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  const int bottom = TBlock::Draw1(canvas, aRect, iMgr, x, xRef, yRef);
  if (DisplayNone || Visibility == viHidden || FirstLineBaseline == 0) return bottom;
  // The baseline is kept in document coordinates and is turned into canvas ones here. The base
  // call shifted its own copies of the coordinates, so a relative offset must be added again for
  // the marker.
  const int y = FirstLineBaseline - ParentList->YOffset + (Position == posRelative ? TopP : 0);
  // The test knows only the baseline, so 50 pixels of slack keep a marker that is partly in view.
  // With a clip of 0 to 600, a baseline at 640 is still drawn and one at 651 is not.
  if (y < aRect.Top - 50 || y > aRect.Bottom + 50) return bottom;
  // This is the left edge of the first line's text; markers are placed leftwards from it, whether
  // they stand inside or outside.
  const int xx = x + Indent + (Position == posRelative ? LeftP : 0) + InsideMarkerWidth();
  // A marker picture that cannot be had gives way to the bullet.
  if (const TBitmap* image = ListImage.empty() || !ParentList->ShowImages ? nullptr : ParentList->Pictures.BlockPicture(*ParentList, ListImage)) {
    // The picture stands on the baseline. This return comes before the pen and brush are touched,
    // so there is nothing to restore.
    canvas.Draw(xx - 16, y - image->Height(), *image);
    return bottom;
  }
  // Definition items have no bullet or number, but a marker picture has already had its chance
  // above.
  if (ListType == None || ListType == Definition) return bottom;
  const TColor color = ListFont.Color;
  const TPen savedPen = canvas.Pen;
  const TBrush savedBrush = canvas.Brush;
  canvas.Pen.Color = color;
  canvas.Brush.Color = color;
  canvas.Brush.Style = TBrushStyle::Solid;
  switch (ListStyle) {
    case lbCircle:
      canvas.Pen.Width = 1;
      canvas.Ellipse(Rect(xx - 16, y - 7, xx - 9, y), TBrushStyle::Clear);
      break;
    case lbDisc:
      canvas.Pen.Width = 0;
      canvas.Ellipse(Rect(xx - 15, y - 6, xx - 10, y - 1), TBrushStyle::Solid);
      break;
    case lbSquare:
      canvas.FillRect(Rect(xx - 15, y - 6, xx - 10, y - 1));
      break;
    default: {
      const std::u16string text = MarkerText();
      if (text.empty()) break;
      canvas.Font = ListFont;
      const int w = TTextMeasure::For(ListFont).Extent(text.data(), static_cast<int>(text.size()));
      // Numbers are aligned on the right, ending 10 pixels before the text. With xx at 40, a width
      // of 14 starts at 16 and a width of 20 at 10, and both end at 30.
      canvas.TextRun(xx - 10 - w, y, text.data(), static_cast<int>(text.size()));
    }
  }
  canvas.Pen = savedPen;
  canvas.Brush = savedBrush;
  return bottom;
}

// ---- Horizontal rules ----

THorzLine::THorzLine(TSectionList* document, TProperties& props, const TAttributeList* attributes)
    : TSectionBase(document) {
  // Attributes come first and the style after them, so a colour, height or alignment found in the
  // properties has the last word.
  if (attributes) {
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Sym) {
        case AlignSy: {
          std::string v = a.Text;
          // Setting this bit turns ASCII capitals into small letters, so "LEFT" matches "left".
          for (char& c : v) c = static_cast<char>(c | 0x20);
          if (v == "left") Align = Left;
          else if (v == "right") Align = Right;
          break;
        }
        case WidthSy:
          if (a.Value > 0) {
            // A percentage stays text, so it can be resolved against the available width later,
            // and is held to 100: "150%" becomes "100%". Plain widths are stored as integers up to
            // MaxLength.
            if (a.Text.find('%') != std::string::npos) props.Assign(std::to_string(std::min(a.Value, 100)) + "%", P::Width);
            else props.Assign(std::min(a.Value, MaxLength), P::Width);
          }
          break;
        case SizeSy:
          // A size outside 1 to 20 is ignored, not clamped, and leaves the default thickness.
          if (a.Value >= 1 && a.Value <= 20) Thickness = a.Value;
          break;
        case ColorSy: {
          TColor c;
          if (ColorFromString(a.Text, HexPound::Optional, c)) props.Assign(static_cast<int>(c), P::Color);
          break;
        }
        case NoShadeSy:
          NoShade = true;
          break;
        default:
          break;
      }
    }
  }
  props.Assign(Thickness, P::Height);
  const TPropValue& height = props[P::Height];
  // The height read back may be a number or a text length in other units. Either way the thickness
  // ends up between 0 and 1000 pixels.
  if (height.IsInt()) Thickness = std::clamp(height.Int(), 0, 1000);
  else if (height.IsText()) Thickness = std::clamp(LengthToPixels(height.Text(), UnitlessLength::Pixels, 0, props.EmSize, props.ExSize, Thickness), 0, 1000);
  const TColor color = props.GetOriginalForegroundColor();
  if (color != clNone) Color = color;
  // Only a text-align given to the rule itself moves it; the inherited one does not.
  const std::string& align = props.SetHere[PropIndex(P::TextAlign)] ? props[P::TextAlign].TextOrEmpty() : "";
  // An empty or different value leaves the alignment set by the attribute.
  if (align == "left") Align = Left;
  else if (align == "right") Align = Right;
  else if (align == "center") Align = Centered;
}

// Fits the rule between the indents in force at y. Thickness must be final by now, because the box
// and paint extents are copied from it.
int THorzLine::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                         int& maxWidth, int& curs) {
  RuleIndent = std::max(x, iMgr.LeftIndent(y));
  // The narrower of the given width and the space up to the right indent wins. With x 0, aWidth
  // 600, a left indent of 100 and a right side at 500, the rule starts at 100 and is 400 wide.
  RuleWidth = std::max(0, std::min(x + aWidth - RuleIndent, iMgr.RightSide(y) - RuleIndent));
  BoxHeight = PaintHeight = Thickness;
  FirstChar = curs;
  TopY = PaintTop = LayoutY = y;
  BottomY = PaintBottom = y + Thickness;
  maxWidth = RuleWidth;
  return Thickness;
}

int THorzLine::Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  const int y = LayoutY - ParentList->YOffset;
  if (y > aRect.Bottom || y + Thickness < aRect.Top) return LayoutY + BoxHeight;
  const int x1 = iMgr.LeftEdge + RuleIndent;
  const int x2 = x1 + RuleWidth;
  const int h = Thickness;
  // A rule with its own colour is one flat bar; without one it is an outline of a light and a dark
  // pair of edges.
  if (Color != clNone) {
    canvas.Brush.Color = Color;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(Rect(x1, y, x2, y + h));
  } else {
    const TColor bg = ColorToRGB(ParentList->BackgroundColor);
    const bool whiteBackground = bg == clWhite;
    const bool blackAndWhite = NoShade;
    canvas.Pen.Width = 1;
    // On a white page silver stands in for the highlight colour, so that the light edges can be
    // seen. NoShade makes both pairs black.
    canvas.Pen.Color = blackAndWhite ? clBlack : whiteBackground ? clSilver : clBtnHighlight;
    // The light colour goes along the right and bottom, the dark one along the left and top, which
    // makes the rule look sunk into the page. The - 1 keeps the edges inside the width and
    // thickness.
    canvas.Line(x2 - 1, y, x2 - 1, y + h - 1);
    canvas.Line(x2 - 1, y + h - 1, x1, y + h - 1);
    canvas.Pen.Color = blackAndWhite ? clBlack : clBtnShadow;
    canvas.Line(x1, y + h - 1, x1, y);
    canvas.Line(x1, y, x2 - 1, y);
  }
  return LayoutY + BoxHeight;
}

// Works out the width of the rule's block and turns its alignment into a left margin. It also
// passes the height on to the rule, so it must run before the rule's DrawLogic.
int THRBlock::FindWidth(int aWidth, int aHeight, int autoCount) {
  TMarginArray& m = BoxValues;
  if (Position == posAbsolute) Align = Left;
  const auto zero = [](int v) { return v == AutoValue ? 0 : v; };
  m[P::MarginLeft] = zero(m[P::MarginLeft]);
  m[P::MarginRight] = zero(m[P::MarginRight]);
  const int lrmbp = m[P::MarginLeft] + m[P::MarginRight] + m[P::BorderLeftWidth] + m[P::BorderRightWidth] +
                    m[P::PaddingLeft] + m[P::PaddingRight];
  const int room = aWidth - lrmbp;
  const int given = zero(m[P::Width]);
  // No width, auto or 0 fills the room, but with at least 15 pixels. A given width is cut down to
  // the room, which can be negative; the next line raises that to 0.
  m[P::Width] = given <= 0 ? std::max(15, room) : std::min(given, room);
  m[P::Width] = std::max(0, m[P::Width]);
  const int remaining = room - m[P::Width];
  if (remaining > 0) {
    // Space left over goes into the left margin. With aWidth 500, margins of 10 and a width of
    // 200, room is 480 and 280 remain: centred gives a left margin of 150, right gives 290.
    if (Align == Centered) m[P::MarginLeft] += remaining / 2;
    else if (Align == Right) m[P::MarginLeft] += remaining;
  }
  if (Rule) Rule->Thickness = std::max(0, m[P::Height]);
  return m[P::Width];
}
