#include "html/layout/floating_objects.h"

#include <algorithm>
#include <cstdlib>

#include "html/layout/font_runs.h"
#include "html/layout/painting.h"
#include "html/layout/section_list.h"
#include "html/reading/attributes.h"
#include "html/reading/properties.h"
#include "html/reading/wide_strings.h"
#include "platform/ascii.h"
#include "platform/canvas.h"
#include "platform/codepages.h"
#include "platform/text_measure.h"

namespace {

constexpr int kMaxSpace = 40;
constexpr int kPlaceholderSide = 24;

TFont PlaceholderFont() {
  TFont f;
  f.Name = "Arial";
  f.SetSize(8);
  f.Color = clBlack;
  return f;
}

bool HasPercent(const std::string& text) { return text.find('%') != std::string::npos; }

}  // namespace

void ReadImageAttributes(TFloatingObj& obj, const TAttributeList& attributes) {
  bool hSpaceGiven = false;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Sym) {
      case AltSy:
        obj.Alt = a.Text;
        if (obj.Title.empty()) obj.Title = a.Text;
        break;
      case TitleSy:
        obj.Title = a.Text;
        break;
      case AlignSy: {
        const std::string s = ascii::ToUpper(a.Text);
        if (s == "TOP") obj.ObjAlign = ATop;
        else if (s == "MIDDLE" || s == "ABSMIDDLE") obj.ObjAlign = AMiddle;
        else if (s == "LEFT") obj.ObjAlign = ALeft;
        else if (s == "RIGHT") obj.ObjAlign = ARight;
        break;
      }
      case WidthSy:
        if (HasPercent(a.Text)) {
          if (a.Value >= 1 && a.Value <= 100) {
            obj.SpecWidth = a.Value;
            obj.PercentWidth = true;
          }
        } else {
          obj.SpecWidth = std::clamp(a.Value, 0, MaxLength);
        }
        break;
      case HeightSy:
        if (HasPercent(a.Text)) {
          if (a.Value >= 1 && a.Value <= 100) {
            obj.SpecHeight = a.Value;
            obj.PercentHeight = true;
          }
        } else {
          obj.SpecHeight = std::clamp(a.Value, 1, MaxLength);
        }
        break;
      case HSpaceSy:
        obj.HSpaceL = obj.HSpaceR = std::min(kMaxSpace, std::abs(std::max(a.Value, -kMaxSpace)));
        hSpaceGiven = true;
        break;
      case VSpaceSy:
        obj.VSpaceT = obj.VSpaceB = std::min(kMaxSpace, std::abs(std::max(a.Value, -kMaxSpace)));
        break;
      default:
        break;
    }
  }
  if (!hSpaceGiven && obj.Floating()) obj.HSpaceL = obj.HSpaceR = 3;
}

TImageObj::TImageObj(TSectionList& document, int position, const TAttributeList& attributes) {
  CharPos = position;
  ReadImageAttributes(*this, attributes);
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    if (a.Sym == SrcSy) Source = a.Text;
    else if (a.Sym == BorderSy && a.Value == 0) NoBorder = true;
    else if (a.Sym == NameSy || a.Sym == IDSy) document.IDNameList.AddObject(a.Text, this);
  }
}

void TImageObj::ProcessProperties(const TProperties& props) {
  AlignmentType align;
  if (props.GetFloat(align) && (align == ALeft || align == ARight)) {
    const bool wasFloating = Floating();
    ObjAlign = align;
    if (!wasFloating && HSpaceL == 0 && HSpaceR == 0) HSpaceL = HSpaceR = 3;
  }
}

void TImageObj::DrawLogic(TSectionList& document, const TFontObj* fontRun, int availWidth, int availHeight) {
  if (SizeKnown && !PercentWidth && !PercentHeight) return;
  // The placeholder stands for the picture: the size the page gives it, when it gives both.
  ObjWidth = 0;
  ObjHeight = 0;
  const bool widthGiven = SpecWidth > 0;
  const bool heightGiven = SpecHeight > 0;
  if (widthGiven && heightGiven) {
    ObjWidth = PercentWidth ? static_cast<int>((int64_t{availWidth} * SpecWidth + 50) / 100) : SpecWidth;
    ObjHeight = PercentHeight ? static_cast<int>((int64_t{availHeight} * SpecHeight + 50) / 100) : SpecHeight;
    SizeKnown = !PercentWidth && !PercentHeight;
  } else {
    const std::u16string alt = MultibyteToWideString(0, Alt);
    const TTextMeasure& m = TTextMeasure::For(PlaceholderFont());
    const int altWidth = alt.empty() ? 0 : m.Extent(alt.data(), static_cast<int>(alt.size())) + 2;
    ObjWidth = std::max(kPlaceholderSide, altWidth + kPlaceholderSide);
    ObjHeight = kPlaceholderSide;
    if (widthGiven) ObjWidth = PercentWidth ? static_cast<int>((int64_t{availWidth} * SpecWidth + 50) / 100) : SpecWidth;
    if (heightGiven)
      ObjHeight = PercentHeight ? static_cast<int>((int64_t{availHeight} * SpecHeight + 50) / 100) : SpecHeight;
  }
  ObjWidth = std::clamp(ObjWidth, 0, MaxLength);
  ObjHeight = std::clamp(ObjHeight, 0, MaxLength);
  ImageWidth = ObjWidth;
  ImageHeight = ObjHeight;
  HasLinkBorder = fontRun && fontRun->IsLink() && !NoBorder;
  if (HasLinkBorder) {
    ImageWidth += 2;
    ImageHeight += 2;
  }
}

void TImageObj::Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline,
                     const TFontObj* fontRun) {
  int top = topY + VSpaceT;
  switch (ObjAlign) {
    case ATop: case ALeft: case ARight:
      break;
    case AMiddle: {
      const int cell = fontRun ? fontRun->CellHeight : 0;
      const int desc = fontRun ? fontRun->Descent : 0;
      top = yBaseline + desc - cell / 2 - (ImageHeight + VSpaceB - VSpaceT) / 2;
      break;
    }
    default:
      top = yBaseline - ImageHeight - VSpaceB;
  }
  PaintX = x;
  PaintY = top + document.YOffset;
  const int inset = HasLinkBorder ? 1 : 0;
  const TRect box = Bounds(x + inset, top + inset, ObjWidth, ObjHeight);
  if (!Alt.empty()) {
    TFont font = PlaceholderFont();
    font.Color = fontRun ? fontRun->Font.Color : clBlack;
    WrapText(canvas, font, MultibyteToWideString(0, Alt), Rect(box.Left + kPlaceholderSide, box.Top + 2,
                                                            box.Right - 2, box.Bottom - 2));
  }
  if (HasLinkBorder) {
    canvas.Brush.Color = fontRun ? fontRun->Font.Color : clBlue;
    canvas.FrameRect(Bounds(x, top, ImageWidth, ImageHeight));
  } else {
    RaisedRect(document, canvas, box.Left, box.Top, box.Right - 1, box.Bottom - 1, RaisedStyle::Sunken, 1);
  }
}

TFloatingObj* TImageObjList::FindImage(int pos) const {
  auto it = std::lower_bound(Items.begin(), Items.end(), pos,
                             [](const std::unique_ptr<TFloatingObj>& o, int p) { return o->CharPos < p; });
  return it != Items.end() && (*it)->CharPos == pos ? it->get() : nullptr;
}

int TImageObjList::GetImageCountAt(int pos) const {
  auto it = std::lower_bound(Items.begin(), Items.end(), pos,
                             [](const std::unique_ptr<TFloatingObj>& o, int p) { return o->CharPos < p; });
  return it == Items.end() ? 99999999 : (*it)->CharPos - pos;
}
