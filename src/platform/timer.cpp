#include "platform/timer.h"

#include <QTimer>

struct TimerState {
  QTimer timer;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), FState(std::make_unique<TimerState>()) {
  FState->timer.setInterval(FInterval);
  QObject::connect(&FState->timer, &QTimer::timeout, [this] {
    if (OnTimer) OnTimer(this);
  });
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int ms) {
  FInterval = ms < 1 ? 1 : ms;
  FState->timer.setInterval(FInterval);
  if (FEnabled) FState->timer.start();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  if (enabled) FState->timer.start();
  else FState->timer.stop();
}
