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

TFormControlObj::TFormControlObj(int position, int symbol, const TAttributeList& attributes) {
  CharPos = position;
  std::string type = "text";
  int size = 0, cols = 20, rows = 2;
  std::string value;
  bool multiple = false;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    if (a.Sym == TypeSy) type = ascii::ToLower(a.Text);
    else if (a.Sym == SizeSy) size = std::clamp(a.Value, 0, 1000);
    else if (a.Sym == ColsSy) cols = std::clamp(a.Value, 1, 1000);
    else if (a.Sym == RowsSy) rows = std::clamp(a.Value, 1, 1000);
    else if (a.Sym == ValueSy) value = a.Text;
    else if (a.Sym == MultipleSy) multiple = true;
    else if (a.Sym == AlignSy) ObjAlign = AlignmentFromString(ascii::ToLower(a.Text));
  }
  if (ObjAlign == ANone || ObjAlign == ALeft || ObjAlign == ARight) ObjAlign = ABottom;
  HSpaceL = HSpaceR = 2;
  if (symbol == InputSy) {
    if (type == "hidden") {
      ImageWidth = ImageHeight = 0;
      HSpaceL = HSpaceR = 0;
    } else if (type == "checkbox" || type == "radio") {
      ImageWidth = ImageHeight = 13;
    } else if (type == "submit" || type == "reset" || type == "button") {
      if (value.empty()) value = type == "submit" ? "Submit" : type == "reset" ? "Reset" : "";
      Caption = MultibyteToWideString(0, value);
      const TTextMeasure& m = TTextMeasure::For(PlaceholderFont());
      ImageWidth = std::min(MaxLength, m.Extent(Caption.data(), static_cast<int>(Caption.size())) + 16);
      ImageHeight = 24;
    } else if (type == "image") {
      ImageWidth = ImageHeight = kPlaceholderSide;
    } else {
      ImageWidth = (size > 0 ? size : 20) * 7 + 8;
      ImageHeight = 22;
    }
  } else if (symbol == SelectSy) {
    ImageWidth = 120;
    ImageHeight = (size > 1 || multiple) ? std::max(size, 4) * 16 + 4 : 22;
  } else {
    ImageWidth = cols * 7 + 24;
    ImageHeight = rows * 16 + 6;
  }
}

void TFormControlObj::ProcessProperties(const TProperties& props) {}

// The stand-in's size is fixed when it is made.
void TFormControlObj::DrawLogic(TSectionList&, const TFontObj*, int, int) {}

void TFormControlObj::Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline,
                           const TFontObj* fontRun) {
  if (ImageWidth <= 0 || ImageHeight <= 0) return;
  const int top = yBaseline - ImageHeight;
  PaintX = x;
  PaintY = top + document.YOffset;
  const TRect box = Bounds(x, top, ImageWidth, ImageHeight);
  if (!Caption.empty()) {
    canvas.Brush.Color = clBtnFace;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(box);
    TFont font = PlaceholderFont();
    canvas.Font = font;
    const TTextMeasure& m = TTextMeasure::For(font);
    const int w = m.Extent(Caption.data(), static_cast<int>(Caption.size()));
    canvas.TextRun(x + (ImageWidth - w) / 2, top + ImageHeight / 2 + 4, Caption.data(),
                   static_cast<int>(Caption.size()));
    RaisedRect(document, canvas, box.Left, box.Top, box.Right - 1, box.Bottom - 1, RaisedStyle::Raised, 1);
  } else {
    canvas.Brush.Color = clWindow;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(box);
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
