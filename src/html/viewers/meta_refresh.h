#pragma once
// META refresh: reading its content, and the timer that loads the page again when it is due.
// Page viewers, frames and the frame viewer's top frame set share both.
#include <functional>
#include <optional>
#include <string>

class TComponent;
class TTimer;

// "n" or "n; url=x": n seconds (0 counts as 1, at most TPageViewer::MaxRefreshSeconds) and the
// text after "url=" (empty: the same page). None when n is not a number of at most nine digits.
struct TMetaRefresh {
  int Seconds = 1;
  std::string Url;
};
std::optional<TMetaRefresh> ReadMetaRefresh(const std::string& content);

// A refresh waiting for its time. The delay is at least a second, and the timer fires once: a
// page that refreshes itself at once is shown again every second, not in a busy loop.
class TRefreshTimer {
 public:
  // owner: the component the timer belongs to; onDue: runs when the time has come, the timer
  // then stopped.
  TRefreshTimer(TComponent* owner, std::function<void()> onDue);
  void Arm(const std::string& file, int delaySeconds);
  void Stop();
  // The file armed last.
  const std::string& File() const { return FFile; }

 private:
  TComponent* FOwner;
  std::function<void()> FOnDue;
  TTimer* FTimer = nullptr;  // made at the first Arm, owned by FOwner
  std::string FFile;
};
