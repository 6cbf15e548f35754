/*
 * Tracks which horizontal space is free at each Y of a cell, so that text, blocks and floats can
 * be set beside one another. Block records and float records go into separate lists, and a query
 * takes the innermost edge among the records whose vertical span holds the Y asked about. Placing
 * a float queries those edges first and then adds a record of its own, so the order of placement
 * decides where later floats land. The lowest bottom on each side is kept apart from the lists,
 * which answers clearance questions without a scan.
 */
#include "html/layout/indent_manager.h"

#include <algorithm>
#include <climits>

#include "html/layout/floating_objects.h"
#include "html/layout/layout_types.h"

namespace {
// Bottom of a block record: the block's height is not known when its indent is set, so the record
// stays open until it is freed.
constexpr int kOpenBottom = 9999999;
}

void IndentManager::Clear() {
  FLeft.clear();
  FRight.clear();
  FFloats.clear();
  FFloatBottomLeft = FFloatBottomRight = -1;
  FSkip = 0;
  FSkipY = INT_MIN;
  OwnerId = nullptr;
}

// Changes the edges only. Records stay in the lists, and as they are stored relative to LeftEdge
// they move with it.
void IndentManager::Reset(int leftEdge, int rightEdge) {
  LeftEdge = leftEdge;
  RightEdge = rightEdge;
  OwnerId = nullptr;
}

int IndentManager::Add(std::vector<IndentRec>& list, int edge, int top, int bottom, const void* owner) {
  list.push_back(IndentRec{ClampCoordinate(edge), top, bottom, owner, false});
  return static_cast<int>(list.size()) - 1;
}

void IndentManager::AddFloat(bool left, int edge, int top, int bottom) {
  FFloats.push_back(FloatRec{IndentRec{ClampCoordinate(edge), top, bottom, nullptr, false}, left});
  int& lowest = left ? FFloatBottomLeft : FFloatBottomRight;
  // Starts at -1, so with no float on a side GetClearY reports 0 and ClearanceAt comes out as 0
  // for any Y from 0 down.
  lowest = std::max(lowest, bottom);
}

int IndentManager::SetLeftIndent(int x, int y) { return Add(FLeft, x, y, kOpenBottom, OwnerId); }
int IndentManager::SetRightIndent(int x, int y) { return Add(FRight, x, y, kOpenBottom, OwnerId); }

// Indexes held by callers stay valid, because a record freed in the middle is only marked. With
// records 0 and 1, freeing 0 removes nothing yet; freeing 1 then drops both.
void IndentManager::Free(std::vector<IndentRec>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  list[static_cast<size_t>(index)].Freed = true;
  // Block records are freed innermost first; trailing freed records go, so lists stay short.
  while (!list.empty() && list.back().Freed) list.pop_back();
}

void IndentManager::FreeLeftIndentRec(int index) { Free(FLeft, index); }
void IndentManager::FreeRightIndentRec(int index) { Free(FRight, index); }

size_t IndentManager::FirstLiveFloat(int y) const {
  // Every record before FSkip ends at or above FSkipY. Records are passed over only once they end
  // well above y, so questions about a little higher Y (the next block's top) still need no
  // full scan.
  constexpr int kSlack = 5000;
  // Skipped records may still cover a Y this high, so the scan starts from the first one.
  if (y < FSkipY) return 0;
  const int floor = y - kSlack;
  // At y 12000 the floor is 7000: leading floats ending at or above 7000 are passed, up to the
  // first that ends lower. A later question at 8000 can still use the shortened list.
  if (floor > FSkipY) {
    while (FSkip < FFloats.size() && FFloats[FSkip].Rec.Bottom <= floor) ++FSkip;
    FSkipY = floor;
  }
  return FSkip;
}

int IndentManager::LeftIndent(int y) const {
  int best = 0;
  bool found = false;
  for (const IndentRec& r : FLeft) {
    if (r.Freed || y < r.Top || y >= r.Bottom || (r.Owner && r.Owner != OwnerId)) continue;
    // The found flag lets a negative edge count; comparing with the initial 0 alone would lose it.
    if (!found || r.Edge > best) best = r.Edge;
    found = true;
  }
  for (size_t i = FirstLiveFloat(y); i < FFloats.size(); ++i) {
    const FloatRec& f = FFloats[i];
    if (!f.Left || y < f.Rec.Top || y >= f.Rec.Bottom) continue;
    if (!found || f.Rec.Edge > best) best = f.Rec.Edge;
    found = true;
  }
  return best + LeftEdge;
}

int IndentManager::RightSide(int y) const {
  int best = 0;
  bool found = false;
  for (const IndentRec& r : FRight) {
    if (r.Freed || y < r.Top || y >= r.Bottom || (r.Owner && r.Owner != OwnerId)) continue;
    if (!found || r.Edge < best) best = r.Edge;
    found = true;
  }
  for (size_t i = FirstLiveFloat(y); i < FFloats.size(); ++i) {
    const FloatRec& f = FFloats[i];
    if (f.Left || y < f.Rec.Top || y >= f.Rec.Bottom) continue;
    if (!found || f.Rec.Edge < best) best = f.Rec.Edge;
    found = true;
  }
  // Record edges are relative to LeftEdge even on the right side, while RightEdge is already
  // absolute.
  return found ? best + LeftEdge : RightEdge;
}

int IndentManager::ImageBottom() const { return std::max({0, FFloatBottomLeft, FFloatBottomRight}); }

void IndentManager::GetClearY(int& cl, int& cr) const {
  cl = FFloatBottomLeft + 1;
  cr = FFloatBottomRight + 1;
}

int IndentManager::ClearanceAt(ClearAttrType clear, int y) const {
  int cl = 0, cr = 0;
  GetClearY(cl, cr);
  switch (clear) {
    // The 1 that GetClearY adds is taken off again: a float ending at 120 gives cl 121, and from y
    // 100 the clearance is 20.
    case clLeft: return std::max(0, cl - y - 1);
    case clRight: return std::max(0, cr - y - 1);
    case clAll: return std::max({0, cl - y - 1, cr - y - 1});
    default: return 0;
  }
}

int IndentManager::GetNextWiderY(int y) const {
  int next = -1;
  for (size_t i = FirstLiveFloat(y); i < FFloats.size(); ++i) {
    const int bottom = FFloats[i].Rec.Bottom;
    // Takes the nearest float bottom below y, on either side. Bottoms 80, 120 and 150 asked at y
    // 100 give 120; with none below, y itself comes back, which callers read as no wider place.
    if (bottom > y && (next < 0 || bottom < next)) next = bottom;
  }
  return next < 0 ? y : next;
}

void IndentManager::Update(int y, TFloatingObj& obj) {
  const int w = obj.ImageWidth + obj.HSpaceL + obj.HSpaceR;
  const int h = obj.ImageHeight + obj.VSpaceT + obj.VSpaceB;
  if (obj.ObjAlign == ALeft) {
    const int l = LeftIndent(y);
    obj.Indent = l + obj.HSpaceL - LeftEdge;
    // The record includes the horizontal spacing, Indent only the left part of it. With both edges
    // at 10, a 100 wide image with 5 on each side gets Indent 5 and an edge of 110, so text starts
    // at 120.
    AddFloat(true, l + w - LeftEdge, y, y + h);
  } else if (obj.ObjAlign == ARight) {
    // Too wide for the room: it starts at the left edge and overflows to the right.
    const int r = std::max(RightSide(y), LeftIndent(y) + w);
    obj.Indent = r + obj.HSpaceL - w;
    AddFloat(false, r - w - LeftEdge, y, y + h);
  }
}

void IndentManager::UpdateBlock(int y, int iw, int ih, bool left) {
  if (left) AddFloat(true, iw - LeftEdge, y, y + ih);
  else AddFloat(false, std::max(RightSide(y) - iw, LeftIndent(y)) - LeftEdge, y, y + ih);
}
