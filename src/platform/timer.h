#pragma once
// A timer of the user-interface thread: OnTimer fires every Interval milliseconds while enabled,
// from the message loop (never inside the call that enables it).
#include <functional>
#include <memory>

#include "platform/component.h"

struct TimerHandles;  // the toolkit's timer, private to the platform layer

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  void SetInterval(int milliseconds);
  int Interval() const { return FInterval; }
  void SetEnabled(bool enabled);
  bool Enabled() const;

  std::function<void(TTimer* sender)> OnTimer;

 private:
  std::unique_ptr<TimerHandles> FHandles;
  int FInterval = 1000;
};
