#pragma once
// Links from the keyboard: each link of a page gets one focus control, an invisible 1 by 1 child
// of the viewer at OffScreenX that Tab stops at, made while the page is built so that it takes its
// place among the page's form controls in page order. A page with more than 400 links
// (NoTabStops) gets none. While a link's control has the focus its runs are Active (painted in
// black with a focus rectangle); Enter follows the link as a click does; other keys go on to the
// viewer (its parent), which scrolls. Screen readers read the link's text, else the ALT of its
// pictures, else its TITLE, else its address, find it where its text (or picture) was painted,
// and may follow it. The areas of a picture's image map are links too (map_area_focus.h): their
// stops follow the picture's place in the Tab order, whether the map comes before or after it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "html/layout/layout_types.h"
#include "platform/control.h"

class TFontObj;
class TImageObj;
class TMapAreaFocusControl;
class TSectionList;

// What the viewer does for a focused link.
struct TLinkFocusEvents {
  std::function<void(int top)> Entered;                  // bring document y top into view
  std::function<void()> Changed;                         // its look changed: repaint
  std::function<void(const TUrlTarget& url)> Activated;  // Enter: follow it
};

// A Tab stop that follows its target on Enter or a reader's action (a link, an image-map area).
// It only holds the focus, off screen; the page draws what it stands for.
class TJumpFocusControl : public TControl {
 public:
  explicit TJumpFocusControl(TSectionList& document);
  TAccessibleAction AccessibleAction() const override { return TAccessibleAction::Jump; }
  bool WantsKey(int key) const override;
  bool KeyDown(int key) override;

 protected:
  TSectionList& FDocument;
};

class TLinkFocusControl : public TJumpFocusControl {
 public:
  // codePage: of the link's TITLE, ALT and address.
  TLinkFocusControl(TSectionList& document, const TUrlTarget& url, int codePage);
  int LinkId() const { return FUrl.ID; }
  const TUrlTarget& Url() const { return FUrl; }
  // The runs of the link in document order (none when building dropped them all).
  std::vector<TFontObj*> Runs() const;

  std::string AccessibleName() const override;
  void DoAccessibleAction() override;
  // The union of the boxes its pieces were painted in, in the viewer's client coordinates.
  TRect AccessibleArea() const override;
  void FocusChanged(bool focused) override;

 private:
  TUrlTarget FUrl;
  int FCodePage;
};

class TLinkFocusList {
 public:
  TLinkFocusList();
  ~TLinkFocusList();
  // The control of a link run, made on the first run of each link (the link identity tells).
  void LinkRunAdded(TSectionList& document, const TUrlTarget& url, int codePage);
  // Drops the controls of links left without runs (an empty A element).
  void Prune(const std::vector<TFontObj*>& linkList);
  // Keeps the picture's place in the Tab order for the areas of the map it uses.
  void MapImageAdded(TSectionList& document, const TImageObj& image);
  // After layout: a stop for each area with an address of the maps the pictures use, at their
  // pictures' places.
  void MakeAreaStops(TSectionList& document);
  void Clear();
  const std::vector<std::unique_ptr<TLinkFocusControl>>& Items() const { return FItems; }
  const std::vector<std::unique_ptr<TMapAreaFocusControl>>& AreaItems() const { return FAreaItems; }
  TLinkFocusControl* Find(int linkId) const;
  // The box of the picture's focused map area, in the picture's pixels; none when no area of
  // it has the focus.
  std::optional<TRect> FocusedAreaBox(const TImageObj& image) const;
  TLinkFocusEvents Events;

 private:
  std::vector<std::unique_ptr<TLinkFocusControl>> FItems;
  std::unordered_map<int, TLinkFocusControl*> FById;
  // A hidden control per map-using picture, compared by address only: Tab order anchors.
  std::unordered_map<const TImageObj*, std::unique_ptr<TControl>> FMapPlaces;
  std::vector<std::unique_ptr<TMapAreaFocusControl>> FAreaItems;
};
