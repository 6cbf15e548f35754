#pragma once
// IndentManager: for the cell being laid out or painted, the left and right edges text must keep
// to at each Y. Blocks set records for their content edges (owned by the block, visible only
// while that block is the owner, freed when it is done); floating images and floated blocks set
// ownerless records that every block sees until the cell's layout ends. Edges are relative to
// LeftEdge; Top is inclusive, Bottom exclusive.
//
// Layout asks about Y going down the page, so float records that end well above the Y asked
// about are skipped from the front of their list; a question about a Y above those looks at all.
#include <cstddef>
#include <vector>

#include "html/reading/style_values.h"

class TFloatingObj;

struct IndentRec {
  int Edge = 0;
  int Top = 0;
  int Bottom = 0;
  const void* Owner = nullptr;  // the block that set it; nullptr for floats
  bool Freed = false;
};

class IndentManager {
 public:
  int Width = 0;
  int ClipWidth = 0;
  int LeftEdge = 0;
  int RightEdge = 0;
  const void* OwnerId = nullptr;

  void Clear();
  void Reset(int leftEdge, int rightEdge);
  int SetLeftIndent(int x, int y);
  int SetRightIndent(int x, int y);
  void FreeLeftIndentRec(int index);
  void FreeRightIndentRec(int index);
  int LeftIndent(int y) const;
  int RightSide(int y) const;
  int ImageBottom() const;
  void GetClearY(int& cl, int& cr) const;
  // How far below y something with this clear value starts: past the floats on the sides it clears.
  int ClearanceAt(ClearAttrType clear, int y) const;
  int GetNextWiderY(int y) const;
  // Places a floating image or panel at y beside what is already there.
  void Update(int y, TFloatingObj& obj);
  // Registers a floated block: left floats give their right outer edge, right floats their width.
  void UpdateBlock(int y, int iw, int ih, bool left);

 private:
  struct FloatRec {
    IndentRec Rec;
    bool Left;
  };
  int Add(std::vector<IndentRec>& list, int edge, int top, int bottom, const void* owner);
  void AddFloat(bool left, int edge, int top, int bottom);
  void Free(std::vector<IndentRec>& list, int index);
  // The first float record that may still cover y.
  size_t FirstLiveFloat(int y) const;
  std::vector<IndentRec> FLeft;   // block records
  std::vector<IndentRec> FRight;  // block records
  std::vector<FloatRec> FFloats;
  int FFloatBottomLeft = -1, FFloatBottomRight = -1;
  mutable size_t FSkip = 0;
  mutable int FSkipY = -2147483647 - 1;
};
