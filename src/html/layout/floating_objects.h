#pragma once
// Inline and floating objects of a text section: pictures (TImageObj) and form controls
// (TFormControlObj). Each sits in the section's text as one placeholder character.
#include <memory>
#include <string>
#include <vector>

#include "html/layout/layout_types.h"
#include "html/reading/id_name_list.h"
#include "platform/geometry.h"

class TAttributeList;
class TProperties;
class TSectionList;
class TFontObj;
class TCanvas;

class TFloatingObj : public TIDObject {
 public:
  int CharPos = 0;
  int ImageHeight = 0;
  int ImageWidth = 0;
  AlignmentType ObjAlign = ABottom;
  int Indent = 0;
  int HSpaceL = 0, HSpaceR = 0, VSpaceT = 0, VSpaceB = 0;
  int SpecWidth = 0, SpecHeight = 0;
  bool PercentWidth = false, PercentHeight = false;
  std::string Title, Alt;
  bool SizeKnown = false;
  int PaintX = 0, PaintY = 0;

  int YPosition() override { return PaintY; }
  bool Floating() const { return ObjAlign == ALeft || ObjAlign == ARight; }
  // Sizes the object for the room it is given.
  virtual void DrawLogic(TSectionList& document, const TFontObj* fontRun, int availWidth, int availHeight) = 0;
  // Paints the object with its top-left at (x, topY) and its baseline row at yBaseline (screen).
  virtual void Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline,
                    const TFontObj* fontRun) = 0;
};

// Reads the attributes an IMG tag gives its box: size (pixels or percent), alignment, spaces,
// alt text and title.
void ReadImageAttributes(TFloatingObj& obj, const TAttributeList& attributes);

// STAND-IN (pictures): until the image pipeline exists, every picture is shown as its
// placeholder: the box its WIDTH and HEIGHT give, else the placeholder's own size (alt text in
// small Arial beside a 24-pixel icon area), drawn as a sunken frame with the alt text.
class TImageObj : public TFloatingObj {
 public:
  TImageObj(TSectionList& document, int position, const TAttributeList& attributes);
  std::string Source;
  bool NoBorder = false;
  bool HasLinkBorder = false;
  int ObjWidth = 0, ObjHeight = 0;

  void DrawLogic(TSectionList& document, const TFontObj* fontRun, int availWidth, int availHeight) override;
  void Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline, const TFontObj* fontRun) override;
  void ProcessProperties(const TProperties& props);
};

// The objects of one section, ordered by CharPos.
class TImageObjList {
 public:
  std::vector<std::unique_ptr<TFloatingObj>> Items;
  int Count() const { return static_cast<int>(Items.size()); }
  TFloatingObj* FindImage(int pos) const;
  // Characters until the next object at or after pos (0: one is here); 99999999 when none.
  int GetImageCountAt(int pos) const;
};
