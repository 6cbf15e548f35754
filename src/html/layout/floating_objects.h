#pragma once
// Inline and floating objects of a text section: pictures (TImageObj) and form controls
// (TFormControlObj). Each sits in the section's text as one placeholder character.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "html/layout/layout_types.h"
#include "html/layout/painting.h"
#include "images/gif/gif_image.h"
#include "images/image_loading.h"
#include "html/reading/id_name_list.h"
#include "platform/geometry.h"

class TAttributeList;
class TProperties;
class TSectionList;
class TFontObj;
class TCanvas;
struct TFetchedPicture;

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
  // The top Draw paints the object at, by its alignment, for its line's top and baseline row.
  virtual int DrawTop(int topY, int yBaseline, const TFontObj* fontRun) const = 0;
  // Takes back what the object entered in the document's lists, before the section holding it is
  // dropped unread (a picture enters none).
  virtual void WithdrawFrom(TSectionList& document) {}
};

// Reads the attributes an IMG tag gives its box: size (pixels or percent), alignment, spaces,
// alt text and title.
// floatSpace: the HSPACE a floated picture gets when it names none (the document's default).
void ReadImageAttributes(TFloatingObj& obj, const TAttributeList& attributes, int floatSpace);

// A picture of the page (IMG): its picture comes from the document's pictures (the cache) and is
// never freed here, except an animated GIF's own copy (sharing the cached frames), so that each
// occurrence has its own frame timing. While the picture waits for late delivery the globe
// placeholder stands in; when it cannot be had, the broken-picture placeholder.
class TImageObj : public TFloatingObj {
 public:
  TImageObj(TSectionList& document, int position, const TAttributeList& attributes);
  ~TImageObj() override;
  std::string Source;
  int32_t SourcePos = -1;  // where its tag starts in the page, for the report of a failed fetch
  bool NoBorder = false;
  bool HasLinkBorder = false;
  // A border and padding a style sheet gives the picture (left, top, right, bottom), drawn
  // around it in place of the link border.
  struct TCssBox {
    std::array<int, 4> Border{}, Padding{};
    SideColors Colors{clBlack, clBlack, clBlack, clBlack};
    SideStyles Styles{bssNone, bssNone, bssNone, bssNone};
    bool HasBorder() const { return Border[0] + Border[1] + Border[2] + Border[3] > 0; }
  };
  TCssBox CssBox;
  // Where the picture itself starts inside its box (link border or CSS border and padding).
  int ContentLeft() const { return HasLinkBorder ? 1 : CssBox.Border[0] + CssBox.Padding[0]; }
  int ContentTop() const { return HasLinkBorder ? 1 : CssBox.Border[1] + CssBox.Padding[1]; }
  int ObjWidth = 0, ObjHeight = 0;
  Transparency Transparent = Transparency::NotTransp;  // TRANSP asks for LLCorner
  bool IsMap = false;   // ISMAP: clicks add "?x,y" to the link
  bool UseMap = false;  // USEMAP names a client-side map
  std::string MapName;
  bool Missing = false;  // waiting in the document's MissingImages
  bool Painted = false;  // PaintX and PaintY hold where the last paint put it

  // What is shown: the picture, or a placeholder.
  enum class TShown { Nothing, Picture, Waiting, Broken };
  TShown Shown() const { return FShown; }
  const TBitmap* Bitmap() const { return FBitmap; }
  TGIFImage* Gif() const { return FGif.get(); }

  void DrawLogic(TSectionList& document, const TFontObj* fontRun, int availWidth, int availHeight) override;
  void Draw(TCanvas& canvas, TSectionList& document, int x, int topY, int yBaseline, const TFontObj* fontRun) override;
  int DrawTop(int topY, int yBaseline, const TFontObj* fontRun) const override;
  void ProcessProperties(const TProperties& props);
  // Serves a late picture (or its failure) to an object still waiting for it.
  void InsertImage(TSectionList& document, bool failed, bool& reformat);

 private:
  void Fetch(TSectionList& document);
  void ShowPicture(TSectionList& document, const TFetchedPicture& picture);
  void ShowBroken();
  void DoDraw(TCanvas& canvas, int x, int y);

  TShown FShown = TShown::Nothing;
  // From the cache or a placeholder; a masked picture holds its transparent pixels at alpha 0.
  const TBitmap* FBitmap = nullptr;
  std::unique_ptr<TGIFImage> FGif;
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
