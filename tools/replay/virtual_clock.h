// The clock a recorded game runs on. It moves only when the game waits (the
// event source's waits and Sleep), to exactly the moment waited for, so that a
// playback on a manual clock sees the very same readings. While recording it is
// kept in step with real time: a wait also waits in real time until the real
// clock has reached the same moment (a game that falls behind catches up with
// frames run back to back).
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace tools {

class VirtualClock : public platform::Clock {
 public:
  // pace: the real clock to keep in step with; null for a clock that runs as
  // fast as the game does (a scripted recording).
  VirtualClock(uint64_t startMicroseconds, platform::Clock* pace);

  uint32_t Milliseconds() override { return uint32_t(now_ / 1000); }
  uint64_t Microseconds() override { return now_; }
  // Waits in real time too, then moves on by ms.
  void Sleep(uint32_t ms) override;

  // Moves to the given moment (never back).
  void AdvanceTo(uint64_t microseconds);

  // The real clock's reading that stands for the given moment, and the moment
  // the real clock reads now (at least the current moment, at most limit).
  bool Paced() const { return pace_ != nullptr; }
  uint64_t RealFor(uint64_t microseconds) const { return microseconds + offset_; }
  uint64_t MomentNow(uint64_t limit);
  platform::Clock* Pace() { return pace_; }

 private:
  uint64_t now_;
  platform::Clock* pace_;
  uint64_t offset_ = 0;  // real reading minus virtual reading at the start
};

}  // namespace tools
