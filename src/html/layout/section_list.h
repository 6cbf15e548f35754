#pragma once
// TSectionList: the document. A cell holding the body block, with the state every section of the
// page shares: colours and fonts of the defaults, links, anchors, the style sheet, the selection,
// the scroll position painting subtracts, and the floating pictures queued to be drawn last.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "html/layout/document_pictures.h"
#include "html/layout/fetch_failures.h"
#include "html/layout/form_controls.h"
#include "html/layout/link_focus.h"
#include "html/layout/section_base.h"
#include "html/layout/shared_values.h"
#include "html/reading/id_name_list.h"
#include "html/reading/properties.h"
#include "html/reading/style_list.h"

class TFontObj;
class TFloatingObj;
class TSection;

// An inline element with a border or background: from its start to its end (source positions),
// with its box values for a 200 by 200 box.
struct InlineRec {
  static constexpr int32_t Unclosed = 999999;  // EndB of an element whose end is not read yet
  int32_t StartB = 0;
  int32_t EndB = Unclosed;
  int32_t PropId = 0;
  TMarginArray BoxValues{};
  TColor Background = clNone;
  BorderStyleType Style = bssNone;
};

// A floating picture to draw after everything else.
struct TImageRec {
  TFloatingObj* Image;
  int X;
  int TopY;
  int YBaseline;
  const TFontObj* FontRun;
};

// The viewer's default look of a page.
struct TPageDefaults {
  TDefaultStyle Style;
  TColor Background = clBtnFace;
};

class TSectionList : public TCell, public SourcePositionLocator, public StyleListOwner {
 public:
  TSectionList();
  ~TSectionList() override;

  // Painting and scrolling.
  bool ShowImages = true;
  bool Printing = false;
  int YOffset = 0;
  int PageBottom = 0;
  TColor BackgroundColor = clBtnFace;
  std::string BackgroundImageName;
  PositionRec BackgroundPosition{};
  TDocumentPictures Pictures;  // the page's pictures, image maps and animations
  // Told of each picture or style sheet the page names that could not be had; kept across pages.
  TFetchFailureHandler OnFetchFailed;

  // Fonts and links.
  std::string PreFontName = "Courier New";
  TColor LinkColor = clBlue, VisitedColor = clPurple, HoverColor = clBlue;
  bool LinksActive = false;
  std::vector<TFontObj*> LinkList;
  TFontObj* HoverLink = nullptr;  // a run of the link shown in its hover look (link_hover.h)
  bool NoTabStops = false;
  TLinkFocusList LinkFocus;  // the links' keyboard focus controls (link_focus.h)

  // Look-up lists.
  TIDNameList IDNameList;
  TStyleList Styles;
  std::vector<InlineRec> InlineList;
  std::vector<TImageRec> DrawList;
  TDocumentForms Forms{*this};

  // Selection.
  int SelStart = 0;
  int SelEnd = 0;

  // Progress.
  int CycleNumber = 0;
  // Called now and then while the page is built and laid out (after every kLoadStepMs of work),
  // so that a long load lets its window answer the keyboard. It returns false to stop the load:
  // nothing more is built, and the page keeps what was. Empty: nothing is called.
  std::function<bool()> OnLoadStep;
  static constexpr int64_t kLoadStepMs = 40;
  // A unit of building or layout work done: calls OnLoadStep when it is due. False once the load
  // has been stopped.
  bool LoadStep();

  // While a list item is laid out: where its first line stores its baseline.
  int* FirstLineBaselineSlot = nullptr;
  // Tables measuring their cells: a table laid out meanwhile only measures itself; it places
  // its own cells when the outermost table places its cells.
  int TablesMeasuring = 0;

  // Empties everything the page built.
  void Clear();
  void SetFonts(const TPageDefaults& defaults);
  // Chooses the document's default values (before the page is read): the viewer's own for
  // Classic, the browsers' where the page's DOCTYPE asks for Standards. Clear and SetFonts go
  // back to Classic.
  void SetRenderingMode(RenderingMode mode);
  RenderingMode Mode() const { return FMode; }
  void SetBackground(TColor color);
  void SetBackgroundBitmap(const std::string& name, const PositionRec& position);
  // Opens (start) or closes (end) the inline-border record of a property set at a source position.
  enum class InlineEdge { Start, End };
  void ProcessInlines(int32_t sourcePos, TProperties& props, InlineEdge edge);
  // The first InlineList record that may reach past a source position: no earlier record ends
  // after it (records are in source order, so a section looks only from here on).
  size_t FirstInlineReaching(int32_t sourcePos);
  void RemoveFromLinkList(TFontObj* run);
  // One shared copy of equal box properties: pages repeat the same few elements many times.
  std::shared_ptr<const TVMarginArray> ShareBoxStyle(const TVMarginArray& values);
  std::shared_ptr<const TFontInfoArray> ShareLinkFonts(const TFontInfoArray& fonts);

  // Lays the document out at a width; returns its height. scrollWidth receives the widest line or
  // object, curs the number of document positions.
  int DoLogic(int y, int width, int aHeight, int& scrollWidth, int& curs);
  // Paints the part of the document inside aRect (screen coordinates, scrolled by YOffset). A
  // paint of the whole view also settles which form controls are shown; a paint of a part of it
  // (a strip uncovered by scrolling) leaves the others where they are.
  enum class TPaintScope { WholeView, PartOfView };
  int Draw(TCanvas& canvas, const TRect& aRect, int clipWidth, int x, TPaintScope scope = TPaintScope::WholeView);

  int YOfSourcePosition(int32_t sourcePos) override;
  // Every section in document order (empty before the first layout).
  const std::vector<TSectionBase*>& PositionList();
  void HoverRuleAdded() override { LinksActive = true; }

  // The defaults in force: the viewer's, or those of the page's rendering mode.
  const TPageDefaults& Defaults() const { return FModeDefaults; }

 private:
  TPageDefaults FDefaults;      // the viewer's
  TPageDefaults FModeDefaults;  // in force for the document
  RenderingMode FMode = RenderingMode::Classic;
  void ApplyDefaults(const TPageDefaults& defaults);
  // Every section in document order, gathered at the first question after a layout (not by the
  // layout itself, which would visit a large page once more for it).
  std::vector<TSectionBase*> FPositionList;
  bool FLaidOut = false;
  TSharedValues<TVMarginArray> FBoxStyles;
  std::vector<int32_t> FInlineReach;  // the furthest end of InlineList[0..i]; empty: not yet known
  TSharedValues<TFontInfoArray> FLinkFonts;
  uint32_t FLoadSteps = 0;
  int64_t FLastLoadStep = -1;
  bool FLoadStopped = false;
};
