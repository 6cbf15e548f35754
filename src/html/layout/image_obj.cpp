// TImageObj: fetching, sizing and drawing a page's picture. The size follows the picture's own
// size, WIDTH and HEIGHT (a percentage of the room; one given dimension scales the other by the
// picture's aspect); a placeholder keeps the size the page gives it, else its own size grown to
// hold the alt text beside a 24-pixel icon area.
#include <algorithm>

#include "html/layout/document_pictures.h"
#include "html/layout/floating_objects.h"
#include "html/layout/font_runs.h"
#include "html/layout/link_focus.h"
#include "html/layout/painting.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "html/reading/wide_strings.h"
#include "images/placeholders.h"
#include "platform/canvas.h"
#include "platform/codepages.h"
#include "platform/font_metrics.h"
#include "platform/text_measure.h"

namespace {

constexpr int kPlaceholderSide = 24;
// Offset of the icon from the top left of the picture's box, both across and down.
constexpr int kPlaceholderInset = 4;

TFont PlaceholderFont() {
  TFont f;
  f.Name = "Arial";
  f.SetSize(8);
  f.Color = clBlack;
  return f;
}

constexpr int kMaxCssBox = 200;  // pixels of border or padding on one side of a picture

// Rounds to the nearest pixel for lengths of 0 and up: 50 percent of 333 is (16650 + 50) / 100 =
// 167. The product is taken in 64 bits so that a large room cannot overflow it.
int Percent(int room, int percent) { return static_cast<int>((int64_t{room} * percent + 50) / 100); }
// length scaled by the picture's aspect (other / of), multiply then divide.
int Scaled(int length, int other, int of) { return of > 0 ? static_cast<int>(int64_t{length} * other / of) : length; }

}  // namespace

// Only records what the element says; nothing is fetched here. The picture is requested by the
// first DrawLogic that runs with images shown.
TImageObj::TImageObj(TSectionList& document, int position, const TAttributeList& attributes) {
  CharPos = position;
  ReadImageAttributes(*this, attributes, RenderingDefaultsOf(document.Mode()).FloatPictureSpace);
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Sym) {
      case SrcSy: Source = a.Text; break;
      // Only a value of 0 has an effect here; other border widths leave the link border as it is.
      case BorderSy: if (a.Value == 0) NoBorder = true; break;
      case TranspSy: Transparent = Transparency::LLCorner; break;
      case IsMapSy: IsMap = true; break;
      case UseMapSy:
        UseMap = true;
        MapName = MapNameOfUseMap(a.Text);
        break;
      // The list receives this object's address, so the object must not move while the list still
      // refers to it.
      case NameSy: case IDSy: document.IDNameList.AddObject(a.Text, this); break;
      default: break;
    }
  }
}

TImageObj::~TImageObj() = default;

// Runs after the constructor has read the attributes, so a value the style gives replaces the
// attribute's, and one it leaves out keeps it. Sizes are only recorded here; DrawLogic turns them
// into pixels.
void TImageObj::ProcessProperties(const TProperties& props) {
  // Style sheets size and space a picture as WIDTH, HEIGHT, HSPACE and VSPACE do, and a border
  // width of 0 takes away the link border as BORDER=0 does.
  TVMarginArray vm;
  props.GetVMarginArray(vm);
  TMarginArray m;
  // With 100 as the base a percentage resolves to its own number: "40%" gives 40, which is stored
  // with PercentWidth or PercentHeight set and applied to the real room in DrawLogic.
  ConvInlineMargArray(vm, 100, 100, props.EmSize, props.ExSize, m);
  const auto given = [](int v) { return v != NotSet && v != AutoValue; };
  // The converted number no longer tells a percentage from pixels, so the original text is
  // searched for the sign.
  const auto percent = [&vm](PropIndices p) { return vm[p].IsText() && vm[p].Text().find('%') != std::string::npos; };
  if (given(m[PropIndices::Width]) && m[PropIndices::Width] >= 0) {
    SpecWidth = std::clamp(m[PropIndices::Width], 0, percent(PropIndices::Width) ? 100 : MaxLength);
    PercentWidth = percent(PropIndices::Width);
  }
  if (given(m[PropIndices::Height]) && m[PropIndices::Height] > 0) {
    SpecHeight = std::clamp(m[PropIndices::Height], 1, percent(PropIndices::Height) ? 100 : MaxLength);
    PercentHeight = percent(PropIndices::Height);
  }
  if (given(m[PropIndices::MarginLeft])) HSpaceL = std::clamp(m[PropIndices::MarginLeft], 0, MaxLength);
  if (given(m[PropIndices::MarginRight])) HSpaceR = std::clamp(m[PropIndices::MarginRight], 0, MaxLength);
  if (given(m[PropIndices::MarginTop])) VSpaceT = std::clamp(m[PropIndices::MarginTop], 0, MaxLength);
  if (given(m[PropIndices::MarginBottom])) VSpaceB = std::clamp(m[PropIndices::MarginBottom], 0, MaxLength);
  // Border and padding: resolved as a block's are.
  {
    int autoCount = 0;
    TMarginArray box;
    ConvMargArray(vm, 100, 100, props.EmSize, props.ExSize, props.GetBorderStyle(), autoCount, box);
    using P = PropIndices;
    // These four arrays share one order: left, top, right, bottom. DrawLogic and Draw index CssBox
    // by it, so 0 and 2 add to the width, 1 and 3 to the height.
    const P widths[] = {P::BorderLeftWidth, P::BorderTopWidth, P::BorderRightWidth, P::BorderBottomWidth};
    const P paddings[] = {P::PaddingLeft, P::PaddingTop, P::PaddingRight, P::PaddingBottom};
    const P colors[] = {P::BorderLeftColor, P::BorderTopColor, P::BorderRightColor, P::BorderBottomColor};
    const P styles[] = {P::BorderLeftStyle, P::BorderTopStyle, P::BorderRightStyle, P::BorderBottomStyle};
    for (size_t i = 0; i < 4; ++i) {
      const TPropValue& style = vm[styles[i]];
      // The clamp keeps the number within 0 to 8 before the cast; a style that is not a number
      // counts as no border.
      CssBox.Styles[i] = style.IsInt() ? static_cast<BorderStyleType>(std::clamp(style.Int(), 0, 8)) : bssNone;
      // A side without a style takes no room, whatever width it was given.
      CssBox.Border[i] = CssBox.Styles[i] == bssNone ? 0 : std::clamp(box[widths[i]], 0, kMaxCssBox);
      CssBox.Padding[i] = std::clamp(box[paddings[i]], 0, kMaxCssBox);
      const int color = box[colors[i]];
      // A border without a usable colour is drawn black.
      CssBox.Colors[i] = color == clNone || color == NotSet ? clBlack : static_cast<TColor>(color);
    }
    if (CssBox.HasBorder()) NoBorder = true;  // the style's border stands for the link border
  }
  const TPropValue& borderWidth = props[PropIndices::BorderTopWidth];
  if (props.GetBorderStyle() == bssNone && props[PropIndices::BorderStyle].TextOrEmpty() == "none") NoBorder = true;
  // The top width answers for all sides here. It may still be text, such as "0px", or already a
  // number, so both forms are tested.
  if ((borderWidth.IsText() && LengthToPixels(borderWidth.Text(), UnitlessLength::Pixels, 0, props.EmSize, props.ExSize, 1) == 0) ||
      (borderWidth.IsInt() && borderWidth.Int() == 0))
    NoBorder = true;
  AlignmentType vertical;
  // ObjAlign holds either a vertical alignment or a float, so a vertical value must not overwrite
  // a float. Baseline maps to ABottom, which DrawTop handles by standing the picture on the
  // baseline.
  if (props.GetVertAlign(vertical) && !Floating()) {
    if (vertical == ATop || vertical == AMiddle || vertical == ABottom) ObjAlign = vertical;
    else if (vertical == ABaseline) ObjAlign = ABottom;
  }
  AlignmentType align;
  if (props.GetFloat(align) && (align == ALeft || align == ARight)) {
    const bool wasFloating = Floating();
    ObjAlign = align;
    // The default side space is given only to a picture that the style has just made float and
    // that has no side space yet. One that was floating already keeps its spaces.
    if (!wasFloating && HSpaceL == 0 && HSpaceR == 0) HSpaceL = HSpaceR = RenderingDefaultsOf(props.Mode).FloatPictureSpace;
  }
}

// Puts the object in its final failed state. The animation must go, since DrawLogic and DoDraw
// prefer FGif over FBitmap and would go on using it.
void TImageObj::ShowBroken() {
  FShown = TShown::Broken;
  FBitmap = &ErrorBitMap();
  Transparent = Transparency::LLCorner;
  FGif.reset();
}

// Leaves the object with either an animation copy or a still bitmap to draw, and marks it as a
// real picture, so that DrawLogic sizes it by the picture's own dimensions.
void TImageObj::ShowPicture(TSectionList& document, const TFetchedPicture& picture) {
  FShown = TShown::Picture;
  if (picture.Gif) {
    // Each occurrence animates on its own copy; the frames stay shared.
    FGif = std::make_unique<TGIFImage>(*picture.Gif);
    FBitmap = nullptr;
    // The document's list holds a plain pointer, while this object owns the copy through FGif.
    document.Pictures.AnimatedGifs.push_back(FGif.get());
  } else {
    FBitmap = picture.Bitmap;
  }
}

// Ends in one of three states: Picture when the image is at hand, Waiting when it is to come
// later, Broken when it failed. As none of them is Nothing, DrawLogic does not call this again.
void TImageObj::Fetch(TSectionList& document) {
  TDocumentPictures& pictures = document.Pictures;
  const std::string name = pictures.ExpandName(Source);
  // A name already known to be awaited is not requested again; this object just joins those
  // waiting for it.
  if (pictures.IsMissing(name)) {
    Missing = true;
  } else {
    const TFetchedPicture picture = pictures.GetTheBitmap(name, Transparent);
    if (!picture.Empty()) {
      ShowPicture(document, picture);
      return;
    }
    // An empty result with Delay set means the picture will come later; without it the fetch has
    // failed and is reported.
    Missing = picture.Delay;
    if (!Missing) TDocumentPictures::ReportFailure(document, Source, SourcePos);
  }
  if (Missing) {
    FShown = TShown::Waiting;
    FBitmap = &DefBitMap();
    // Keyed by name, so that several objects can wait for the same picture. InsertImage completes
    // an object that was left waiting here.
    pictures.MissingImages.emplace(TStringBitmapList::KeyOf(name), this);
  } else {
    ShowBroken();
  }
}

// Finishes an object that Fetch left waiting. In any other state the call does nothing, so a
// second arrival of the same picture is harmless.
void TImageObj::InsertImage(TSectionList& document, bool failed, bool& reformat) {
  if (FShown != TShown::Waiting) return;
  Missing = false;
  if (failed) {
    ShowBroken();
  } else {
    Transparency transparent = Transparent;
    const TFetchedPicture picture = document.Pictures.GetTheBitmap(document.Pictures.ExpandName(Source), transparent);
    Transparent = transparent;
    if (picture.Empty()) ShowBroken();
    else ShowPicture(document, picture);
    if (FGif) FGif->SetAnimate(true);
  }
  // When the page gave both dimensions in pixels, the placeholder already had the final size and
  // the layout can stay. The flag is only ever raised, so one caller can collect it over several
  // pictures.
  if (!SizeKnown) reformat = true;
}

// Works out the sizes for layout: ObjWidth and ObjHeight for the picture alone, ImageWidth and
// ImageHeight with padding and borders. Draw uses these results, so it must come after this.
void TImageObj::DrawLogic(TSectionList& document, const TFontObj* fontRun, int availWidth, int availHeight) {
  // The recorded place is out of date once layout runs again; until Draw stores a new one, hit
  // tests pass this picture over.
  Painted = false;
  if (document.ShowImages && FShown == TShown::Nothing) Fetch(document);
  const bool placeholder = !document.ShowImages || FShown != TShown::Picture;
  // Percentages depend on the room and are worked out at each layout; a known pixel size is kept
  // from the earlier one.
  if (!SizeKnown || PercentWidth || PercentHeight) {
    const TBitmap* shown = !document.ShowImages ? &DefBitMap() : FBitmap;
    const int naturalW = FGif ? FGif->FrameWidth() : shown ? shown->Width() : 0;
    const int naturalH = FGif ? FGif->FrameHeight() : shown ? shown->Height() : 0;
    const bool widthGiven = SpecWidth > 0, heightGiven = SpecHeight > 0;
    if (placeholder) {
      ObjWidth = naturalW;
      ObjHeight = naturalH;
      // A placeholder takes the page's size only when both dimensions are given. With one alone
      // there is no real aspect to scale by, so it keeps the icon's size and grows below.
      if (widthGiven && heightGiven) {
        ObjWidth = PercentWidth ? Percent(availWidth, SpecWidth) : SpecWidth;
        ObjHeight = PercentHeight ? Percent(availHeight, SpecHeight) : SpecHeight;
        // Two pixel dimensions hold for the real picture too, so its later arrival needs no new
        // layout.
        SizeKnown = !PercentWidth && !PercentHeight;
      }
    } else if (PercentWidth) {
      // A picture of 200 by 100 at 50 percent of a 400 pixel room becomes 200 wide and, with no
      // height given, 200 * 100 / 200 = 100 high.
      ObjWidth = Percent(availWidth, SpecWidth);
      ObjHeight = PercentHeight ? Percent(availHeight, SpecHeight)
                  : heightGiven ? SpecHeight
                                : Scaled(ObjWidth, naturalH, naturalW);
    } else if (PercentHeight) {
      ObjHeight = Percent(availHeight, SpecHeight);
      ObjWidth = widthGiven ? SpecWidth : Scaled(ObjHeight, naturalW, naturalH);
    } else {
      // A single given dimension sets the other by the aspect: WIDTH 50 on a picture of 200 by 100
      // gives a height of 50 * 100 / 200 = 25.
      ObjWidth = widthGiven ? SpecWidth : heightGiven ? Scaled(SpecHeight, naturalW, naturalH) : naturalW;
      ObjHeight = heightGiven ? SpecHeight : widthGiven ? Scaled(SpecWidth, naturalH, naturalW) : naturalH;
      SizeKnown = true;
    }
    if (placeholder && !SizeKnown) {
      const std::u16string alt = MultibyteToWideString(0, Alt);
      const TTextMeasure& m = TTextMeasure::For(PlaceholderFont());
      const int altWidth = alt.empty() ? 0 : m.Extent(alt.data(), static_cast<int>(alt.size())) + 2;
      // The text stands to the right of the icon area, so both widths add up: a text measuring 60
      // needs 60 + 2 + 24 = 86 pixels.
      ObjWidth = std::max(ObjWidth, altWidth + kPlaceholderSide);
      ObjHeight = std::max({ObjHeight, kPlaceholderSide, alt.empty() ? 0 : MeasureFont(PlaceholderFont()).Height});
    }
  }
  ObjWidth = std::clamp(ObjWidth, 0, MaxLength);
  ObjHeight = std::clamp(ObjHeight, 0, MaxLength);
  // A width of 100 with a border of 1 and padding of 5 on both sides gives 1 + 5 + 100 + 5 + 1 =
  // 112.
  ImageWidth = ObjWidth + CssBox.Border[0] + CssBox.Padding[0] + CssBox.Padding[2] + CssBox.Border[2];
  ImageHeight = ObjHeight + CssBox.Border[1] + CssBox.Padding[1] + CssBox.Padding[3] + CssBox.Border[3];
  // Depends on the font run passed in, so it is decided anew at each layout. A style border has
  // set NoBorder, so the two kinds of border never add up.
  HasLinkBorder = fontRun && fontRun->IsLink() && !NoBorder;
  if (HasLinkBorder) {
    // One pixel on each side, which Draw fills with a frame.
    ImageWidth += 2;
    ImageHeight += 2;
  }
}

// Placeholders are drawn at their own size, the broken one through its mask; a picture is
// stretched to the object's size through its mask (its transparent pixels are at alpha 0); an
// animation draws its current frame and counts as shown.
void TImageObj::DoDraw(TCanvas& canvas, int x, int y) {
  if (FGif) {
    FGif->Visible = true;
    FGif->WasDrawn = true;
    FGif->Draw(canvas, x, y, ObjWidth, ObjHeight);
  } else if (FBitmap && FShown == TShown::Picture) {
    canvas.StretchDraw(Bounds(x, y, ObjWidth, ObjHeight), *FBitmap);
  } else if (FBitmap) {
    canvas.Draw(x, y, *FBitmap);
  }
}

// Returns the top of the outer box, borders and padding included, in the same coordinates as topY
// and yBaseline.
int TImageObj::DrawTop(int topY, int yBaseline, const TFontObj* fontRun) const {
  switch (ObjAlign) {
    case ATop: case ALeft: case ARight:
      return topY + VSpaceT;
    case AMiddle: {
      const int cell = fontRun ? fontRun->CellHeight : 0;
      const int desc = fontRun ? fontRun->Descent : 0;
      // Puts the middle of the box with its vertical spaces on the middle of the text cell. With
      // baseline 100, descent 4 and cell 20 that middle is 94; a picture 40 high without spaces
      // starts at 74 and ends at 114.
      return yBaseline + desc - cell / 2 - (ImageHeight + VSpaceB - VSpaceT) / 2;
    }
    default:
      return yBaseline - ImageHeight - VSpaceB;
  }
}

void TImageObj::Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline,
                     const TFontObj* fontRun) {
  const int top = DrawTop(topY, yBaseline, fontRun);
  PaintX = x;
  // Canvas coordinates become document coordinates by adding the scroll offset, because the hit
  // tests compare against document positions.
  PaintY = top + document.YOffset;
  Painted = true;
  // The picture's own box, inside borders and padding; outer boxes below start at x and top
  // instead.
  const TRect box = Bounds(x + ContentLeft(), top + ContentTop(), ObjWidth, ObjHeight);
  if (CssBox.HasBorder()) {
    const TRect outer = Bounds(x, top, ImageWidth, ImageHeight);
    const TRect inner = Rect(outer.Left + CssBox.Border[0], outer.Top + CssBox.Border[1], outer.Right - CssBox.Border[2],
                      outer.Bottom - CssBox.Border[3]);
    DrawBorder(canvas, outer, inner, CssBox.Colors, CssBox.Styles, clNone);
  }
  const bool placeholder = !document.ShowImages || FShown != TShown::Picture;
  if (!placeholder) {
    DoDraw(canvas, box.Left, box.Top);
  } else {
    // The icon is left out when the box is too small to hold it; the alt text is still tried.
    if (box.Width() >= kPlaceholderSide && box.Height() >= kPlaceholderSide) {
      // With images off, FBitmap may be null or hold the real picture, so the default icon is
      // drawn directly.
      if (!document.ShowImages) canvas.Draw(box.Left + kPlaceholderInset, box.Top + kPlaceholderInset, DefBitMap());
      else DoDraw(canvas, box.Left + kPlaceholderInset, box.Top + kPlaceholderInset);
    }
    if (!Alt.empty()) {
      TFont font = PlaceholderFont();
      font.Color = fontRun ? fontRun->Font.Color : clBlack;
      WrapText(canvas, font, MultibyteToWideString(0, Alt),
               Rect(box.Left + kPlaceholderSide, box.Top + 2, box.Right - 2, box.Bottom - 2));
    }
    // The sunken frame marks the edge of a placeholder; a link border drawn below already does
    // that.
    if (!HasLinkBorder)
      RaisedRect(document, canvas, box.Left, box.Top, box.Right - 1, box.Bottom - 1, RaisedStyle::Sunken, 1);
  }
  if (HasLinkBorder) {
    canvas.Brush.Color = fontRun ? fontRun->Font.Color : clBlue;
    canvas.FrameRect(Bounds(x, top, ImageWidth, ImageHeight));
  }
  // The picture of a link that has the keyboard focus, or the focused area of its map.
  if (fontRun && fontRun->Active) canvas.DrawFocusRect(Bounds(x, top, ImageWidth, ImageHeight));
  if (UseMap) {
    if (const std::optional<TRect> area = document.LinkFocus.FocusedAreaBox(*this)) {
      // The area is in picture pixels and may reach past the picture, so it is cut to the
      // picture's size before being moved to the canvas position. An area wholly outside draws
      // nothing.
      const TRect shown = Intersection(*area, Rect(0, 0, ObjWidth, ObjHeight));
      if (!shown.IsEmpty())
        canvas.DrawFocusRect(Rect(box.Left + shown.Left, box.Top + shown.Top, box.Left + shown.Right, box.Top + shown.Bottom));
    }
  }
}
