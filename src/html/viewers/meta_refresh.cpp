/*
 * Parses a refresh into seconds and an address, and reports a due one through a callback. One
 * timer is reused, so arming again replaces the refresh still waiting.
 */
#include "html/viewers/meta_refresh.h"

#include <algorithm>

#include "html/viewers/page_viewer.h"
#include "platform/ascii.h"
#include "platform/timer.h"

std::optional<TMetaRefresh> ReadMetaRefresh(const std::string& content) {
  const std::string seconds(ascii::Trim(content.substr(0, content.find(';'))));
  // Nine digits at most keep std::stoi within a 32-bit int, so it cannot throw.
  if (seconds.empty() || seconds.size() > 9 || !std::all_of(seconds.begin(), seconds.end(), ascii::IsDigit))
    return std::nullopt;
  const size_t url = ascii::ToLower(content).find("url=");
  TMetaRefresh refresh;
  refresh.Url = url == std::string::npos ? std::string() : content.substr(url + 4);
  refresh.Seconds = std::clamp(std::stoi(seconds), 1, TPageViewer::MaxRefreshSeconds);
  return refresh;
}

TRefreshTimer::TRefreshTimer(TComponent* owner, std::function<void()> onDue)
    : FOwner(owner), FOnDue(std::move(onDue)) {}

void TRefreshTimer::Arm(const std::string& file, int delaySeconds) {
  if (!FTimer) {
    FTimer = new TTimer(FOwner);
    FTimer->OnTimer = [this](TTimer*) {
      // Stopped before the callback, so that an Arm made inside it stays in force.
      Stop();
      FOnDue();
    };
  }
  FFile = file;
  // At most 2,000,000 seconds, which gives 2,000,000,000 ms and still fits a 32-bit int.
  FTimer->SetInterval(std::clamp(delaySeconds, 1, TPageViewer::MaxRefreshSeconds) * 1000);
  FTimer->SetEnabled(true);
}

void TRefreshTimer::Stop() {
  if (FTimer) FTimer->SetEnabled(false);
}
