// The page viewer's position as the section at the top of the view and the distance into it, so
// that the same text stays at the top when the page is laid out again at another width.
#include <cstdint>

#include "html/layout/section_list.h"
#include "html/viewers/page_viewer.h"

namespace {

constexpr uint32_t kOffsetMask = 0xFFFF;

}  // namespace

// ((section index + 1) << 16) | distance into it; the plain offset when no section starts at or
// above the top of the view, or when the index does not fit.
int TPageViewer::GetPosition() {
  const std::vector<TSectionBase*>& sections = FDocument->PositionList();
  for (size_t i = sections.size(); i-- > 0;) {
    const int top = sections[i]->YPosition();
    if (top > FPosition) continue;
    if (i + 1 > kOffsetMask) break;
    return static_cast<int>((static_cast<uint32_t>(i + 1) << 16) | (static_cast<uint32_t>(FPosition - top) & kOffsetMask));
  }
  return FPosition;
}

void TPageViewer::SetPackedPosition(int position) {
  const uint32_t packed = static_cast<uint32_t>(position);
  const uint32_t section = packed >> 16;
  if (section == 0) {
    SetPosition(static_cast<int>(packed & kOffsetMask));
    return;
  }
  const std::vector<TSectionBase*>& sections = FDocument->PositionList();
  if (section - 1 >= sections.size()) return;  // the page has fewer sections now
  SetPosition(sections[section - 1]->YPosition() + static_cast<int>(packed & kOffsetMask));
}

void TPageViewer::Layout() {
  if (FBusy) return;
  TProcessingScope processing(*this);
  const int position = GetPosition();
  StartProgress();
  DoLogic();
  SetPackedPosition(position);
  EndProgress();
}
