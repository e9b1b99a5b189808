// The millisecond clock the frame timer and the window timers run on.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since some fixed moment; wraps around like the system clock.
  // Always Microseconds() / 1000 truncated to 32 bits, so a due time on the
  // millisecond clock can be turned into an exact moment to wait for.
  virtual uint32_t Milliseconds() = 0;
  // The same clock in microseconds, for measuring; never wraps in practice.
  virtual uint64_t Microseconds() = 0;
  // Blocks the calling thread for about ms milliseconds (a manual clock just moves on).
  virtual void Sleep(uint32_t ms) = 0;
};

}  // namespace platform
