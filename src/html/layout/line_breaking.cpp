// Measuring a text section and breaking it into lines around the floats of the indent manager.
// Lines are fitted run by run (one measuring call per font run piece); the break is then moved
// back to the last break opportunity, or, for a word longer than the line, forward to the end
// of the word (the line overflows).
#include <algorithm>
#include <cstdint>

#include "html/layout/indent_manager.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/text_measure.h"

namespace {

bool IsBreakChar(char16_t c) {
  return c == FormControlChar || c == ImageChar || c == BreakChar || c == u' ' || c == u'-' || c == u'?';
}
bool IsWide(char16_t c) { return c > 0x2FFF; }
bool IsObject(char16_t c) { return c == FormControlChar || c == ImageChar; }

}  // namespace

int TSection::FindTextWidth(int start, int n, TrailingSpaces trailing) const {
  if (trailing == TrailingSpaces::Remove)
    while (n > 0 && (Text[static_cast<size_t>(start + n - 1)] == u' ' || Text[static_cast<size_t>(start + n - 1)] == BreakChar))
      --n;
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
    count = std::min(count, Images.GetImageCountAt(pos));
    if (count <= 0) count = 1;
    width += run->Measure->Extent(Text.data() + pos, count) + run->Overhang + int64_t{run->Font.CharExtra} * count;
    pos += count;
  }
  return ClampCoordinate(width);
}

int TSection::FindCountThatFits1(int start, int cnt, int x, int y, IndentManager& iMgr, int& imgHt,
                                 std::vector<TFloatingObj*>& nxImages) {
  imgHt = 0;
  bool firstOnLine = true;
  bool endsAtBreak = false;
  // The next forced break at or after start, remembered: lines are fitted from increasing starts,
  // and searching the rest of a long paragraph for every line would cost its length each time.
  if (FBreakSearchedFrom < 0 || start < FBreakSearchedFrom ||
      (FNextBreak != std::u16string::npos && static_cast<size_t>(start) > FNextBreak)) {
    FNextBreak = Text.find(BreakChar, static_cast<size_t>(start));
    FBreakSearchedFrom = start;
  }
  const size_t brk = FNextBreak;
  if (brk != std::u16string::npos && static_cast<int>(brk) < start + cnt) {
    const int k = static_cast<int>(brk) - start;
    if (k == 0) return 1;
    cnt = k;
    endsAtBreak = true;
  }
  int left = iMgr.LeftIndent(y);
  if (start == 0) left += FirstLineIndent;
  const int room = iMgr.RightSide(y) - left;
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
        if (used > room) return pos - start;
        ++pos;
        continue;
      }
      obj->PaintY = y;
      const int h = obj->ImageHeight + obj->VSpaceT + obj->VSpaceB;
      if (firstOnLine) {
        used += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
        if (used > room) {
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
    int fit;
    if (run->Font.CharExtra != 0) {
      // Letter spacing: fitted one character at a time.
      fit = 0;
      int w = 0;
      while (fit < n) {
        const int cw = run->Measure->Advance(Text[static_cast<size_t>(pos + fit)]) + run->Font.CharExtra;
        if (w + cw > room - used) break;
        w += cw;
        ++fit;
      }
      extent = w;
    } else {
      fit = run->Measure->Fit(Text.data() + pos, n, room - used, extent);
    }
    if (fit < n) return pos - start + fit;
    used += extent;
    firstOnLine = false;
    pos += n;
  }
  return cnt + (endsAtBreak ? 1 : 0);
}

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

int TSection::DrawLogic(int x, int y, int xRef, int yRef, int aWidth, int aHeight, int blHt, IndentManager& iMgr,
                        int& maxWidth, int& curs) {
  LayoutY = TopY = PaintTop = y;
  LeftX = x;
  LayoutWidth = aWidth;
  FirstChar = curs;
  Lines.clear();
  FLineFirstPiece.clear();
  FBreakSearchedFrom = -1;
  BoxHeight = 0;
  const auto clearDistance = [&](int atY) {
    int cl = 0, cr = 0;
    iMgr.GetClearY(cl, cr);
    switch (ClearAttr) {
      case clLeft: return std::max(0, cl - atY - 1);
      case clRight: return std::max(0, cr - atY - 1);
      case clAll: return std::max({0, cl - atY - 1, cr - atY - 1});
      default: return 0;
    }
  };
  if (Text.empty()) {
    BoxHeight = PaintHeight = clearDistance(y);
    BottomY = PaintBottom = y + BoxHeight;
    maxWidth = 0;
    return BoxHeight;
  }
  if (FirstLineIndentPct != 0) FirstLineIndent = static_cast<int>(int64_t{aWidth} * FirstLineIndentPct / 100);
  AvailWidth = iMgr.RightSide(y) - x;
  const int w = std::min(iMgr.RightSide(y) - iMgr.LeftIndent(y), aWidth);
  maxWidth = w;
  const TFontObj* firstRun = &Fonts[0];
  for (auto& obj : Images.Items) {
    int index = 0;
    const TFontObj* run = Fonts.GetFontObjAt(obj->CharPos, index);
    obj->DrawLogic(*ParentList, run ? run : firstRun, w, aHeight ? aHeight : blHt);
    maxWidth = std::max(maxWidth, obj->ImageWidth);
  }

  const int y0 = y;
  int imgBot = 0;
  const int len = static_cast<int>(Text.size());
  int p = 0;
  std::vector<TFloatingObj*> nxImages;
  const int clear = clearDistance(y);
  if (clear > 0) {
    LineRec line;
    line.LineStart = 0;
    line.TextHeight = clear;
    line.FullHeight = clear;
    Lines.push_back(line);
    BoxHeight += clear;
    y += clear;
  }
  // Each round either finishes a line or moves y down past a float, so the loop ends.
  int guard = 0;
  while (p < len) {
    const int cnt = len - p;
    int imgHt = 0;
    int nn;
    int n;
    if (Preformatted()) {
      n = cnt;
      nn = 0;
    } else {
      nn = FindCountThatFits1(p, cnt, x, y, iMgr, imgHt, nxImages);
      n = std::max(nn, 1);
    }
    imgBot = std::max(imgBot, y + imgHt);
    const auto emptyLineDownTo = [&](int newY) {
      LineRec line;
      line.LineStart = p;
      line.TextHeight = newY - y;
      line.FullHeight = newY - y;
      Lines.push_back(line);
      BoxHeight += newY - y;
      y = newY;
    };
    if (nn == 0 && iMgr.GetNextWiderY(y) > y && ++guard < 100000) {
      emptyLineDownTo(iMgr.GetNextWiderY(y));
      continue;
    }
    const auto at = [&](int i) { return Text[static_cast<size_t>(i)]; };
    const auto flag = [&](int i) { return BreakFlags[static_cast<size_t>(i)]; };
    const auto swallowSpaces = [&](int nEnd) {
      while (p + nEnd < len && at(p + nEnd) == u' ') ++nEnd;
      return nEnd;
    };
    if (n < cnt) {
      const char16_t c = at(p + n - 1);
      const char16_t d = at(p + n);
      if (((c == u' ' || IsObject(c)) && flag(p + n - 1) != 'n') || c == BreakChar || IsWide(c)) {
        n = swallowSpaces(n);
      } else if (d == u' ' && flag(p + n - 1) != 'n') {
        n = swallowSpaces(n);
      } else if (IsObject(d) && flag(p + n - 1) != 'n') {
        // the line ends before the object
      } else {
        int b = -1;
        for (int k = p + n - 1; k > p; --k) {
          const char16_t bc = at(k);
          if ((IsBreakChar(bc) && bc != BreakChar) || IsWide(bc) || (k + 1 < len && IsWide(at(k + 1)))) {
            if (flag(k) != 'n') {
              b = k;
              break;
            }
          }
        }
        if (b < 0 && IsObject(at(p)) && flag(p) != 'n') b = p;
        if (b >= 0) {
          n = swallowSpaces(b - p + 1);
        } else {
          // The word is longer than the line.
          int e = p + n - 1;
          while (e < len - 1) {
            const char16_t ec = at(e);
            const char16_t next = at(e + 1);
            if ((ec == u'-' || ec == u'?' || IsObject(next) || next == BreakChar || next == u' ' || IsWide(next)) &&
                flag(e + 1) != 'n')
              break;
            ++e;
          }
          const int wider = iMgr.GetNextWiderY(y);
          if (wider > y && ++guard < 100000) {
            emptyLineDownTo(wider);
            continue;
          }
          n = swallowSpaces(e - p + 1);
          if (p + n < len && at(p + n) == BreakChar) ++n;
          maxWidth = std::max(maxWidth, FindTextWidth(p, n, TrailingSpaces::Remove) + (p == 0 ? FirstLineIndent : 0));
        }
      }
    }
    n = std::min(n, len - p);

    // Finish the line.
    LineRec line;
    bool objectOnly = true;
    for (int k = p; k < p + n; ++k)
      if (!(IsObject(at(k)) || at(k) == BreakChar)) objectOnly = false;
    if (n == 1 && at(p) == BreakChar) objectOnly = false;
    int textH = 0;
    int descent = 0;
    if (!objectOnly) textH = LineTextHeight(p, n, descent);
    int sb = 0, sa = 0;
    if (LineHeight >= 0) {
      sb = (LineHeight - textH) / 2;
      sa = LineHeight - textH - sb;
    }
    for (int k = p; k < p + n; ++k) {
      if (!IsObject(at(k))) continue;
      TFloatingObj* obj = Images.FindImage(k);
      if (!obj || obj->Floating()) continue;
      obj->PaintY = y;
      const int imgH = obj->ImageHeight + obj->VSpaceT + obj->VSpaceB;
      int index = 0;
      const TFontObj* run = Fonts.GetFontObjAt(k, index);
      switch (obj->ObjAlign) {
        case ATop:
          sa = std::max(sa, imgH - textH);
          break;
        case AMiddle: {
          if (textH == 0) {
            textH = run->FontHeight;
            descent = run->Descent;
          }
          const int c = (imgH - textH) / 2;
          sa = std::max(sa, c);
          sb = std::max(sb, imgH - textH - c);
          break;
        }
        case ASuper:
          sb = std::max(sb, run->FontHeight / 2 + imgH - (textH - descent));
          sa = std::max(sa, -(run->FontHeight / 2));
          break;
        case ASub:
          sb = std::max(sb, imgH - (textH - descent) - (run->FontHeight + run->Descent) / 2 + 1);
          break;
        default:
          sb = std::max(sb, imgH - (textH - descent));
      }
    }
    for (auto& f : Fonts.Items)
      if (f->IsLink() && f->CharPos >= p && f->CharPos < p + n) f->LinkY = y;
    line.LineStart = p;
    line.TextHeight = textH;
    line.Descent = descent;
    line.CharCount = n;
    const int rs = iMgr.RightSide(y);
    int li = iMgr.LeftIndent(y);
    if (p == 0) li += FirstLineIndent;
    const int tw = FindTextWidth(p, n, TrailingSpaces::Remove);
    const bool lastLine = p + n >= len;
    switch (Justify) {
      case Centered: line.LineIndent = (li + rs - tw) / 2 - x; break;
      case Right: line.LineIndent = rs - x - tw; break;
      case FullJustify:
        line.LineIndent = li - x;
        if (!lastLine && at(p + n - 1) != BreakChar) {
          line.Extra = rs - li - tw;
          for (int k = p; k < p + n - 1; ++k)
            if (at(k) == u' ' || at(k) == 0xA0) ++line.SpaceCount;
        }
        break;
      default: line.LineIndent = li - x;
    }
    line.AvailWidth = rs - li;
    line.SpaceBefore += sb;
    line.SpaceAfter = sa;
    BoxHeight += textH + sa + line.SpaceBefore;
    const int lineStep = textH + sa + sb;
    y += lineStep;
    line.FullHeight = std::max(lineStep, imgHt);
    for (TFloatingObj* obj : nxImages) {
      obj->PaintY = y;
      iMgr.Update(y, *obj);
      const int h = obj->ImageHeight + obj->VSpaceT + obj->VSpaceB;
      line.FullHeight = std::max(line.FullHeight, h + lineStep);
      imgBot = std::max(imgBot, y + h);
    }
    nxImages.clear();
    Lines.push_back(line);
    p += n;
  }
  curs = FirstChar + CharCount;
  if (int* slot = ParentList->FirstLineBaselineSlot; slot && *slot == 0) {
    for (const LineRec& line : Lines) {
      if (line.CharCount == 0) continue;
      *slot = LayoutY + line.TextHeight - line.Descent + line.SpaceBefore;
      break;
    }
  }
  PaintHeight = std::max(imgBot - y0, BoxHeight);
  BottomY = y0 + BoxHeight;
  PaintBottom = y0 + PaintHeight;
  return BoxHeight;
}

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
      if (FirstLineIndentPct >= 100) return width;
      const int64_t widened = int64_t{width} * 100 / (100 - FirstLineIndentPct);
      return static_cast<int>(std::clamp<int64_t>(widened, 0, MaxCoordinate));
    }
    return width + FirstLineIndent;
  };
  int floatSum = 0;
  for (auto& obj : Images.Items) {
    obj->DrawLogic(*ParentList, &Fonts[0], 0, 0);
    if (obj->PercentWidth) continue;
    if (obj->Floating()) {
      floatSum += obj->ImageWidth + obj->HSpaceL + obj->HSpaceR;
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
    start = end + 1;
  }
  max += floatSum;
  // Text in one font run without objects (most paragraphs): a word's width is its run's extent.
  const TFontObj* onlyRun = Fonts.Items.size() == 1 && Images.Count() == 0 ? Fonts.Items.front().get() : nullptr;
  const auto wordWidth = [&](int start, int n) {
    if (!onlyRun) return FindTextWidth(start, n, TrailingSpaces::Remove);
    while (n > 0 && (Text[static_cast<size_t>(start + n - 1)] == u' ' || Text[static_cast<size_t>(start + n - 1)] == BreakChar))
      --n;
    if (n == 0) return 0;
    return ClampCoordinate(int64_t{onlyRun->Measure->Extent(Text.data() + start, n)} + onlyRun->Overhang +
                           int64_t{onlyRun->Font.CharExtra} * n);
  };
  int i = 0;
  const auto at = [&](int k) { return Text[static_cast<size_t>(k)]; };
  while (i < len) {
    while (i < len && at(i) == u' ') ++i;
    if (i >= len) break;
    const int start = i;
    if (IsWide(at(i)) && BreakFlags[static_cast<size_t>(i)] == 'y') {
      ++i;
    } else {
      while (i < len && !((IsBreakChar(at(i)) || IsWide(at(i))) && BreakFlags[static_cast<size_t>(i)] == 'y')) ++i;
      if (i < len && (at(i) == u'-' || at(i) == u'?')) ++i;
    }
    if (i > start) {
      int w = wordWidth(start, i - start);
      if (start == 0) w = indentAdjust(w);
      min = std::max(min, w);
    }
    while (i < len && (IsObject(at(i)) || at(i) == BreakChar || at(i) == u' ')) ++i;
  }
  min = std::max(min, floatSum);
  MinWidthCache = min;
  MaxWidthCache = max;
}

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
    BoxHeight = PaintHeight = Fonts[0].FontHeight;
    BottomY = PaintBottom = y + BoxHeight;
    maxWidth = 0;
    return BoxHeight;
  }
  const int savedWidth = iMgr.Width;
  iMgr.Width = 32000;
  const int h = TSection::DrawLogic(x, y, xRef, yRef, aWidth, aHeight, blHt, iMgr, maxWidth, curs);
  iMgr.Width = savedWidth;
  int min = 0;
  MinMaxWidth(min, maxWidth);
  return h;
}
