/*
 * Keeps the state that a page's sections share and drives the page through its life: defaults,
 * building, layout, painting, clearing. SetFonts stores the viewer's defaults and SetRenderingMode
 * lays a mode's values over them; both end in ApplyDefaults, which starts the style list afresh,
 * so they belong before the page's rules are read. While the page is built, ProcessInlines records
 * bordered inline elements, which painting later finds through FirstInlineReaching. DoLogic must
 * have run before PositionList and YOfSourcePosition can answer. Draw paints the sections first
 * and then the floating pictures they queued in DrawList.
 */
#include "html/layout/section_list.h"

#include <algorithm>
#include <cstdint>

#include "html/layout/block.h"
#include "html/layout/font_runs.h"
#include "html/layout/floating_objects.h"
#include "html/layout/indent_manager.h"
#include "html/layout/section.h"
#include "html/layout/table_objects.h"
#include "platform/canvas.h"
#include "platform/clock.h"

TSectionList::TSectionList() : TCell(this, nullptr, "default"), IDNameList(this), Styles(this) {
  SetFonts(FDefaults);
}

TSectionList::~TSectionList() {
  LinkFocus.Clear();
  Forms.FormControlList.Detach();
}

void TSectionList::Clear() {
  LinkFocus.Clear();  // before the runs they look at
  // Items hold pointers into the lists below; the sections go first.
  Forms.FormControlList.Detach();
  // The sections are moved out first and destroyed with the temporary cell, so Items is already
  // empty while they go, and the lists cleared below still exist.
  std::vector<std::unique_ptr<TSectionBase>> old;
  old.swap(Items);
  { TCellBasic drop(this, nullptr, "default"); drop.Items.swap(old); }
  Pictures.Clear();
  Forms.Clear();
  LinkList.clear();
  HoverLink = nullptr;
  IDNameList.Clear();
  FPositionList.clear();
  FLaidOut = false;
  InlineList.clear();
  FInlineReach.clear();
  DrawList.clear();
  SelStart = SelEnd = 0;
  FLastLoadStep = -1;
  FLoadStopped = false;
  BackgroundImageName.clear();
  NoTabStops = false;
  FirstLineBaselineSlot = nullptr;
  FBoxStyles.Clear();
  FLinkFonts.Clear();
  SetFonts(FDefaults);
}

bool TSectionList::LoadStep() {
  // The clock is read every 256 units: most units (a tag, a section) take microseconds.
  if (FLoadStopped || !OnLoadStep || ++FLoadSteps % 256 != 0) return !FLoadStopped;
  const int64_t now = TickCountMs();
  // The first reading merely starts the interval, so the callback is not due before a later
  // multiple of 256 units.
  if (FLastLoadStep < 0) FLastLoadStep = now;
  if (now - FLastLoadStep < kLoadStepMs) return true;
  FLoadStopped = !OnLoadStep();
  // Read again after the callback, so that the time spent inside it does not count towards the
  // next interval.
  FLastLoadStep = TickCountMs();
  return !FLoadStopped;
}

void TSectionList::SetFonts(const TPageDefaults& defaults) {
  FDefaults = defaults;
  FMode = RenderingMode::Classic;
  ApplyDefaults(defaults);
}

void TSectionList::SetRenderingMode(RenderingMode mode) {
  if (mode == FMode) return;
  FMode = mode;
  const TRenderingDefaults& values = RenderingDefaultsOf(mode);
  // Starts from the viewer's defaults, not from those in force, so values of an earlier mode do
  // not linger. A colour of clNone or a negative margin in the mode's table keeps the viewer's
  // value.
  TPageDefaults defaults = FDefaults;
  defaults.Style.Mode = mode;
  if (values.PageBackground != clNone) defaults.Background = values.PageBackground;
  if (values.TextColor != clNone) defaults.Style.TextColor = values.TextColor;
  if (values.BodyMargin >= 0) defaults.Style.MarginHeight = defaults.Style.MarginWidth = values.BodyMargin;
  ApplyDefaults(defaults);
}

void TSectionList::ApplyDefaults(const TPageDefaults& defaults) {
  FModeDefaults = defaults;
  Styles.Clear();
  Styles.Initialize(defaults.Style);
  PreFontName = defaults.Style.PreFontName.substr(0, 32);
  LinkColor = defaults.Style.LinkColor;
  VisitedColor = defaults.Style.VisitedColor;
  HoverColor = defaults.Style.HoverColor;
  LinksActive = false;
  SetBackground(defaults.Background);
}

void TSectionList::SetBackground(TColor color) { BackgroundColor = color; }

void TSectionList::SetBackgroundBitmap(const std::string& name, const PositionRec& position) {
  BackgroundImageName = name;
  BackgroundPosition = position;
}

size_t TSectionList::FirstInlineReaching(int32_t sourcePos) {
  // ProcessInlines empties the reach list on every call, because closing a record changes its end
  // but not the number of records, which this test would miss.
  if (FInlineReach.size() != InlineList.size()) {
    FInlineReach.resize(InlineList.size());
    int32_t reach = INT32_MIN;
    for (size_t i = 0; i < InlineList.size(); ++i) {
      const InlineRec& r = InlineList[i];
      reach = std::max(reach, r.EndB == InlineRec::Unclosed ? INT32_MAX : r.EndB);
      FInlineReach[i] = reach;
    }
  }
  // The running maximum never falls, so it can be searched by halving. Ends of 50, 20 and 80 give
  // reaches of 50, 50 and 80: position 30 yields index 0, position 50 yields index 2. If no record
  // reaches further, the result is the list's size.
  return static_cast<size_t>(std::upper_bound(FInlineReach.begin(), FInlineReach.end(), sourcePos) - FInlineReach.begin());
}

void TSectionList::ProcessInlines(int32_t sourcePos, TProperties& props, InlineEdge edge) {
  FInlineReach.clear();
  if (edge == InlineEdge::Start) {
    InlineRec r;
    r.StartB = sourcePos;
    r.PropId = props.ID;
    TVMarginArray vm;
    props.GetVMarginArray(vm);
    int autoCount = 0;
    // No layout width is known while the page is read, so percentages are taken of a nominal 200.
    ConvMargArray(vm, 200, 200, props.EmSize, props.ExSize, props.GetBorderStyle(), autoCount, r.BoxValues);
    bool topAuto = false, bottomAuto = false;
    ConvVertMargins(vm, 200, props.EmSize, props.ExSize, r.BoxValues, topAuto, bottomAuto);
    for (PropIndices p : {PropIndices::BorderTopWidth, PropIndices::BorderRightWidth, PropIndices::BorderBottomWidth,
                          PropIndices::BorderLeftWidth, PropIndices::PaddingLeft, PropIndices::PaddingRight})
      r.BoxValues[p] = std::clamp(r.BoxValues[p], 0, 100);
    r.Background = props.GetBackgroundColor();
    r.Style = props.GetBorderStyle();
    InlineList.push_back(r);
    return;
  }
  // Searched from the newest, so of several open records with the same id the last opened is
  // closed. An end without an open record changes nothing.
  for (auto it = InlineList.rbegin(); it != InlineList.rend(); ++it) {
    if (it->PropId == props.ID && it->EndB == InlineRec::Unclosed) {
      it->EndB = sourcePos;
      return;
    }
  }
}

std::shared_ptr<const TVMarginArray> TSectionList::ShareBoxStyle(const TVMarginArray& values) {
  return FBoxStyles.Share(values, [](const TVMarginArray& a, const TVMarginArray& b) { return a.Values == b.Values; });
}

std::shared_ptr<const TFontInfoArray> TSectionList::ShareLinkFonts(const TFontInfoArray& fonts) {
  return FLinkFonts.Share(fonts, [](const TFontInfoArray& a, const TFontInfoArray& b) { return a == b; });
}

void TSectionList::RemoveFromLinkList(TFontObj* run) {
  if (!run->IsLink()) return;  // only link runs are listed
  if (HoverLink == run) HoverLink = nullptr;
  for (auto it = LinkList.rbegin(); it != LinkList.rend(); ++it) {
    if (*it == run) {
      // The base of a reverse iterator points one element further on, so it is advanced once to
      // erase the run just found.
      LinkList.erase(std::next(it).base());
      return;
    }
  }
}

namespace {
// The content of a block shown with display: none is never laid out: it holds no positions.
void CollectPositions(TCellBasic& cell, std::vector<TSectionBase*>& out) {
  for (auto& s : cell.Items) {
    out.push_back(s.get());
    for (TCellBasic* inner : s->ShownCells()) CollectPositions(*inner, out);
  }
}
}  // namespace

int TSectionList::DoLogic(int y, int width, int aHeight, int& scrollWidth, int& curs) {
  ++CycleNumber;
  curs = 0;
  Forms.ApplyTabOrder();
  const int h = TCell::DoLogic(y, std::clamp(width, 0, MaxLength), aHeight, 0, scrollWidth, curs);
  FLaidOut = true;
  return h;
}

int TSectionList::Draw(TCanvas& canvas, const TRect& aRect, int clipWidth, int x, TPaintScope scope) {
  PageBottom = YOffset + aRect.Bottom;
  DrawList.clear();
  const bool wholeView = scope == TPaintScope::WholeView;
  if (wholeView) Forms.FormControlList.BeginPaint();
  DrawCell(canvas, aRect, clipWidth, x, 0, 0, 0);
  for (const TImageRec& r : DrawList) r.Image->Draw(canvas, *this, r.X, r.TopY, r.YBaseline, r.FontRun);
  DrawList.clear();
  if (wholeView) Forms.FormControlList.HideUnplaced();
  int bottom = 0;
  for (auto& s : Items) bottom = std::max(bottom, s->LayoutY + s->BoxHeight);
  return bottom;
}

const std::vector<TSectionBase*>& TSectionList::PositionList() {
  // The list is kept until Clear; during the first layout it is still empty, since FLaidOut is set
  // at the end of DoLogic.
  if (FLaidOut && FPositionList.empty()) CollectPositions(*this, FPositionList);
  return FPositionList;
}

int TSectionList::YOfSourcePosition(int32_t sourcePos) {
  // The first text section whose characters came from at or after the source position.
  for (TSectionBase* s : PositionList()) {
    auto* text = dynamic_cast<TSection*>(s);
    if (!text || text->SourceRuns.empty()) continue;
    // The last run gives the section's end in the source: a run from source position 500 that
    // starts at character 40 of 60 ends at 520, and 520 itself still counts as inside.
    const IndexObj& last = text->SourceRuns.back();
    if (sourcePos <= last.Index + (text->CharCount - last.Pos)) return text->TopY;
  }
  return 0;
}
