/*
 * Turns links and image-map areas into invisible Tab stops and answers keyboard and screen reader
 * requests for them. LinkRunAdded makes one control per link identity and MapImageAdded leaves a
 * hidden anchor for a picture; Prune removes controls whose link has no run, and after layout
 * MakeAreaStops puts area controls behind the anchors. A link control stores no runs: it looks
 * them up in the document's LinkList by id at each request, and reports to the viewer through the
 * shared Events callbacks, which may be unset.
 */
#include "html/layout/link_focus.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

#include "html/layout/floating_objects.h"
#include "html/layout/font_runs.h"
#include "html/layout/image_map.h"
#include "html/layout/layout_types.h"
#include "html/layout/map_area_focus.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/codepages.h"
#include "platform/messages.h"

namespace {

// The end of a run's characters in its section: where the next run starts.
int RunEnd(const TFontObj& run) {
  const TSection& section = *run.Section;
  // The first larger CharPos wins, so this needs Fonts.Items in ascending order of CharPos. The
  // min keeps the end inside Text.
  for (const auto& other : section.Fonts.Items)
    if (other->CharPos > run.CharPos) return std::min(other->CharPos, static_cast<int>(section.Text.size()));
  return static_cast<int>(section.Text.size());
}

// The text a run shows, placeholders for pictures and controls left out, white space collapsed.
void AppendRunText(const TFontObj& run, std::u16string& out) {
  const TSection& section = *run.Section;
  for (int i = std::max(0, run.CharPos); i < RunEnd(run); ++i) {
    char16_t c = section.Text[static_cast<size_t>(i)];
    if (c == ImageChar || c == FormControlChar) continue;
    if (c == BreakChar || c == u'\t' || c == 160) c = u' ';
    // out already holds the text of earlier runs, so spaces also collapse across a run boundary:
    // "a " followed by " b" gives "a b". One trailing space can remain, which AccessibleName
    // strips.
    if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
    out += c;
  }
}

// The ALT of the first picture in the run that has one.
std::string RunPictureAlt(const TFontObj& run) {
  const TSection& section = *run.Section;
  for (int i = std::max(0, run.CharPos); i < RunEnd(run); ++i) {
    if (section.Text[static_cast<size_t>(i)] != ImageChar) continue;
    const auto* image = dynamic_cast<const TImageObj*>(section.Images.FindImage(i));
    if (image && !image->Alt.empty()) return image->Alt;
  }
  return {};
}

// Where the run was painted, in the viewer's client coordinates: its text on each line as the
// line was last painted (lines are placed by layout, their left edge by the painter), its
// pictures as they were painted.
TRect RunArea(const TFontObj& run, int yOffset) {
  TSection& section = *run.Section;
  const int from = std::max(0, run.CharPos), to = RunEnd(run);
  TRect area;
  for (int i = from; i < to; ++i) {
    if (section.Text[static_cast<size_t>(i)] != ImageChar) continue;
    const auto* image = dynamic_cast<const TImageObj*>(section.Images.FindImage(i));
    // An unpainted picture adds nothing to the area. PaintY is a document coordinate; taking off
    // yOffset makes it a client one.
    if (image && image->Painted)
      area = Union(area, Bounds(image->PaintX + image->ContentLeft(), image->PaintY - yOffset + image->ContentTop(),
                                image->ObjWidth, image->ObjHeight));
  }
  int top = section.LayoutY;
  for (const LineRec& line : section.Lines) {
    const int textTop = top + line.SpaceBefore;
    // top moves on before any continue, because a line's position is the sum of the heights before
    // it, including lines the run doesn't touch.
    top += line.SpaceBefore + line.TextHeight + line.SpaceAfter;
    // The part of the run on this line: a run from 14 to 30 on a line of 12 characters starting at
    // 10 gives 14 to 22, measured below as 4 and 12 characters from the line start.
    const int a = std::max(from, line.LineStart), b = std::min(to, line.LineStart + line.CharCount);
    if (a >= b) continue;
    bool text = false;
    for (int i = a; i < b && !text; ++i) text = section.Text[static_cast<size_t>(i)] != ImageChar && section.Text[static_cast<size_t>(i)] != FormControlChar;
    if (!text) continue;  // pictures only: their own boxes above
    const int x1 = line.PaintX + section.FindTextWidth(line.LineStart, a - line.LineStart, TSection::TrailingSpaces::Count);
    const int x2 = line.PaintX + section.FindTextWidth(line.LineStart, b - line.LineStart, TSection::TrailingSpaces::Remove);
    // The max keeps a run of nothing but trailing spaces, whose right edge leaves them out, at
    // least one pixel wide.
    area = Union(area, Rect(x1, textTop - yOffset, std::max(x1 + 1, x2), textTop - yOffset + line.TextHeight));
  }
  return area;
}

}  // namespace

// PaintPanel must exist: LinkRunAdded checks it, and MakeAreaStops works only from anchors that
// were made with one.
TJumpFocusControl::TJumpFocusControl(TSectionList& document) : TControl(nullptr), FDocument(document) {
  SetFocusTaking(TFocusTaking::Tab);
  SetAccessibleRole(TAccessibleRole::Link);
  SetParent(document.Forms.PaintPanel);
  SetBounds(OffScreenX, 0, 1, 1);
}

bool TJumpFocusControl::WantsKey(int key) const { return key == VK_RETURN && Focused(); }

bool TJumpFocusControl::KeyDown(int key) {
  if (key != VK_RETURN) return false;  // the viewer gets it
  DoAccessibleAction();
  return true;
}

TLinkFocusControl::TLinkFocusControl(TSectionList& document, const TUrlTarget& url, int codePage)
    : TJumpFocusControl(document), FUrl(url), FCodePage(codePage) {}

std::vector<TFontObj*> TLinkFocusControl::Runs() const {
  std::vector<TFontObj*> runs;
  for (TFontObj* run : FDocument.LinkList) {
    if (run->Url.ID == FUrl.ID) runs.push_back(run);
  }
  return runs;
}

std::string TLinkFocusControl::AccessibleName() const {
  std::u16string text;
  std::string alt, title;
  for (const TFontObj* run : Runs()) {
    AppendRunText(*run, text);
    if (alt.empty()) alt = RunPictureAlt(*run);
    if (title.empty()) title = run->Title;
  }
  while (!text.empty() && text.back() == u' ') text.pop_back();
  if (!text.empty()) return Utf16ToUtf8(text);
  // The link text is UTF-16, but these three are bytes in the link's code page and need converting
  // from it.
  for (const std::string* name : std::initializer_list<const std::string*>{&alt, &title, &FUrl.Url})
    if (!name->empty()) return CodePageToUtf8(FCodePage, *name);
  return {};
}

TRect TLinkFocusControl::AccessibleArea() const {
  TRect area;
  for (const TFontObj* run : Runs()) area = Union(area, RunArea(*run, FDocument.YOffset));
  return area;
}

void TLinkFocusControl::DoAccessibleAction() {
  if (FDocument.LinkFocus.Events.Activated) FDocument.LinkFocus.Events.Activated(FUrl);
}

// Active is set before Changed is called, so a repaint sees the new state. Without runs there is
// no LinkY to scroll to, so Entered is skipped.
void TLinkFocusControl::FocusChanged(bool focused) {
  const std::vector<TFontObj*> runs = Runs();
  for (TFontObj* run : runs) run->Active = focused;
  const TLinkFocusEvents& events = FDocument.LinkFocus.Events;
  if (focused && !runs.empty() && events.Entered) events.Entered(runs.front()->LinkY);
  if (events.Changed) events.Changed();
}

// Defined here, where TMapAreaFocusControl is a complete type; the header only declares it, and
// destroying the unique_ptrs needs the full class.
TLinkFocusList::TLinkFocusList() = default;
TLinkFocusList::~TLinkFocusList() = default;

// Later runs of a link find its id in FById and return, so the first run decides the Tab place.
// FItems owns the control and FById only points to it, so both must change together.
void TLinkFocusList::LinkRunAdded(TSectionList& document, const TUrlTarget& url, int codePage) {
  if (document.NoTabStops || !document.Forms.PaintPanel || url.Empty() || FById.count(url.ID)) return;
  FItems.push_back(std::make_unique<TLinkFocusControl>(document, url, codePage));
  FById[url.ID] = FItems.back().get();
}

void TLinkFocusList::Prune(const std::vector<TFontObj*>& linkList) {
  std::unordered_set<int> shown;
  for (const TFontObj* run : linkList) shown.insert(run->Url.ID);
  std::erase_if(FItems, [&](const std::unique_ptr<TLinkFocusControl>& control) {
    if (shown.count(control->LinkId())) return false;
    // The index entry goes while the control still exists to give its id.
    FById.erase(control->LinkId());
    return true;
  });
}

void TLinkFocusList::MapImageAdded(TSectionList& document, const TImageObj& image) {
  if (document.NoTabStops || !document.Forms.PaintPanel) return;
  auto place = std::make_unique<TControl>(nullptr);
  place->SetFocusTaking(TFocusTaking::Click);  // the toolkit orders only controls that take the focus
  place->SetVisible(false);
  place->SetParent(document.Forms.PaintPanel);
  FMapPlaces[&image] = std::move(place);
}

void TLinkFocusList::MakeAreaStops(TSectionList& document) {
  if (FMapPlaces.empty() || document.NoTabStops) return;
  for (TSectionBase* base : document.PositionList()) {
    auto* section = dynamic_cast<TSection*>(base);
    if (!section) continue;
    for (const auto& item : section->Images.Items) {
      auto* image = dynamic_cast<TImageObj*>(item.get());
      const auto place = image && image->UseMap ? FMapPlaces.find(image) : FMapPlaces.end();
      const TMapItem* map = place != FMapPlaces.end() ? document.Pictures.FindMap(image->MapName) : nullptr;
      // A picture whose map isn't found keeps its anchor, so a later call can still make its
      // stops.
      if (!map) continue;
      TControl* previous = place->second.get();
      for (size_t i = 0; i < map->Areas().size(); ++i) {
        if (map->Areas()[i].Href.empty()) continue;
        FAreaItems.push_back(std::make_unique<TMapAreaFocusControl>(document, *image, map->Areas()[i]));
        // Each stop goes behind the previous one, keeping map order: with areas 0, 1 and 2 where 1
        // has no Href, the order is anchor, 0, 2.
        FAreaItems.back()->PlaceInTabOrderAfter(*previous);
        previous = FAreaItems.back().get();
      }
      // This destroys the anchor, so it must wait until the stops are placed: the first one is
      // ordered relative to it.
      FMapPlaces.erase(place);  // done: a later layout makes no more
    }
  }
}

void TLinkFocusList::Clear() {
  FById.clear();
  FItems.clear();
  FAreaItems.clear();
  FMapPlaces.clear();
}

TLinkFocusControl* TLinkFocusList::Find(int linkId) const {
  const auto it = FById.find(linkId);
  return it == FById.end() ? nullptr : it->second;
}

std::optional<TRect> TLinkFocusList::FocusedAreaBox(const TImageObj& image) const {
  // Pictures are matched by address, so two pictures sharing one map don't both show the focus.
  for (const auto& area : FAreaItems)
    if (&area->Image() == &image && area->Focused()) return area->Area().Box();
  return std::nullopt;
}
