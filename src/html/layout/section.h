#pragma once
// TSection: one run of inline content between two block boundaries: text (UTF-16, objects as
// placeholder characters), its break letters, font runs, objects and, after layout, its lines.
// TPreFormated is the variant for preformatted text (one source line per section, no breaks).
// Building is in section.cpp, line breaking and measuring in line_breaking.cpp, painting in
// section_painting.cpp.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "html/layout/floating_objects.h"
#include "html/layout/form_controls.h"
#include "html/layout/font_runs.h"
#include "html/layout/section_base.h"

class TAttributeList;
class TProperties;
class TPropStack;
class TStyleList;
class TokenObj;
class TCellBasic;

struct IndexObj {
  int Pos = 0;
  int32_t Index = 0;
};

struct LineRec {
  int LineStart = 0;  // index of the line's first character in the section text
  int SpaceBefore = 0;
  int SpaceAfter = 0;
  int TextHeight = 0;
  int FullHeight = 0;
  int CharCount = 0;
  int Descent = 0;
  int LineIndent = 0;
  int SpaceCount = 0;
  int Extra = 0;
  int PaintX = 0;
  int PaintY = 0;
};

// Whether text added now may break between its characters.
enum class BreakMode { Normal, NoBreak };

class TSection : public TSectionBase {
 public:
  TSection(TSectionList* document, const TAttributeList* attributes, TProperties& props, const TUrlTarget* url,
           TCellBasic* ownerCell, bool firstItem);

  std::u16string Text;
  std::string BreakFlags;  // 'y' or 'n' per character, plus a trailing 'y' after Finish
  // Where the text came from in the page source: runs of characters whose source positions follow
  // one another ({first character, its position}), kept as runs while building too, so a long text
  // costs its runs, not four bytes a character.
  std::vector<IndexObj> SourceRuns;
  TFontList Fonts;
  TImageObjList Images;  // pictures (4) and form controls (2)
  std::vector<LineRec> Lines;
  JustifyType Justify = Left;
  ClearAttrType ClearAttr = clrNone;
  int FirstLineIndent = 0;
  int LayoutWidth = 0;  // the column width of the last layout
  bool HasAnchor = false;
  TCellBasic* OwnerCell;

  virtual bool Preformatted() const { return false; }
  bool Empty() const { return Text.empty(); }
  // Cleans the text up; a section left with nothing to show, keep or clear is dropped.
  bool ReadyToAdd() override;
  bool CollapsesThrough() const override;

  // Building, in document order.
  void AddTokenObj(const TokenObj& token, BreakMode mode, TPropStack* stack, TStyleList* styles);
  void AddChar(char16_t c, int32_t sourcePos, BreakMode mode);
  void ChangeFont(TProperties& props);
  enum class LinkEdge { Start, End };
  void HRef(LinkEdge edge, const TUrlTarget& url, TProperties& props);
  TImageObj& AddImage(const TAttributeList& attributes, int32_t sourcePos);
  TFormControlObj& AddFormControl(int symbol, const TAttributeList& attributes, TProperties& props, int32_t sourcePos);
  // Removes the spaces that do not show (leading, trailing, doubled, beside breaks and floating
  // pictures), then fixes the text and measures it.
  virtual void ProcessText();
  void Finish();
  // Takes back what the section entered in its document (link runs, form controls) before it is
  // dropped without joining it.
  void WithdrawFromDocument();
  enum class TSpacesToRemove { None, LastOnly, Several };
  TSpacesToRemove SpacesToRemove() const;
  void RemoveLastSpace();
  void RemoveSpaces();
  void MergeRunsStartingTogether();

  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  int Draw1(TCanvas& canvas, const TRect& aRect, IndentManager& iMgr, int x, int xRef, int yRef) override;
  void MinMaxWidth(int& min, int& max) override;

  // Width of n characters from start; trailing spaces and breaks left out with removeSpaces.
  enum class TrailingSpaces { Count, Remove };
  int FindTextWidth(int start, int n, TrailingSpaces trailing) const;

 protected:
  // Records the source position of character pos, the last one added to Text so far.
  void AddSourcePosition(int pos, int32_t sourcePos);
  int LineHeight = -1;               // pixels, -1 for the font's own
  int FirstLineIndentPct = 0;
  int MinWidthCache = 0;
  int MaxWidthCache = 0;
  // Line layout, in steps: fit a line, break it at an opportunity, measure and align it
  // vertically, justify it, place the floats met on it.
  struct TLineLayout {
    TLineLayout(IndentManager& indents, int x, int y) : Indents(indents), X(x), Y(y) {}
    IndentManager& Indents;
    int X;
    int Y;                                 // the top of the next line
    int MaxWidth = 0;                      // the width the section needs
    int FloatBottom = 0;                   // the bottom of the lowest float met
    int Moves = 0;                         // moves below floats so far
    std::vector<TFloatingObj*> FloatsMet;  // floats met after a line's start: placed below it
  };
  // A line's text height and descent, and the room above and below it.
  struct TLineBox {
    int TextHeight = 0;
    int Descent = 0;
    int Before = 0;
    int After = 0;
  };
  void BeginLayout(int x, int y, int aWidth, int curs);
  // Sizes the objects for a column width wide; returns the widest of it and them.
  int SizeObjects(int width, int blHt);
  // A line without text from the current y down to newY.
  void AddSpacerLine(TLineLayout& lay, int start, int newY);
  // Moves below the next float ending under y, where the line is wider; false when none.
  bool MoveBelowFloat(TLineLayout& lay, int start);
  int FindCountThatFits1(int start, int cnt, int x, int y, IndentManager& iMgr, int& imgHt,
                         std::vector<TFloatingObj*>& nxImages);
  // The first forced break at or after start (npos when none).
  size_t NextForcedBreak(int start);
  // How many of n characters of one run piece fit in room; extent receives their width.
  int FitRunPiece(const TFontObj& run, int pos, int n, int room, int& extent) const;
  // The character count of a line whose first n characters fit, moved to a break opportunity;
  // nothing when the line moved below a float instead.
  std::optional<int> BreakLine(TLineLayout& lay, int start, int n);
  int SwallowSpaces(int start, int n) const;
  // The last break opportunity among the n characters from start, -1 when none.
  int LastBreakBefore(int start, int n) const;
  // The last character of the word that goes on at from.
  int WordEnd(int from) const;
  TLineBox MeasureLineBox(int start, int n, int y);
  void AlignObjectsOnLine(int start, int n, int y, TLineBox& box);
  void JustifyLine(LineRec& line, const TLineLayout& lay) const;
  void PlaceFloatsMet(TLineLayout& lay, LineRec& line, int lineStep);
  void FinishLine(TLineLayout& lay, int start, int n, int imgHt);
  // The first text line's baseline, for a list item's marker that asked for it.
  void RecordFirstBaseline() const;
  void AppendFontRun(TProperties& props, const TUrlTarget& url);
  int LineTextHeight(int start, int n, int& descent) const;
  void DrawInlineBorders(TCanvas& canvas, int lineIndex, int x, int y);
  // The pieces of the document's inline borders and backgrounds that fall in this section, one
  // per element and line, worked out once per layout (at the first paint after it) so that a
  // paint costs what it draws.
  struct TInlinePiece {
    size_t Record;   // in the document's InlineList
    int X1, X2;      // the piece's text, from the section's x
    bool OpenStart;  // begun on an earlier line: no left border
    bool OpenEnd;    // going on to a later line: no right border
  };
  void FindInlinePieces();
  std::vector<TInlinePiece> FInlinePieces;  // by line
  std::vector<size_t> FLineFirstPiece;      // per line (and one past the last); empty: not known
  // FindCountThatFits1's last search for a forced break: from where, and what it found.
  int FBreakSearchedFrom = -1;
  size_t FNextBreak = 0;
  // The index of the first character read from at or after a source position (CharCount when none).
  int CharAtSource(int32_t sourcePos) const;
  void DrawLine(TCanvas& canvas, LineRec& line, int x, int y, IndentManager& iMgr, int selStart, int selEnd);
  // Paints an object of a line at x (moving x past it), or queues a floating one.
  void DrawLineObject(TCanvas& canvas, const LineRec& line, int pos, const TFontObj* run, int screenY,
                      IndentManager& iMgr, int& x, bool& firstThing);
  // The characters from pos painted as one piece: one run, one side of the selection, no break.
  int PieceLength(int pos, int end, int selStart, int selEnd) const;
  TUrlTarget FCurrentUrl;
  int FTextTransform = 0;
  bool FSmallCaps = false;
  bool FSmallOn = false;
};

class TPreFormated : public TSection {
 public:
  using TSection::TSection;
  bool Preformatted() const override { return true; }
  void ProcessText() override;
  int DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                int& maxWidth, int& curs) override;
  void MinMaxWidth(int& min, int& max) override;
};
