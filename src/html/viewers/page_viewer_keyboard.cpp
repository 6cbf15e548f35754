// The page viewer from the keyboard and the wheel: links that take the focus (link_focus.h) and
// are brought into view, Enter on a link, the focus frame, the wheel and touchpad in proportion.
#include <algorithm>
#include <cstdint>
#include <string>

#include "html/layout/font_runs.h"
#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"
#include "platform/post_call.h"
#include "platform/wheel_settings.h"

namespace {

// A link that comes into focus below this distance from the view's bottom is scrolled to the
// middle of the view.
constexpr int kLinkViewBottomMargin = 30;
// Wheel deltas count 1/120 of a notch.
constexpr int kNotch = 120;
// Most lines a notch may ask for: any more is a page anyway.
constexpr int kMaxWheelLines = 100;

}  // namespace

void TPageViewer::InitLinkFocus() {
  SetAccessibleRole(TAccessibleRole::Document);
  TLinkFocusEvents& events = FDocument->LinkFocus.Events;
  events.Entered = [this](int top) { LinkFocusEntered(top); };
  events.Changed = [this] { Invalidate(); };
  events.Activated = [this](const TUrlTarget& url) {
    // After the key has been handled, as a click's link is: the owner may load another page.
    PostCall(*this, [this, url] { FollowLink(url); });
  };
}

void TPageViewer::LinkFocusEntered(int y) {
  const int visible = FPaintArea.Height();
  if (y < FPosition) SetPosition(y);
  else if (y > FPosition + visible - kLinkViewBottomMargin) SetPosition(y - visible / 2);
  Invalidate();
}

void TPageViewer::FollowLink(const TUrlTarget& url) {
  FHoverURL = url.Url;
  FHoverTarget = url.Target;
  bool handled = false;
  if (OnHotSpotClick) OnHotSpotClick(this, FHoverURL, handled);
  if (!handled) UrlAction();
}

bool TPageViewer::FrameShown() const {
  switch (FBorderStyle) {
    case THTMLBorderStyle::htSingle: return true;
    case THTMLBorderStyle::htFocused: return FocusWithin();
    default: return false;
  }
}

void TPageViewer::FocusWithinChanged(bool) {
  if (FBorderStyle == THTMLBorderStyle::htFocused) Invalidate();
}

std::string TPageViewer::AccessibleName() const {
  if (!FTitleText.empty()) return FTitleText;
  const size_t slash = FCurrentFile.find_last_of('/');
  return slash == std::string::npos ? FCurrentFile : FCurrentFile.substr(slash + 1);
}

bool TPageViewer::MouseWheel(int delta, int, int) {
  if (FBusy || delta == 0) return false;
  const int lines = std::min(WheelScrollLines(), kMaxWheelLines);
  // Pixels a notch: the desktop's lines of SmallChange each, or half a notch's delta in the
  // page-a-notch setting.
  const int64_t perNotch = lines > 0 ? int64_t{SmallChange} * lines : kNotch / 2;
  if ((FWheelRemainder < 0) != (delta < 0)) FWheelRemainder = 0;  // a turn back starts afresh
  FWheelRemainder += int64_t{delta} * perNotch;
  const int64_t pixels = FWheelRemainder / kNotch;  // towards zero: the rest waits
  FWheelRemainder -= pixels * kNotch;
  if (pixels != 0) SetPosition(FPosition - static_cast<int>(std::clamp<int64_t>(pixels, -FDocHeight - 1, FDocHeight + 1)));
  return true;
}

bool TPageViewer::MouseWheelPixels(int pixels, int, int) {
  if (FBusy) return false;
  if (pixels == 0) return false;
  FWheelRemainder = 0;
  SetPosition(FPosition - pixels);
  return true;
}
