// The window timers: OnTimer every Interval milliseconds while enabled, fired
// by the message loop between events. A timer held up (by a message box, say)
// fires once when it can and then keeps its rhythm; it never fires a burst to
// catch up.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock.h"

namespace engine {

class TTimer {
 public:
  explicit TTimer(platform::Clock& clock) : clock_(clock) { Restart(); }

  bool Enabled() const { return enabled_; }
  // Enabling a disabled timer starts a new interval from now.
  void SetEnabled(bool value);
  uint32_t Interval() const { return interval_; }
  // A new interval restarts a running timer. 0 stops it from firing.
  void SetInterval(uint32_t value);
  std::function<void(TTimer& sender)> OnTimer;

  // The millisecond-clock reading of the next firing; none while it cannot fire.
  std::optional<uint32_t> NextDue() const;
  // Fires OnTimer once if the due time has come.
  void FireIfDue();

 private:
  bool Running() const { return enabled_ && interval_ > 0; }
  void Restart();

  platform::Clock& clock_;
  bool enabled_ = true;
  uint32_t interval_ = 1000;
  uint32_t due_ = 0;
  bool scheduled_ = false;
};

}  // namespace engine
