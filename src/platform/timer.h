#pragma once
// A repeating timer on the user-interface thread: OnTimer runs every Interval milliseconds while
// the timer is enabled (and an application's event loop runs).
#include <functional>
#include <memory>

#include "platform/component.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  int Interval() const { return FInterval; }
  // Takes effect at once; a running timer starts its period again.
  void SetInterval(int ms);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);

  std::function<void(TTimer* sender)> OnTimer;

 private:
  int FInterval = 1000;
  bool FEnabled = false;
  std::unique_ptr<struct TimerState> FState;
};
