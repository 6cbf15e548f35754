#include "html/layout/link_focus.h"

#include <algorithm>
#include <unordered_set>

#include "html/layout/font_runs.h"
#include "html/layout/layout_types.h"
#include "html/layout/section.h"
#include "html/layout/section_list.h"
#include "platform/codepages.h"
#include "platform/messages.h"

namespace {

// The text a run shows, placeholders for pictures and controls left out, white space collapsed.
void AppendRunText(const TFontObj& run, std::u16string& out) {
  const TSection& section = *run.Section;
  const int count = static_cast<int>(section.Text.size());
  int end = count;
  for (const auto& other : section.Fonts.Items) {
    if (other->CharPos > run.CharPos) {
      end = std::min(end, other->CharPos);
      break;
    }
  }
  for (int i = std::max(0, run.CharPos); i < end; ++i) {
    char16_t c = section.Text[static_cast<size_t>(i)];
    if (c == ImageChar || c == FormControlChar) continue;
    if (c == BreakChar || c == u'\t' || c == 160) c = u' ';
    if (c == u' ' && (out.empty() || out.back() == u' ')) continue;
    out += c;
  }
}

}  // namespace

TLinkFocusControl::TLinkFocusControl(TSectionList& document, const TUrlTarget& url)
    : TControl(nullptr), FDocument(document), FUrl(url) {
  SetFocusTaking(TFocusTaking::Tab);
  SetAccessibleRole(TAccessibleRole::Link);
  SetParent(document.Forms.PaintPanel);
  SetBounds(OffScreenX, 0, 1, 1);  // it only holds the focus; the page draws the link
}

std::vector<TFontObj*> TLinkFocusControl::Runs() const {
  std::vector<TFontObj*> runs;
  for (TFontObj* run : FDocument.LinkList) {
    if (run->Url.ID == FUrl.ID) runs.push_back(run);
  }
  return runs;
}

std::string TLinkFocusControl::AccessibleName() const {
  std::u16string text;
  std::string title;
  for (const TFontObj* run : Runs()) {
    AppendRunText(*run, text);
    if (title.empty()) title = run->Title;
  }
  while (!text.empty() && text.back() == u' ') text.pop_back();
  if (!text.empty()) return Utf16ToUtf8(text);
  if (!title.empty()) return title;
  return FUrl.Url;
}

bool TLinkFocusControl::WantsKey(int key) const { return key == VK_RETURN && Focused(); }

bool TLinkFocusControl::KeyDown(int key) {
  if (key != VK_RETURN) return false;  // the viewer gets it
  if (FDocument.LinkFocus.Events.Activated) FDocument.LinkFocus.Events.Activated(FUrl);
  return true;
}

void TLinkFocusControl::FocusChanged(bool focused) {
  const std::vector<TFontObj*> runs = Runs();
  for (TFontObj* run : runs) run->Active = focused;
  const TLinkFocusEvents& events = FDocument.LinkFocus.Events;
  if (focused && !runs.empty() && events.Entered) events.Entered(*runs.front());
  if (events.Changed) events.Changed();
}

void TLinkFocusList::LinkRunAdded(TSectionList& document, const TUrlTarget& url) {
  if (document.NoTabStops || !document.Forms.PaintPanel || url.Empty() || FById.count(url.ID)) return;
  FItems.push_back(std::make_unique<TLinkFocusControl>(document, url));
  FById[url.ID] = FItems.back().get();
}

void TLinkFocusList::Prune(const std::vector<TFontObj*>& linkList) {
  std::unordered_set<int> shown;
  for (const TFontObj* run : linkList) shown.insert(run->Url.ID);
  std::erase_if(FItems, [&](const std::unique_ptr<TLinkFocusControl>& control) {
    if (shown.count(control->LinkId())) return false;
    FById.erase(control->LinkId());
    return true;
  });
}

void TLinkFocusList::Clear() {
  FById.clear();
  FItems.clear();
}

TLinkFocusControl* TLinkFocusList::Find(int linkId) const {
  const auto it = FById.find(linkId);
  return it == FById.end() ? nullptr : it->second;
}
