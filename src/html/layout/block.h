#pragma once
// Block-level boxes: TBlock (margins, borders, padding, width resolution, floats, positioning,
// visibility) with its content cell, the page body (TBodyBlock), list items with their markers
// (TBlockLI), and horizontal rules (THRBlock holding a THorzLine).
#include <memory>
#include <string>
#include <vector>

#include "html/layout/section_base.h"
#include "html/reading/properties.h"
#include "platform/geometry.h"

class TAttributeList;

class TBlock : public TSectionBase {
 public:
  TBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell, const TAttributeList* attributes);
  ~TBlock() override;

  TMarginArray BoxValues{};
  // The box properties as the style gave them; blocks with equal ones share one copy.
  std::shared_ptr<const TVMarginArray> BoxStyle;
  const TVMarginArray& BoxStyleValues() const { return *BoxStyle; }
  std::unique_ptr<TBlockCell> ContentCell;
  TCellBasic* OwnerCell;
  int EmPixels = 0, ExPixels = 0;
  BorderStyleType BorderStyle = bssNone;
  AlignmentType FloatAlign = ANone;
  ClearAttrType ClearAttr = clrNone;
  bool ListIndent = false;
  PositionType Position = posStatic;
  bool PlacedAbsolutely() const override { return Position == posAbsolute; }
  // How far the painter moves a relatively placed block from where layout put it: its content
  // and box right by the left offset, its box down by the top offset. (0, 0) for other blocks.
  TPoint RelativeShift() const { return Position == posRelative ? TPoint{LeftP, TopP} : TPoint{0, 0}; }
  bool ClearParagraphSpaceBelow() override;
  std::vector<TCellBasic*> ShownCells() override;
  void ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>& out) override;
  VisibilityType Visibility = viVisible;
  bool DisplayNone = false;
  std::string TagClass;
  std::string Title;
  std::string BackgroundImage;
  PositionRec BackgroundPos{};

  // Layout results.
  int NewWidth = 0;
  int Indent = 0;
  int ContentBottomInner = 0;

  int MarginTop() const { return BoxValues[PropIndices::MarginTop]; }
  int MarginBottom() const { return BoxValues[PropIndices::MarginBottom]; }
  void SetBottomMargin(int value, bool isAuto) {
    BoxValues[PropIndices::MarginBottom] = value;
    BottomAuto = isAuto;
  }
  bool Floated() const { return FloatAlign == ALeft || FloatAlign == ARight; }

  void CollapseMargins();
  // An empty block in the flow (no content, border, padding or height) lets its vertical
  // margins through to the block after it.
  bool LetsMarginsThrough() const;
  virtual int FindWidth(int aWidth, int aHeight, int autoCount);
  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) override;
  void MinMaxWidth(int& min, int& max) override;
  virtual void DrawBlockBorder(TCanvas& canvas, const TRect& oRect, const TRect& iRect);

 protected:
  bool TopAuto = false;     // the top margin is the paragraph space
  bool BottomAuto = false;  // the bottom margin is the paragraph space
  // Layout results only the block itself paints from.
  int ClearAddon = 0;       // the room left below floats for clear
  int TopP = 0, LeftP = 0;  // the offsets of a relatively or absolutely placed block
  TRect BoxRect{};          // the border box at the last paint
  // The children in painting order (by z-order, document order among equals), sorted at the first
  // paint: layout of a large page need not visit its children once more for it.
  const std::vector<TSectionBase*>& PaintOrder();
  bool OutsideClip(const TRect& aRect, int y);
  void DrawBackgroundPicture(TCanvas& canvas, const TRect& padding, const TRect& visible);
  // MinMaxWidth is asked by every enclosing block; its answer is kept for the layout cycle.
  // KnownMinMax gives the kept answer (0 and 0 for display: none), false when there is none yet.
  bool KnownMinMax(int& min, int& max) const;
  void KeepMinMax(int min, int max);
  int FMinMaxCycle = -1;
  std::vector<TSectionBase*> FPaintOrder;
  enum class TAbsoluteChild { NotKnown, None, Some };
  TAbsoluteChild FAbsoluteChild = TAbsoluteChild::NotKnown;  // found at the first paint
  int FMin = 0, FMax = 0;
  void DrawBlock(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int y, int xRef, int yRef);
  void PaintChildren(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef);
  // Converts the box values for a column aWidth wide; returns the number of auto values among
  // the horizontal margins and the width.
  int ConvertBox(int aWidth, int aHeight);

  // Layout, in steps: the box's offsets, its horizontal place, its content, its bottoms, and
  // taking a float or placed block out of the flow.
  int LayOutHidden(int y, int& maxWidth, int curs);
  // Relative and absolute offsets; a placed block moves (x, y) to its own.
  void ResolveOffsets(int& x, int& y, int yRef);
  // Margins, borders and padding of both sides.
  int HorizontalFrame() const;
  // Sets Indent (and narrows NewWidth for a list); returns the content's x.
  int PlaceHorizontally(int x, int aWidth, int yClear, const IndentManager& iMgr);
  // Lays out the content cell at x below TopY; returns the width it needs.
  int LayOutContent(int x, int xRef, int yRef, int aHeight, int blHt, IndentManager& iMgr, int& curs);
  void FindBottoms();
  // Registers a float with the indent manager; returns the height taken in the flow.
  int TakeOutOfFlow(int x, IndentManager& iMgr);
};

class TBodyBlock : public TBlock {
 public:
  TBodyBlock(TSectionList* document, TProperties& props, TCellBasic* ownerCell, const TAttributeList* attributes);
  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) override;
};

class TBlockLI : public TBlock {
 public:
  // listKind is the list's symbol (OLSy, ULSy, DirSy, MenuSy, DLSy) or liAloneSy.
  TBlockLI(TSectionList* document, TProperties& props, TCellBasic* ownerCell, int listKind, bool plain,
           char indexType, int listNumber, int listLevel, const TAttributeList* attributes);
  ListTypeType ListType = None;
  int ListNumber = 0;
  ListBulletType ListStyle = lbBlank;
  TMyFont ListFont;
  std::string ListImage;  // list-style-image address, shown instead of the bullet
  int FirstLineBaseline = 0;
  bool MarkerInside = false;  // list-style-position: inside

  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) override;
  // An item without paragraph space of its own gives up its last block's.
  bool ClearParagraphSpaceBelow() override;
  // The marker text of an ordered item ("3.", "c.", "iii."), empty for bullets.
  std::u16string MarkerText() const;
  // The room an inside marker takes at the start of the first line (0 outside).
  int InsideMarkerWidth() const;
};

class THorzLine : public TSectionBase {
 public:
  THorzLine(TSectionList* document, TProperties& props, const TAttributeList* attributes);
  int Thickness = 2;
  TColor Color = clNone;
  JustifyType Align = Centered;
  bool NoShade = false;
  int RuleWidth = 0;
  int RuleIndent = 0;
  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) override;
};

class THRBlock : public TBlock {
 public:
  using TBlock::TBlock;
  JustifyType Align = Centered;
  THorzLine* Rule = nullptr;
  int FindWidth(int aWidth, int aHeight, int autoCount) override;
};
