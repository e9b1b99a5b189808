// A clock that moves only when told to: waits and sleeps jump it forward, so a
// whole game runs faster than real time and the same on every run.
#pragma once

#include "platform/clock.h"

namespace platform::fake {

class ManualClock : public Clock {
 public:
  // Starts a little after 0, as a system clock would read after boot.
  explicit ManualClock(uint64_t startMicroseconds = 1'000'000) : now_(startMicroseconds) {}

  uint32_t Milliseconds() override { return uint32_t(now_ / 1000); }
  uint64_t Microseconds() override { return now_; }
  void Sleep(uint32_t ms) override {
    now_ += uint64_t(ms) * 1000;
    sleptMs_ += ms;
  }

  void Advance(uint32_t ms) { now_ += uint64_t(ms) * 1000; }
  void AdvanceMicroseconds(uint64_t us) { now_ += us; }
  // Moves forward to the given moment (never back).
  void AdvanceTo(uint64_t microseconds) {
    if (microseconds > now_) now_ = microseconds;
  }
  // Total of all Sleep calls, for checking code that waits on purpose.
  uint64_t SleptMilliseconds() const { return sleptMs_; }

 private:
  uint64_t now_;
  uint64_t sleptMs_ = 0;
};

}  // namespace platform::fake
