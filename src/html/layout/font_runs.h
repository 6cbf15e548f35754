#pragma once
// TFontObj: one font run of a text section, from CharPos to the next run, with its measured font
// and, inside a link, the link's target and its four looks (normal, visited, hover, both).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "html/layout/layout_types.h"
#include "html/reading/properties.h"

class TSection;
class TSectionList;
class TTextMeasure;

class TFontObj {
 public:
  TFontObj(TSection* section, int charPos, const TMyFont& font, const std::string& title);

  TSection* Section;
  int CharPos;
  TMyFont Font;
  const TTextMeasure* Measure = nullptr;  // FMeasureHeld's, for the hot paths
  std::shared_ptr<const TFontInfoArray> FontInfos;  // a link's fonts, shared by equal links
  int FontHeight = 0;
  int CellHeight = 0;
  int MaxCharWidth = 0;
  int Overhang = 0;
  int Descent = 0;
  AlignmentType ScriptShift = ANone;
  TUrlTarget Url;
  bool Visited = false;
  bool Hover = false;
  bool Active = false;
  std::string Title;
  int LinkY = 0;

  // Recomputes the measured values after Font changed.
  void FontChanged();
  // Takes face, size, style, colours and character set from a description.
  void ConvertFont(const ThtFontInfo& info);
  void SetVisited(bool flag);
  void SetHover(bool flag);
  bool IsLink() const { return !Url.Empty(); }
  // A character's advance with the run's letter spacing. Never below zero: spacing may close
  // text up, not run it backwards.
  int SpacedAdvance(char16_t c) const;
  // The width of n characters with letter spacing, in 64 bits: spacing at the length limit over
  // a long word passes 32 bits.
  int64_t SpacedExtent(const char16_t* text, int n) const;

 private:
  void ApplyLinkState();
  std::shared_ptr<const TTextMeasure> FMeasureHeld;  // kept while the run lives
};

// The runs of a section, ordered by CharPos (the first at 0).
class TFontList {
 public:
  std::vector<std::unique_ptr<TFontObj>> Items;
  int Count() const { return static_cast<int>(Items.size()); }
  TFontObj& operator[](int i) { return *Items[static_cast<size_t>(i)]; }
  // The run containing pos and its index.
  TFontObj* GetFontObjAt(int pos, int& index);
  // Characters from pos to the next run start (len - pos when none).
  int GetFontCountAt(int pos, int len) const;
};
