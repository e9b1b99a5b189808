// The system's monotonic clock.
#pragma once

#include "platform/clock.h"

namespace platform::sdl {

class SdlClock : public Clock {
 public:
  SdlClock();
  uint32_t Milliseconds() override;
  uint64_t Microseconds() override;
  void Sleep(uint32_t ms) override;

  // Sleeps until Microseconds() reaches deadline (returns at once when it has).
  void SleepUntil(uint64_t deadlineMicroseconds);

 private:
  uint64_t startNanoseconds_;
};

}  // namespace platform::sdl
