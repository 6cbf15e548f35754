/*
 * Wraps a QTimer that calls OnTimer at each timeout, if one is set.
 */
#include "platform/timer.h"

#include <QTimer>
#include <algorithm>

struct TimerHandles {
  QTimer timer;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), FHandles(std::make_unique<TimerHandles>()) {
  FHandles->timer.setInterval(FInterval);
  // Capturing this is sound because the timer belongs to this object and its connection ends with
  // it.
  QObject::connect(&FHandles->timer, &QTimer::timeout, [this] {
    if (OnTimer) OnTimer(this);
  });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int milliseconds) {
  FInterval = std::max(0, milliseconds);
  FHandles->timer.setInterval(FInterval);
}

void TTimer::SetEnabled(bool enabled) {
  // Starting a running timer begins its interval anew.
  if (enabled) FHandles->timer.start();
  else FHandles->timer.stop();
}

bool TTimer::Enabled() const { return FHandles->timer.isActive(); }
