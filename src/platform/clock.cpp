/*
 * Reads a steady clock unless a replacement source is installed. Each scope saves the source it
 * replaces and puts it back, so nested scopes must end newest first.
 */
#include "platform/clock.h"

#include <chrono>
#include <utility>

namespace {
std::function<int64_t()>& Override() {
  static std::function<int64_t()> source;
  return source;
}
}  // namespace

int64_t TickCountMs() {
  if (Override()) return Override()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TScopedClock::TScopedClock(std::function<int64_t()> source) : FPrevious(std::move(Override())) {
  Override() = std::move(source);
}

TScopedClock::~TScopedClock() { Override() = std::move(FPrevious); }
