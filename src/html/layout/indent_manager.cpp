#include "html/layout/indent_manager.h"

#include <algorithm>

#include "html/layout/floating_objects.h"
#include "html/layout/layout_types.h"

namespace {
constexpr int kOpenBottom = 9999999;
}

void IndentManager::Clear() {
  FLeft.clear();
  FRight.clear();
  OwnerId = nullptr;
}

void IndentManager::Reset(int leftEdge, int rightEdge) {
  LeftEdge = leftEdge;
  RightEdge = rightEdge;
  OwnerId = nullptr;
}

int IndentManager::Add(std::vector<IndentRec>& list, int edge, int top, int bottom, const void* owner) {
  list.push_back(IndentRec{ClampCoordinate(edge), top, bottom, owner, false});
  return static_cast<int>(list.size()) - 1;
}

int IndentManager::SetLeftIndent(int x, int y) { return Add(FLeft, x, y, kOpenBottom, OwnerId); }
int IndentManager::SetRightIndent(int x, int y) { return Add(FRight, x, y, kOpenBottom, OwnerId); }

void IndentManager::Free(std::vector<IndentRec>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  list[static_cast<size_t>(index)].Freed = true;
  // Block records are freed innermost first; trailing freed records go, so lists stay short.
  while (!list.empty() && list.back().Freed) list.pop_back();
}

void IndentManager::FreeLeftIndentRec(int index) { Free(FLeft, index); }
void IndentManager::FreeRightIndentRec(int index) { Free(FRight, index); }

int IndentManager::LeftIndent(int y) const {
  int best = 0;
  bool found = false;
  for (const IndentRec& r : FLeft) {
    if (r.Freed || y < r.Top || y >= r.Bottom || (r.Owner && r.Owner != OwnerId)) continue;
    if (!found || r.Edge > best) best = r.Edge;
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
  return found ? best + LeftEdge : RightEdge;
}

int IndentManager::ImageBottom() const {
  int bottom = 0;
  for (const auto* list : {&FLeft, &FRight})
    for (const IndentRec& r : *list)
      if (!r.Freed && !r.Owner) bottom = std::max(bottom, r.Bottom);
  return bottom;
}

void IndentManager::GetClearY(int& cl, int& cr) const {
  const auto lowest = [](const std::vector<IndentRec>& list) {
    int y = -1;
    for (const IndentRec& r : list)
      if (!r.Freed && !r.Owner) y = std::max(y, r.Bottom);
    return y + 1;
  };
  cl = lowest(FLeft);
  cr = lowest(FRight);
}

int IndentManager::GetNextWiderY(int y) const {
  int next = -1;
  for (const auto* list : {&FLeft, &FRight})
    for (const IndentRec& r : *list)
      if (!r.Freed && !r.Owner && r.Bottom > y && (next < 0 || r.Bottom < next)) next = r.Bottom;
  return next < 0 ? y : next;
}

void IndentManager::Update(int y, TFloatingObj& obj) {
  const int w = obj.ImageWidth + obj.HSpaceL + obj.HSpaceR;
  const int h = obj.ImageHeight + obj.VSpaceT + obj.VSpaceB;
  if (obj.ObjAlign == ALeft) {
    const int l = LeftIndent(y);
    obj.Indent = l + obj.HSpaceL - LeftEdge;
    Add(FLeft, l + w - LeftEdge, y, y + h, nullptr);
  } else if (obj.ObjAlign == ARight) {
    const int r = RightSide(y);
    obj.Indent = r + obj.HSpaceL - w;
    Add(FRight, r - w - LeftEdge, y, y + h, nullptr);
  }
}

void IndentManager::UpdateBlock(int y, int iw, int ih, bool left) {
  if (left) Add(FLeft, iw - LeftEdge, y, y + ih, nullptr);
  else Add(FRight, RightSide(y) - iw - LeftEdge, y, y + ih, nullptr);
}
