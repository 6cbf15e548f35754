/*
 * Keeps each font run's cached measurements in step with its font, and finds the run for a text
 * position. A link's change of state picks one of its four looks, copies it into the font and
 * measures again, so layout and painting read ready values from the run. The lookups need the runs
 * sorted by CharPos.
 */
#include "html/layout/font_runs.h"

#include <algorithm>

#include "html/layout/section_list.h"
#include "platform/font_metrics.h"
#include "platform/text_measure.h"

TFontObj::TFontObj(TSection* section, int charPos, const TMyFont& font, const std::string& title)
    : Section(section), CharPos(charPos), Font(font), Title(title) {
  FontChanged();
}

void TFontObj::FontChanged() {
  // The measured values of Font are kept by the property set that made it; a converted link font
  // is measured again.
  if (Font.tmHeight == 0) {
    // A zero tmHeight marks the font as unmeasured; ConvertFont sets it to force this branch,
    // otherwise the old font's metrics would stay in use.
    const TFontMetrics m = MeasureFont(Font);
    Font.tmHeight = m.Height;
    Font.tmDescent = m.Descent;
    Font.tmExternalLeading = m.ExternalLeading;
    Font.tmMaxCharWidth = m.MaxCharWidth;
  }
  Font.CharExtra = ClampLength(Font.CharExtra);  // letter-spacing is a length like any other
  CellHeight = Font.tmHeight;
  FontHeight = Font.tmHeight + Font.tmExternalLeading;
  Descent = Font.tmDescent;
  // Negative spacing is left out, so this stays an upper bound for a character's width.
  MaxCharWidth = Font.tmMaxCharWidth + std::max(0, Font.CharExtra);
  Overhang = Font.Has(TFontStyle::Italic) ? CellHeight / 10 : 0;
  // The shared pointer owns the measure and the raw one merely points into it, so the two must be
  // replaced together.
  FMeasureHeld = TTextMeasure::Share(Font);
  Measure = FMeasureHeld.get();
}

void TFontObj::ConvertFont(const ThtFontInfo& info) {
  if (!info.Name.empty()) Font.Name = info.Name;
  const double pixels = ScreenPixelsPerInch * info.Size / 72.0;
  // Points become whole pixels, rounded, and are stored as a negative height: at 96 pixels per
  // inch, 12 points give -16.
  Font.Height = -std::clamp(static_cast<int>(pixels + 0.5), 1, 10000);
  Font.Style = info.Style;
  Font.Color = info.Color;
  Font.DecorationColor = info.DecorationColor;
  Font.bgColor = info.BGColor;
  Font.CharSet = info.CharSet;
  Font.tmHeight = 0;
  FontChanged();
}

void TFontObj::ApplyLinkState() {
  if (!FontInfos) return;
  // Both flags are already up to date here, so leaving a visited link returns it to the visited
  // look, not the normal one.
  const FIIndex which = Visited ? (Hover ? HVFont : VFont) : (Hover ? HLFont : LFont);
  ConvertFont((*FontInfos)[which]);
}

void TFontObj::SetVisited(bool flag) {
  if (Visited == flag) return;
  Visited = flag;
  ApplyLinkState();
}

void TFontObj::SetHover(bool flag) {
  if (Hover == flag) return;
  Hover = flag;
  ApplyLinkState();
}

int TFontObj::SpacedAdvance(char16_t c) const { return std::max(0, Measure->Advance(c) + Font.CharExtra); }

int64_t TFontObj::SpacedExtent(const char16_t* text, int n) const {
  // Without negative spacing no advance can be cut off at zero, so one multiplication does.
  // Otherwise each character is clamped by itself: advances 3 and 10 with spacing -5 give 0 + 5 =
  // 5, not 3.
  if (Font.CharExtra >= 0) return int64_t{Measure->Extent(text, n)} + int64_t{Font.CharExtra} * n;
  int64_t width = 0;
  for (int k = 0; k < n; ++k) width += SpacedAdvance(text[k]);
  return width;
}

TFontObj* TFontList::GetFontObjAt(int pos, int& index) {
  // Runs are ordered by CharPos: the last one starting at or before pos.
  auto it = std::upper_bound(Items.begin(), Items.end(), pos,
                             [](int p, const std::unique_ptr<TFontObj>& f) { return p < f->CharPos; });
  // A position before the first run still gets that run; only an empty list gives nullptr.
  if (it == Items.begin()) {
    index = 0;
    return Items.empty() ? nullptr : Items.front().get();
  }
  index = static_cast<int>(it - Items.begin()) - 1;
  return Items[static_cast<size_t>(index)].get();
}

int TFontList::GetFontCountAt(int pos, int len) const {
  auto it = std::upper_bound(Items.begin(), Items.end(), pos,
                             [](int p, const std::unique_ptr<TFontObj>& f) { return p < f->CharPos; });
  // With runs at 0 and 10 and a length of 30, position 4 gives 6 and position 12 gives 18.
  return it == Items.end() ? len - pos : (*it)->CharPos - pos;
}
