#pragma once
// The base of every laid-out section (TSectionBase) and of every vertical list of sections
// (TCellBasic: a block's content, a table cell, the document body). Coordinates: Y grows down
// from 0 at the document top; X is measured from the left of the document area; painting
// subtracts the document's YOffset. Cells own their sections.
#include <memory>
#include <vector>

#include "html/layout/layout_types.h"
#include "html/reading/id_name_list.h"
#include "platform/geometry.h"

class TCanvas;
class TSectionList;
class TBlock;
class TCellBasic;
class IndentManager;

class TSectionBase : public TIDObject {
 public:
  explicit TSectionBase(TSectionList* list) : ParentList(list) {}
  ~TSectionBase() override = default;

  TSectionList* ParentList;
  int BoxHeight = 0;
  int PaintHeight = 0;
  int FirstChar = 0;
  int CharCount = 0;
  int ZOrder = 0;
  int TopY = NotLaidOut;
  int BottomY = 0;
  int LeftX = 0;
  int PaintTop = 0;
  int PaintBottom = 0;
  int LayoutY = 0;

  int YPosition() override { return TopY; }

  // Lays the section out at (x, y) in a column awidth wide; returns the height it takes in the
  // flow. maxWidth receives the width it needs; curs counts document character positions.
  virtual int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                        int& maxWidth, int& curs);
  // Paints what lies inside aRect (screen coordinates); returns the Y below the section.
  virtual int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef);
  virtual void MinMaxWidth(int& min, int& max);
  // Whether the section is placed apart from the flow (an absolutely positioned block), so that
  // it may paint anywhere.
  virtual bool PlacedAbsolutely() const { return false; }
  // Readies the section to join a cell; false when it has nothing to show and is dropped.
  virtual bool ReadyToAdd() { return true; }
  // Whether margins collapse through the section (a line holding nothing but an empty anchor).
  virtual bool CollapsesThrough() const { return false; }
  // The section's paragraph-space bottom margin (or, for a list item, its last block's) becomes
  // 0; true when one was cleared.
  virtual bool ClearParagraphSpaceBelow() { return false; }
  // The cells of content the section holds, in document order; none for what is not shown.
  virtual std::vector<TCellBasic*> ShownCells() { return {}; }
  // Gives up the sections its cells own (freeing deep nesting without recursion).
  virtual void ReleaseChildren(std::vector<std::unique_ptr<TSectionBase>>&) {}
};

// Which kind of cell owns the content (its element name decides margin rules).
class TCellBasic {
 public:
  TCellBasic(TSectionList* document, TBlock* ownerBlock, std::string ownerTag)
      : Document(document), OwnerTag(std::move(ownerTag)), OwnerBlock(ownerBlock) {}
  virtual ~TCellBasic();
  TCellBasic(const TCellBasic&) = delete;
  TCellBasic& operator=(const TCellBasic&) = delete;

  TSectionList* Document;
  IndentManager* Indents = nullptr;
  int FirstChar = 0;
  int CharCount = 0;
  int ContentBottom = 0;
  int PaintTop = 0;
  int PaintBottom = 0;
  std::string OwnerTag;
  TBlock* OwnerBlock;

  std::vector<std::unique_ptr<TSectionBase>> Items;

  bool Empty() const { return Items.empty(); }

  // Appends a section; a text section is first cleaned up, and one left with nothing to show is
  // dropped instead.
  void Add(std::unique_ptr<TSectionBase> section);
  // The last block's paragraph-space bottom margin becomes 0; true when one was cleared.
  bool CheckLastBottomMargin();
  // Removes a section without freeing it (the builder replaces the first body block).
  std::unique_ptr<TSectionBase> Remove(TSectionBase* section);

  void MinMaxWidth(int& min, int& max);
  // Lays out every section from y in a column width wide; returns the content height.
  int DoLogicX(int x, int y, int xRef, int yRef, int width, int aHeight, int blHt, int& scrollWidth, int& curs);
  void Draw(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef);
};

class TBlockCell : public TCellBasic {
 public:
  using TCellBasic::TCellBasic;
};

class IndentManager;
// A cell with its own indent manager (the document, table cells).
class TCell : public TCellBasic {
 public:
  TCell(TSectionList* document, TBlock* ownerBlock, std::string ownerTag);
  ~TCell() override;
  int PaintY = 0;

  int DoLogic(int y, int width, int aHeight, int blHt, int& scrollWidth, int& curs);
  void DrawCell(TCanvas& canvas, const TRect& aRect, int clipWidth, int x, int y, int xRef, int yRef);

 private:
  std::unique_ptr<IndentManager> OwnIndents;
};
