#pragma once
// A millisecond clock for timing animation. Tests replace it with a clock they drive.
#include <cstdint>
#include <functional>

// Milliseconds since an arbitrary start; never goes backwards.
int64_t TickCountMs();

// Makes TickCountMs return what source returns until the object is destroyed (tests only).
class TScopedClock {
 public:
  explicit TScopedClock(std::function<int64_t()> source);
  ~TScopedClock();
  TScopedClock(const TScopedClock&) = delete;
  TScopedClock& operator=(const TScopedClock&) = delete;

 private:
  std::function<int64_t()> FPrevious;
};

// A clock that moves only when told to.
class TManualClock {
 public:
  TManualClock() : FScope([this] { return FNow; }) {}
  int64_t Now() const { return FNow; }
  void Advance(int64_t ms) { FNow += ms; }

 private:
  int64_t FNow = 1000;
  TScopedClock FScope;
};
