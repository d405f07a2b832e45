#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Taken during static initialisation, i.e. at program start.
const SteadyClock::time_point programStart = SteadyClock::now();

// Read by the game thread only, but atomics keep a stray read from another thread sane.
std::atomic<bool> virtualOn{false};
std::atomic<double> virtualMs{0.0};

double realMs() {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - programStart).count();
}

}  // namespace

int64_t MilliSecs() {
  return static_cast<int64_t>(std::floor(MilliSecsExact()));
}

double MilliSecsExact() {
  return virtualOn ? virtualMs.load() : realMs();
}

void SetVirtualClock(bool on) {
  if (on && !virtualOn) virtualMs = 0.0;
  virtualOn = on;
}

bool VirtualClockOn() {
  return virtualOn;
}

void AdvanceVirtualClock(double ms) {
  if (ms > 0) virtualMs = virtualMs + ms;
}
