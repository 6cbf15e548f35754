// Measuring a text section and breaking it into lines around the floats of the indent manager.
// Lines are fitted run by run (one measuring call per font run piece); the break is then moved
// back to the last break opportunity, or, for a word longer than the line, forward to the end
// of the word (the line overflows).
#include <algorithm>
#include <cstdint>
#include <optional>

#include "html/layout/indent_manager.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/text_measure.h"

namespace {

// Characters next to which a line may end, subject to the section's BreakFlags.
bool IsBreakChar(char16_t c) {
  return c == FormControlChar || c == ImageChar || c == BreakChar || c == u' ' || c == u'-' || c == u'?';
}
// Text above this code point can break between characters without a space.
bool IsWide(char16_t c) { return c > 0x2FFF; }
bool IsObject(char16_t c) { return c == FormControlChar || c == ImageChar; }

}  // namespace

// Sums the width of n characters from start, piece by piece. Floating objects add nothing, as they
// stand beside the line; objects in the line add their width and side spacing. With Remove, spaces
// and forced breaks at the end are dropped first, which is what alignment needs for a line that
// has swallowed its spaces.
int TSection::FindTextWidth(int start, int n, TrailingSpaces trailing) const {
  if (trailing == TrailingSpaces::Remove)
    while (n > 0 && (Text[static_cast<size_t>(start + n - 1)] == u' ' || Text[static_cast<size_t>(start + n - 1)] == BreakChar))
      --n;
  // Summed in 64 bits and clamped on return, so a very long text cannot overflow.
  int64_t width = 0;
  const int len = static_cast<int>(Text.size());
  int pos = start;
  const int end = start + n;
  while (pos < end) {
    const char16_t c = Text[static_cast<size_t>(pos)];
    if (IsObject(c)) {
      if (const TFloatingObj* obj = Images.FindImage(pos); obj && !obj->Floating())
        width += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
      ++pos;
      continue;
    }
    int index = 0;
    TFontObj* run = const_cast<TFontList&>(Fonts).GetFontObjAt(pos, index);
    int count = std::min(Fonts.GetFontCountAt(pos, len), end - pos);
    // A piece ends where the font run, the requested range or the text before the next object
    // ends, whichever is nearest.
    count = std::min(count, Images.GetImageCountAt(pos));
    // Guarantees progress; a count of zero would loop forever.
    if (count <= 0) count = 1;
    width += run->SpacedExtent(Text.data() + pos, count) + run->Overhang;
    pos += count;
  }
  return ClampCoordinate(width);
}

// Finds the first forced break at or after start, or npos. With breaks at 40 and 90, a search from
// 0 finds 40 and a start of 20 reuses it; 41 lies past it and searches again, finding 90.
// BeginLayout drops the remembered result.
size_t TSection::NextForcedBreak(int start) {
  // Remembered: lines are fitted from increasing starts, and searching the rest of a long
  // paragraph for every line would cost its length each time.
  if (FBreakSearchedFrom < 0 || start < FBreakSearchedFrom ||
      (FNextBreak != std::u16string::npos && static_cast<size_t>(start) > FNextBreak)) {
    FNextBreak = Text.find(BreakChar, static_cast<size_t>(start));
    FBreakSearchedFrom = start;
  }
  return FNextBreak;
}

// Returns how many of the n characters fit in room and sets extent to the width of just those,
// which the caller adds to what the line has used.
int TSection::FitRunPiece(const TFontObj& run, int pos, int n, int room, int& extent) const {
  if (run.Font.CharExtra == 0) return run.Measure->Fit(Text.data() + pos, n, room, extent);
  // Letter spacing: fitted one character at a time.
  int fit = 0;
  int w = 0;
  while (fit < n) {
    const int cw = run.SpacedAdvance(Text[static_cast<size_t>(pos + fit)]);
    if (w + cw > room) break;
    w += cw;
    ++fit;
  }
  extent = w;
  return fit;
}

// Returns how many characters from start fit on a line at y, without regard to word boundaries;
// BreakLine moves the end afterwards. Floats met before any text are placed at once and imgHt gets
// the tallest of them. Floats met after text go into nxImages and wait until the line is finished.
// A result of 0 means nothing fits at this Y.
int TSection::FindCountThatFits1(int start, int cnt, int x, int y, IndentManager& iMgr, int& imgHt,
                                 std::vector<TFloatingObj*>& nxImages) {
  imgHt = 0;
  bool firstOnLine = true;
  bool endsAtBreak = false;
  const size_t brk = NextForcedBreak(start);
  if (brk != std::u16string::npos && static_cast<int>(brk) < start + cnt) {
    const int k = static_cast<int>(brk) - start;
    // A break right at the start makes a line of its own, holding just that character.
    if (k == 0) return 1;
    // Fitting stops before the forced break, and the returns for a full fit add 1 to take it in.
    // From start 10 with a break at 25, 15 characters are fitted and 16 returned.
    cnt = k;
    endsAtBreak = true;
  }
  int left = iMgr.LeftIndent(y);
  if (start == 0) left += FirstLineIndent;
  // Computed once: floats placed further down narrow the line by adding to used, not by changing
  // room.
  const int room = iMgr.RightSide(y) - left;
  // Skips measuring when even the widest character repeated would fit: 20 characters of at most 12
  // need 240. The product is 64-bit because cnt can be the whole rest of a long paragraph.
  if (start == 0 && Images.Count() == 0 && int64_t{room} >= int64_t{cnt} * Fonts[0].MaxCharWidth && Fonts.Count() == 1)
    return cnt + (endsAtBreak ? 1 : 0);

  const int len = static_cast<int>(Text.size());
  int used = 0;
  int pos = start;
  const int end = start + cnt;
  while (pos < end) {
    const char16_t c = Text[static_cast<size_t>(pos)];
    TFloatingObj* obj = IsObject(c) ? Images.FindImage(pos) : nullptr;
    if (obj) {
      if (!obj->Floating()) {
        used += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
        firstOnLine = false;
        // The line ends before the object. If the object comes first this is 0, and the caller
        // looks for a wider place or takes it alone.
        if (used > room) return pos - start;
        ++pos;
        continue;
      }
      // For a float that has to wait this is provisional; PlaceFloatsMet sets it again below the
      // line.
      obj->PaintY = y;
      const int h = obj->ImageHeight + obj->VSpaceT + obj->VSpaceB;
      if (firstOnLine) {
        used += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
        if (used > room) {
          // A float that does not fit ends the line if something stands before it or a float ends
          // further down, so that it is tried again there. Otherwise no lower place is wider, and
          // it is placed here although it overflows.
          if (pos > start || iMgr.GetNextWiderY(y) > y) return pos - start;
          iMgr.Update(y, *obj);
          imgHt = std::max(imgHt, h);
          return 1;
        }
        iMgr.Update(y, *obj);
        imgHt = std::max(imgHt, h);
      } else {
        nxImages.push_back(obj);
      }
      ++pos;
      continue;
    }
    int index = 0;
    TFontObj* run = Fonts.GetFontObjAt(pos, index);
    int n = std::min({Fonts.GetFontCountAt(pos, len), Images.GetImageCountAt(pos), end - pos});
    if (n <= 0) n = 1;
    int extent = 0;
    const int fit = FitRunPiece(*run, pos, n, room - used, extent);
    // The room ran out inside this piece, possibly in the middle of a word.
    if (fit < n) return pos - start + fit;
    used += extent;
    firstOnLine = false;
    pos += n;
  }
  return cnt + (endsAtBreak ? 1 : 0);
}

// Height and descent are each the largest of the runs touched by the range, so they may come from
// different runs.
int TSection::LineTextHeight(int start, int n, int& descent) const {
  int height = 0;
  descent = 0;
  const int len = static_cast<int>(Text.size());
  int pos = start;
  while (pos < start + n) {
    int index = 0;
    const TFontObj* run = const_cast<TFontList&>(Fonts).GetFontObjAt(pos, index);
    height = std::max(height, run->FontHeight);
    descent = std::max(descent, run->Descent);
    pos += std::max(1, Fonts.GetFontCountAt(pos, len));
  }
  return height;
}

// Clears what an earlier layout left, so that a section can be laid out repeatedly without its
// lines piling up.
void TSection::BeginLayout(int x, int y, int aWidth, int curs) {
  LayoutY = TopY = PaintTop = y;
  LeftX = x;
  LayoutWidth = aWidth;
  FirstChar = curs;
  Lines.clear();
  FLineFirstPiece.clear();
  FBreakSearchedFrom = -1;
  BoxHeight = 0;
}

// Must run before fitting, which reads the objects' sizes. Returns the larger of width and the
// widest object, the starting value of the section's maximum width.
int TSection::SizeObjects(int width, int blHt) {
  int widest = width;
  const TFontObj* firstRun = &Fonts[0];
  for (auto& obj : Images.Items) {
    int index = 0;
    const TFontObj* run = Fonts.GetFontObjAt(obj->CharPos, index);
    obj->DrawLogic(*ParentList, run ? run : firstRun, width, blHt);
    widest = std::max(widest, obj->ImageWidth);
  }
  return widest;
}

// Fills the gap down to newY with a line that is given no characters. BoxHeight and lay.Y grow
// together, so the lines still add up to the height of the box.
void TSection::AddSpacerLine(TLineLayout& lay, int start, int newY) {
  LineRec line;
  line.LineStart = start;
  line.TextHeight = newY - lay.Y;
  line.FullHeight = newY - lay.Y;
  Lines.push_back(line);
  BoxHeight += newY - lay.Y;
  lay.Y = newY;
}

// True means lay.Y has moved and the caller must fit the same start again; false means there is
// nothing lower to gain.
bool TSection::MoveBelowFloat(TLineLayout& lay, int start) {
  // Each move goes down past a float, so fitting ends; the guard bounds hostile pages.
  const int wider = lay.Indents.GetNextWiderY(lay.Y);
  if (wider <= lay.Y || ++lay.Moves >= 100000) return false;
  AddSpacerLine(lay, start, wider);
  return true;
}

// Spaces after a break stay on the line they follow, so the next line does not begin with one.
// Five fitted characters followed by two spaces become 7.
int TSection::SwallowSpaces(int start, int n) const {
  const int len = static_cast<int>(Text.size());
  while (start + n < len && Text[static_cast<size_t>(start + n)] == u' ') ++n;
  return n;
}

int TSection::LastBreakBefore(int start, int n) const {
  const int len = static_cast<int>(Text.size());
  const auto at = [&](int i) { return Text[static_cast<size_t>(i)]; };
  for (int k = start + n - 1; k > start; --k) {
    const char16_t bc = at(k);
    if (((IsBreakChar(bc) && bc != BreakChar) || IsWide(bc) || (k + 1 < len && IsWide(at(k + 1)))) &&
        BreakFlags[static_cast<size_t>(k)] != 'n')
      return k;
  }
  // The scan stops short of start, since a break there would leave one character; an object may
  // stand alone.
  if (IsObject(at(start)) && BreakFlags[static_cast<size_t>(start)] != 'n') return start;
  return -1;
}

// Returns the index of the word's last character, going forward from a point inside it and
// stopping at the end of the text at the latest. From index 5 in "incomprehensible word" it gives
// 15, unless the flags forbid the break.
int TSection::WordEnd(int from) const {
  const int len = static_cast<int>(Text.size());
  int e = from;
  while (e < len - 1) {
    const char16_t ec = Text[static_cast<size_t>(e)];
    const char16_t next = Text[static_cast<size_t>(e + 1)];
    if ((ec == u'-' || ec == u'?' || IsObject(next) || next == BreakChar || next == u' ' || IsWide(next)) &&
        BreakFlags[static_cast<size_t>(e + 1)] != 'n')
      break;
    ++e;
  }
  return e;
}

// Turns a count that fits into the count the line takes, or returns nothing when the line has
// moved below a float and must be fitted again. Needs n of at least 1 and text left after it, as
// it reads the character that follows.
std::optional<int> TSection::BreakLine(TLineLayout& lay, int start, int n) {
  const int len = static_cast<int>(Text.size());
  const char16_t c = Text[static_cast<size_t>(start + n - 1)];
  const char16_t d = Text[static_cast<size_t>(start + n)];
  const bool mayBreakAfter = BreakFlags[static_cast<size_t>(start + n - 1)] != 'n';
  // The end is already good. A hyphen or question mark in this place is not tested here;
  // LastBreakBefore starts its scan at that same character and finds it.
  if (((c == u' ' || IsObject(c)) && mayBreakAfter) || c == BreakChar || IsWide(c)) return SwallowSpaces(start, n);
  if (d == u' ' && mayBreakAfter) return SwallowSpaces(start, n);
  if (IsObject(d) && mayBreakAfter) return n;  // the line ends before the object
  if (const int b = LastBreakBefore(start, n); b >= 0) return SwallowSpaces(start, b - start + 1);
  // The word is longer than the line: below a float it may fit, else the line overflows.
  const int e = WordEnd(start + n - 1);
  if (MoveBelowFloat(lay, start)) return std::nullopt;
  n = SwallowSpaces(start, e - start + 1);
  // Takes in a forced break that directly follows the long word; left for the next line, it would
  // produce an empty one.
  if (start + n < len && Text[static_cast<size_t>(start + n)] == BreakChar) ++n;
  // Reports the overflowing width to the caller through maxWidth, including the indent on the
  // first line.
  lay.MaxWidth =
      std::max(lay.MaxWidth, FindTextWidth(start, n, TrailingSpaces::Remove) + (start == 0 ? FirstLineIndent : 0));
  return n;
}

// Widens the space above and below the text until each object in the line fits. It only raises
// values, so the tallest object on each side decides and the order of objects of one alignment
// does not matter.
void TSection::AlignObjectsOnLine(int start, int n, int y, TLineBox& box) {
  for (int k = start; k < start + n; ++k) {
    if (!IsObject(Text[static_cast<size_t>(k)])) continue;
    TFloatingObj* obj = Images.FindImage(k);
    if (!obj || obj->Floating()) continue;
    obj->PaintY = y;
    const int imgH = obj->ImageHeight + obj->VSpaceT + obj->VSpaceB;
    int index = 0;
    const TFontObj* run = Fonts.GetFontObjAt(k, index);
    switch (obj->ObjAlign) {
      case ATop:
        // The object's top meets the text's top, so all excess goes below: height 50 beside text
        // of 18 gives After 32.
        box.After = std::max(box.After, imgH - box.TextHeight);
        break;
      case AMiddle: {
        // A line of objects alone has no text height yet, so the object's own font supplies one to
        // centre on.
        if (box.TextHeight == 0) {
          box.TextHeight = run->FontHeight;
          box.Descent = run->Descent;
        }
        // An odd excess puts the extra pixel above: 33 splits into 16 below and 17 above.
        const int c = (imgH - box.TextHeight) / 2;
        box.After = std::max(box.After, c);
        box.Before = std::max(box.Before, imgH - box.TextHeight - c);
        break;
      }
      case ASuper:
        // The object's bottom is raised above the baseline by half the font height, so the space
        // above grows by that much.
        box.Before = std::max(box.Before, run->FontHeight / 2 + imgH - (box.TextHeight - box.Descent));
        box.After = std::max(box.After, -(run->FontHeight / 2));
        break;
      case ASub:
        box.Before =
            std::max(box.Before, imgH - (box.TextHeight - box.Descent) - (run->FontHeight + run->Descent) / 2 + 1);
        break;
      default:
        // The object stands on the baseline. With text height 18 and descent 4 there are 14 above
        // it, so an object of 50 needs 36 more.
        box.Before = std::max(box.Before, imgH - (box.TextHeight - box.Descent));
    }
  }
}

// Works out a line's height in three parts: text, space before and space after. A line of objects
// alone starts without text height, so that the font does not make it taller than its pictures
// need.
TSection::TLineBox TSection::MeasureLineBox(int start, int n, int y) {
  bool objectOnly = true;
  for (int k = start; k < start + n; ++k)
    if (!(IsObject(Text[static_cast<size_t>(k)]) || Text[static_cast<size_t>(k)] == BreakChar)) objectOnly = false;
  // A lone forced break is an empty line and must keep the height of its font.
  if (n == 1 && Text[static_cast<size_t>(start)] == BreakChar) objectOnly = false;
  TLineBox box;
  if (!objectOnly) box.TextHeight = LineTextHeight(start, n, box.Descent);
  if (LineHeight >= 0) {
    // A negative LineHeight means none is set. Otherwise the difference is split: 25 with text of
    // 18 gives 3 before and 4 after, and a LineHeight below the text height makes both parts zero
    // or negative, drawing lines closer.
    box.Before = (LineHeight - box.TextHeight) / 2;
    box.After = LineHeight - box.TextHeight - box.Before;
  }
  // Comes after the split, because objects may raise the spaces but must start from the values the
  // line height gives.
  AlignObjectsOnLine(start, n, y, box);
  return box;
}

// Sets the line's start relative to lay.X from the edges at lay.Y, so it has to run while lay.Y is
// still the line's top.
void TSection::JustifyLine(LineRec& line, const TLineLayout& lay) const {
  const int start = line.LineStart;
  const int n = line.CharCount;
  const int rs = lay.Indents.RightSide(lay.Y);
  int li = lay.Indents.LeftIndent(lay.Y);
  if (start == 0) li += FirstLineIndent;
  const int tw = FindTextWidth(start, n, TrailingSpaces::Remove);
  const bool lastLine = start + n >= static_cast<int>(Text.size());
  switch (Justify) {
    // With edges 10 and 310, text 100 wide and lay.X 10, the indent is (320 - 100) / 2 - 10 = 100.
    case Centered: line.LineIndent = (li + rs - tw) / 2 - lay.X; break;
    case Right: line.LineIndent = rs - lay.X - tw; break;
    case FullJustify:
      line.LineIndent = li - lay.X;
      // The last line and lines ended by a forced break are not stretched.
      if (!lastLine && Text[static_cast<size_t>(start + n - 1)] != BreakChar) {
        line.Extra = rs - li - tw;
        // Counts the spaces that can share Extra. The final character is left out, since it is
        // normally the space swallowed at the break.
        for (int k = start; k < start + n - 1; ++k)
          if (Text[static_cast<size_t>(k)] == u' ' || Text[static_cast<size_t>(k)] == 0xA0) ++line.SpaceCount;
      }
      break;
    default: line.LineIndent = li - lay.X;
  }
}

// Places the floats that were met after text. They go at lay.Y, which by now is the bottom of the
// finished line, and each one narrows the room for the next.
void TSection::PlaceFloatsMet(TLineLayout& lay, LineRec& line, int lineStep) {
  for (TFloatingObj* obj : lay.FloatsMet) {
    obj->PaintY = lay.Y;
    lay.Indents.Update(lay.Y, *obj);
    const int h = obj->ImageHeight + obj->VSpaceT + obj->VSpaceB;
    // The float hangs below the line, so the line's full height is its own step plus the float.
    line.FullHeight = std::max(line.FullHeight, h + lineStep);
    lay.FloatBottom = std::max(lay.FloatBottom, lay.Y + h);
  }
  lay.FloatsMet.clear();
}

// Records one line of n characters and advances lay.Y past it. The box and the alignment use the
// old Y, the waiting floats the new one, so these steps cannot change places.
void TSection::FinishLine(TLineLayout& lay, int start, int n, int imgHt) {
  const TLineBox box = MeasureLineBox(start, n, lay.Y);
  // Runs are ordered by CharPos: only those starting on this line are visited, so a paragraph of
  // many runs costs its runs once, not once per line.
  auto run = std::lower_bound(Fonts.Items.begin(), Fonts.Items.end(), start,
                              [](const std::unique_ptr<TFontObj>& f, int pos) { return f->CharPos < pos; });
  for (; run != Fonts.Items.end() && (*run)->CharPos < start + n; ++run)
    if ((*run)->IsLink()) (*run)->LinkY = lay.Y;
  LineRec line;
  line.LineStart = start;
  line.TextHeight = box.TextHeight;
  line.Descent = box.Descent;
  line.CharCount = n;
  JustifyLine(line, lay);
  line.SpaceBefore = box.Before;
  line.SpaceAfter = box.After;
  BoxHeight += box.TextHeight + box.After + box.Before;
  const int lineStep = box.TextHeight + box.After + box.Before;
  lay.Y += lineStep;
  line.FullHeight = std::max(lineStep, imgHt);
  PlaceFloatsMet(lay, line, lineStep);
  Lines.push_back(line);
}

// The slot is shared through the section list, and 0 marks it as unset: the first section with a
// line of text fills it and later ones leave it alone. Spacer lines are passed over.
void TSection::RecordFirstBaseline() const {
  int* slot = ParentList->FirstLineBaselineSlot;
  if (!slot || *slot != 0) return;
  for (const LineRec& line : Lines) {
    if (line.CharCount == 0) continue;
    *slot = LayoutY + line.TextHeight - line.Descent + line.SpaceBefore;
    return;
  }
}

// Lays out the section from y down and returns the height of its lines. Each round fits
// characters, moves the end to a break and finishes the line, or moves below a float and fits the
// same characters again.
int TSection::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                        int& maxWidth, int& curs) {
  BeginLayout(x, y, aWidth, curs);
  if (Text.empty()) {
    // An empty section still takes up the distance needed to clear floats.
    BoxHeight = PaintHeight = iMgr.ClearanceAt(ClearAttr, y);
    BottomY = PaintBottom = y + BoxHeight;
    maxWidth = 0;
    return BoxHeight;
  }
  // A percentage indent depends on the width given: 10 percent of 400 is 40. It must be set before
  // any line is fitted.
  if (FirstLineIndentPct != 0) FirstLineIndent = static_cast<int>(int64_t{aWidth} * FirstLineIndentPct / 100);
  TLineLayout lay{iMgr, x, y};
  lay.MaxWidth = SizeObjects(std::min(iMgr.RightSide(y) - iMgr.LeftIndent(y), aWidth), aHeight ? aHeight : blHt);
  // The clearance becomes a spacer line, so text starts below the floats while LayoutY stays at y.
  if (const int clear = iMgr.ClearanceAt(ClearAttr, y); clear > 0) AddSpacerLine(lay, 0, y + clear);
  const int len = static_cast<int>(Text.size());
  int p = 0;
  while (p < len) {
    int imgHt = 0;
    int fitted = 0;
    int n = len - p;
    if (!Preformatted()) {
      fitted = FindCountThatFits1(p, len - p, x, lay.Y, iMgr, imgHt, lay.FloatsMet);
      // At least one character is taken, so the loop advances even where nothing fits.
      n = std::max(fitted, 1);
    }
    lay.FloatBottom = std::max(lay.FloatBottom, lay.Y + imgHt);
    // For preformatted text fitted stays 0, so it first moves down until no float ends below it,
    // then takes all its text as one line.
    if (fitted == 0 && MoveBelowFloat(lay, p)) continue;
    if (n < len - p) {
      const std::optional<int> lineEnd = BreakLine(lay, p, n);
      if (!lineEnd) continue;
      n = *lineEnd;
    }
    n = std::min(n, len - p);
    FinishLine(lay, p, n, imgHt);
    p += n;
  }
  curs = FirstChar + CharCount;
  RecordFirstBaseline();
  maxWidth = lay.MaxWidth;
  // Floats may hang below the last line. With 54 of lines and a float reaching 80 below y,
  // PaintHeight is 80 while BoxHeight stays 54.
  PaintHeight = std::max(lay.FloatBottom - y, BoxHeight);
  BottomY = y + BoxHeight;
  PaintBottom = y + PaintHeight;
  return BoxHeight;
}

// Computes the narrowest width, that of the widest piece that cannot be broken, and the widest,
// that of the longest stretch between forced breaks. The cached result is used only for sections
// without objects.
void TSection::MinMaxWidth(int& min, int& max) {
  if (MinWidthCache >= 1 && Images.Count() == 0) {
    min = MinWidthCache;
    max = MaxWidthCache;
    return;
  }
  min = max = 0;
  if (Text.empty()) return;
  const auto indentAdjust = [&](int width) {
    // In 64 bits and held to the layout's coordinates: a paragraph of megabytes is wide.
    if (FirstLineIndentPct != 0) {
      // An indent of the whole width or more would make the divisor below zero or negative.
      if (FirstLineIndentPct >= 100) return width;
      // The indent is a share of the final width, so the text is only the remainder: 300 wide text
      // with a 25 percent indent needs 400.
      const int64_t widened = int64_t{width} * 100 / (100 - FirstLineIndentPct);
      return static_cast<int>(std::clamp<int64_t>(widened, 0, MaxCoordinate));
    }
    return width + FirstLineIndent;
  };
  int floatSum = 0;
  for (auto& obj : Images.Items) {
    obj->DrawLogic(*ParentList, &Fonts[0], 0, 0);
    // A width given in percent depends on the width being sought, so it cannot contribute to it.
    if (obj->PercentWidth) continue;
    if (obj->Floating()) {
      floatSum += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
      // Words are split below only where the flag is 'y', so a float must carry it to separate the
      // text on its two sides.
      BreakFlags[static_cast<size_t>(obj->CharPos)] = 'y';
    } else {
      min = std::max(min, obj->ImageWidth + obj->HSpaceL + obj->HSpaceR);
    }
  }
  const int len = static_cast<int>(Text.size());
  for (int start = 0; start <= len;) {
    size_t brk = Text.find(BreakChar, static_cast<size_t>(start));
    const int end = brk == std::u16string::npos ? len : static_cast<int>(brk);
    int w = FindTextWidth(start, end - start, TrailingSpaces::Count);
    if (start == 0) w = indentAdjust(w);
    max = std::max(max, w);
    // Steps over the break. Without one, end is len and this ends the loop.
    start = end + 1;
  }
  // On an unwrapped line the floats stand beside the text, so their widths add to it.
  max += floatSum;
  // Text in one font run without objects (most paragraphs): a word's width is its run's extent.
  const TFontObj* onlyRun = Fonts.Items.size() == 1 && Images.Count() == 0 ? Fonts.Items.front().get() : nullptr;
  const auto wordWidth = [&](int start, int n) {
    if (!onlyRun) return FindTextWidth(start, n, TrailingSpaces::Remove);
    while (n > 0 && (Text[static_cast<size_t>(start + n - 1)] == u' ' || Text[static_cast<size_t>(start + n - 1)] == BreakChar))
      --n;
    if (n == 0) return 0;
    return ClampCoordinate(onlyRun->SpacedExtent(Text.data() + start, n) + onlyRun->Overhang);
  };
  int i = 0;
  const auto at = [&](int k) { return Text[static_cast<size_t>(k)]; };
  while (i < len) {
    while (i < len && at(i) == u' ') ++i;
    if (i >= len) break;
    const int start = i;
    // A wide character that may break counts as a word by itself.
    if (IsWide(at(i)) && BreakFlags[static_cast<size_t>(i)] == 'y') {
      ++i;
    } else {
      while (i < len && !((IsBreakChar(at(i)) || IsWide(at(i))) && BreakFlags[static_cast<size_t>(i)] == 'y')) ++i;
      // The hyphen or question mark stays with the word before it: "well-known" is measured as
      // "well-" and "known".
      if (i < len && (at(i) == u'-' || at(i) == u'?')) ++i;
    }
    if (i > start) {
      int w = wordWidth(start, i - start);
      if (start == 0) w = indentAdjust(w);
      min = std::max(min, w);
    }
    while (i < len && (IsObject(at(i)) || at(i) == BreakChar || at(i) == u' ')) ++i;
  }
  // The narrowest width also leaves room for all floats side by side.
  min = std::max(min, floatSum);
  MinWidthCache = min;
  MaxWidthCache = max;
}

// The text is not wrapped, so its full width is the maximum. The minimum is capped at 2000, so one
// very long text cannot demand more.
void TPreFormated::MinMaxWidth(int& min, int& max) {
  if (MaxWidthCache == 0 && !Text.empty()) MaxWidthCache = FindTextWidth(0, static_cast<int>(Text.size()), TrailingSpaces::Count);
  max = MaxWidthCache;
  min = std::min(2000, max);
}

int TPreFormated::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                            int& maxWidth, int& curs) {
  if (Text.empty()) {
    LayoutY = TopY = PaintTop = y;
    FirstChar = curs;
    Lines.clear();
    FLineFirstPiece.clear();
    // Unlike an ordinary section, an empty preformatted one keeps the height of one line.
    BoxHeight = PaintHeight = Fonts[0].FontHeight;
    BottomY = PaintBottom = y + BoxHeight;
    maxWidth = 0;
    return BoxHeight;
  }
  const int savedWidth = iMgr.Width;
  // Widened only for the base layout and restored afterwards, as the manager is shared with the
  // rest of the cell.
  iMgr.Width = 32000;
  const int h = TSection::DrawLogic(x, y, xRef, yRef, aWidth, aHeight, blHt, iMgr, maxWidth, curs);
  iMgr.Width = savedWidth;
  int min = 0;
  // Replaces the maximum width from the base layout with the full width of the text.
  MinMaxWidth(min, maxWidth);
  return h;
}
