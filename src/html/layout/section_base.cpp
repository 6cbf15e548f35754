/*
 * Stacks sections vertically and paints them, with defaults for sections that have no layout of
 * their own. Layout runs from TCell::DoLogic through DoLogicX to each section's DrawLogic, passing
 * along one IndentManager and the running character position curs. Painting runs from DrawCell
 * through Draw to Draw1 and reuses the width that layout left in the IndentManager, so a cell must
 * be laid out before it is drawn.
 */
#include "html/layout/section_base.h"

#include <algorithm>

#include "html/layout/indent_manager.h"
#include "html/layout/section_list.h"

int TSectionBase::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                            int& maxWidth, int& curs) {
  // curs is not advanced, so a section using this default takes up no character positions.
  FirstChar = curs;
  TopY = PaintTop = LayoutY = y;
  BottomY = y + BoxHeight;
  PaintBottom = y + PaintHeight;
  maxWidth = aWidth;
  return BoxHeight;
}

int TSectionBase::Draw1(TCanvas&, const TRect&, IndentManager&, int, int, int) { return LayoutY + BoxHeight; }

void TSectionBase::MinMaxWidth(int& min, int& max) { min = max = 0; }

TCellBasic::~TCellBasic() {
  // Deeply nested blocks are freed one level at a time, not by recursion through the owners.
  std::vector<std::unique_ptr<TSectionBase>> pending;
  pending.swap(Items);
  while (!pending.empty()) {
    std::unique_ptr<TSectionBase> item = std::move(pending.back());
    pending.pop_back();
    // The item hands over its nested sections before it dies at the end of this pass.
    item->ReleaseChildren(pending);
  }
}

void TCellBasic::Add(std::unique_ptr<TSectionBase> section) {
  if (!section) return;
  // A refused section is freed on return, since this function owns it.
  if (!section->ReadyToAdd()) return;
  section->ParentList = Document;
  Items.push_back(std::move(section));
}

bool TCellBasic::CheckLastBottomMargin() {
  // The last section in the flow alone decides the answer, even when it clears nothing.
  for (auto it = Items.rbegin(); it != Items.rend(); ++it)
    if (!(*it)->PlacedAbsolutely()) return (*it)->ClearParagraphSpaceBelow();
  return false;
}

std::unique_ptr<TSectionBase> TCellBasic::Remove(TSectionBase* section) {
  for (auto it = Items.begin(); it != Items.end(); ++it) {
    if (it->get() == section) {
      std::unique_ptr<TSectionBase> out = std::move(*it);
      Items.erase(it);
      return out;
    }
  }
  return nullptr;
}

void TCellBasic::MinMaxWidth(int& min, int& max) {
  min = max = 0;
  for (auto& s : Items) {
    int mn = 0, mx = 0;
    s->MinMaxWidth(mn, mx);
    min = std::max(min, mn);
    max = std::max(max, mx);
  }
}

int TCellBasic::DoLogicX(int x, int y, int xRef, int yRef, int width, int aHeight, int blHt, int& scrollWidth,
                         int& curs) {
  FirstChar = curs;
  scrollWidth = 0;
  ContentBottom = y;
  // No section seen yet. A cell whose sections all lie lower still gets its own top: painting it
  // from there covers them.
  constexpr int kNothingPainted = 990000;
  PaintTop = kNothingPainted;
  PaintBottom = y;
  int h = 0;
  for (auto& s : Items) {
    Document->LoadStep();
    int sw = 0;
    // Heights add up in 64 bits before clamping: from y = 100, sections 20 and 30 high start at
    // 100 and 120, and h ends at 50.
    h += s->DrawLogic(x, ClampCoordinate(int64_t{y} + h), xRef, yRef, width, aHeight, blHt, *Indents, sw, curs);
    h = ClampCoordinate(h);
    scrollWidth = std::max(scrollWidth, sw);
    if (!s->PlacedAbsolutely()) ContentBottom = std::max(ContentBottom, s->BottomY);
    PaintTop = std::min(PaintTop, s->PaintTop);
    PaintBottom = std::max(PaintBottom, s->PaintBottom);
  }
  if (PaintTop == kNothingPainted) PaintTop = y;
  CharCount = curs - FirstChar;
  return h;
}

void TCellBasic::Draw(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) {
  for (auto& s : Items) s->Draw1(canvas, aRect, iMgr, x, xRef, yRef);
}

TCell::TCell(TSectionList* document, TBlock* ownerBlock, std::string ownerTag)
    : TCellBasic(document, ownerBlock, std::move(ownerTag)), OwnIndents(std::make_unique<IndentManager>()) {
  Indents = OwnIndents.get();
}

// Defined here because the header only forward-declares IndentManager, which unique_ptr must see
// complete to delete.
TCell::~TCell() = default;

int TCell::DoLogic(int y, int width, int aHeight, int blHt, int& scrollWidth, int& curs) {
  IndentManager& im = *OwnIndents;
  im.Clear();
  im.Reset(0, width);
  im.Width = width;
  const void* saved = im.OwnerId;
  im.OwnerId = this;
  const int li = im.SetLeftIndent(0, y);
  const int ri = im.SetRightIndent(width, y);
  const int h = DoLogicX(0, y, 1000, 1000, width, aHeight, blHt, scrollWidth, curs);
  im.FreeLeftIndentRec(li);
  im.FreeRightIndentRec(ri);
  im.OwnerId = saved;
  // ImageBottom is a Y, not a height: with y = 10, h = 40 and ImageBottom 90, the cell is 80 high.
  return std::max(h, im.ImageBottom() - y);
}

void TCell::DrawCell(TCanvas& canvas, const TRect& aRect, int clipWidth, int x, int y, int xRef, int yRef) {
  IndentManager& im = *OwnIndents;
  // Layout ran from 0 to width; painting shifts the same span to start at x.
  im.Reset(x, x + im.Width);
  im.ClipWidth = clipWidth;
  PaintY = y;
  Draw(canvas, aRect, im, x, xRef, yRef);
}
