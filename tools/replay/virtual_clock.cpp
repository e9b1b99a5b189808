/*
 * Readings move only in Sleep and AdvanceTo; when a pace clock is given, offset_ maps each virtual
 * moment to the real reading at which it falls.
 */
#include "tools/replay/virtual_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace tools {

VirtualClock::VirtualClock(uint64_t startMicroseconds, platform::Clock* pace)
    : now_(startMicroseconds), pace_(pace) {
  // Unsigned arithmetic wraps, so the offset works whichever reading is larger.
  if (pace_) offset_ = pace_->Microseconds() - startMicroseconds;
}

void VirtualClock::Sleep(uint32_t ms) {
  // Sleep(16) at 1,000,000 µs always moves to 1,016,000, even when the real wait ran late.
  const uint64_t target = now_ + uint64_t(ms) * 1000;
  if (pace_) {
    const uint64_t real = RealFor(target);
    const uint64_t realNow = pace_->Microseconds();
    if (real > realNow) std::this_thread::sleep_for(std::chrono::microseconds(real - realNow));
  }
  now_ = target;
}

void VirtualClock::AdvanceTo(uint64_t microseconds) {
  now_ = std::max(now_, microseconds);
}

uint64_t VirtualClock::MomentNow(uint64_t limit) {
  if (!pace_) return std::min(now_, limit);
  // The real clock's moment, kept no earlier than now_ and no later than limit, unless limit is
  // already behind now_.
  return std::clamp(pace_->Microseconds() - offset_, now_, std::max(now_, limit));
}

}  // namespace tools
