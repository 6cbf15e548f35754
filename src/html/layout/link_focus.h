#pragma once
// Links from the keyboard: each link of a page gets one focus control, an invisible 1 by 1 child
// of the viewer at OffScreenX that Tab stops at, made while the page is built so that it takes its
// place among the page's form controls in page order. A page with more than 400 links
// (NoTabStops) gets none. While a link's control has the focus its runs are Active (painted in
// black with a focus rectangle); Enter follows the link as a click does; other keys go on to the
// viewer (its parent), which scrolls. Screen readers read the link's text, else its TITLE, else its address.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "html/layout/layout_types.h"
#include "platform/control.h"

class TFontObj;
class TSectionList;

// What the viewer does for a focused link.
struct TLinkFocusEvents {
  std::function<void(const TFontObj& firstRun)> Entered;  // bring it into view
  std::function<void()> Changed;                          // its look changed: repaint
  std::function<void(const TUrlTarget& url)> Activated;   // Enter: follow it
};

class TLinkFocusControl : public TControl {
 public:
  TLinkFocusControl(TSectionList& document, const TUrlTarget& url);
  int LinkId() const { return FUrl.ID; }
  const TUrlTarget& Url() const { return FUrl; }
  // The runs of the link in document order (none when building dropped them all).
  std::vector<TFontObj*> Runs() const;

  std::string AccessibleName() const override;
  bool WantsKey(int key) const override;
  bool KeyDown(int key) override;
  void FocusChanged(bool focused) override;

 private:
  TSectionList& FDocument;
  TUrlTarget FUrl;
};

class TLinkFocusList {
 public:
  // The control of a link run, made on the first run of each link (the link identity tells).
  void LinkRunAdded(TSectionList& document, const TUrlTarget& url);
  // Drops the controls of links left without runs (an empty A element).
  void Prune(const std::vector<TFontObj*>& linkList);
  void Clear();
  const std::vector<std::unique_ptr<TLinkFocusControl>>& Items() const { return FItems; }
  TLinkFocusControl* Find(int linkId) const;
  TLinkFocusEvents Events;

 private:
  std::vector<std::unique_ptr<TLinkFocusControl>> FItems;
  std::unordered_map<int, TLinkFocusControl*> FById;
};
