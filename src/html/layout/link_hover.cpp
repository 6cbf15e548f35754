#include "html/layout/link_hover.h"

#include <algorithm>

#include "html/layout/font_runs.h"
#include "html/layout/section_list.h"

namespace {

// The run and its neighbours in the link list that belong to the same link (a link broken by
// font changes is several runs in a row).
void SetAllHovers(std::vector<TFontObj*>& links, TFontObj* run, bool hover) {
  const auto at = std::find(links.begin(), links.end(), run);
  if (at == links.end()) {
    run->SetHover(hover);
    return;
  }
  const int id = run->Url.ID;
  auto first = at;
  while (first != links.begin() && (*std::prev(first))->Url.ID == id) --first;
  for (auto it = first; it != links.end() && (*it)->Url.ID == id; ++it) (*it)->SetHover(hover);
}

}  // namespace

bool SetHoverLink(TSectionList& document, TFontObj* run) {
  if (!document.LinksActive) run = nullptr;
  TFontObj* old = document.HoverLink;
  if (old == run || (old && run && old->Url.ID == run->Url.ID)) return false;
  if (old) SetAllHovers(document.LinkList, old, false);
  if (run) SetAllHovers(document.LinkList, run, true);
  document.HoverLink = run;
  return true;
}

bool CancelActives(TSectionList& document) { return SetHoverLink(document, nullptr); }
