// The frame timer: calls OnTimer at most once per Interval milliseconds while
// the message loop is idle, and (with ActiveOnly) only while the application is
// active. The loop asks NextDue() and sleeps until then instead of spinning.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/clock.h"

namespace engine {

class TCustomDXTimer {
 public:
  explicit TCustomDXTimer(platform::Clock& clock);
  virtual ~TCustomDXTimer() = default;

  bool ActiveOnly = true;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  uint32_t Interval() const { return interval_; }
  void SetInterval(uint32_t value);
  // Ticks per second over the last full second of ticking.
  uint32_t FramesPerSecond() const { return framesPerSecond_; }

  std::function<void(TCustomDXTimer& sender, uint32_t lagCount)> OnTimer;
  std::function<void(TCustomDXTimer& sender)> OnActivate;
  std::function<void(TCustomDXTimer& sender)> OnDeactivate;
  // Whether the application is active now (unset: always).
  std::function<bool()> ApplicationActive;

  // While the owner is being set up, Enabled is only stored; Loaded starts the
  // timer when it is enabled.
  void BeginLoading() { loading_ = true; }
  void Loaded();

  // The application gained or lost activation.
  void AppActivated();
  void AppDeactivated();

  // Whether the tick routine is hooked into the message loop's idle time.
  bool Hooked() const { return hooked_; }
  // The millisecond-clock reading at which the next tick is due; none while
  // unhooked. A due time already passed means "now".
  std::optional<uint32_t> NextDue() const;
  // The tick routine, called by the message loop when it is idle.
  void DoIdle();

 private:
  void Start();
  void Stop();
  void Hook();

  platform::Clock& clock_;
  bool enabled_ = true;
  bool loading_ = false;
  bool started_ = false;
  bool hooked_ = false;
  uint32_t interval_ = 1000;
  uint32_t divisor_ = 1000;
  uint32_t oldTime_ = 0;
  uint32_t windowStart_ = 0;
  uint32_t ticks_ = 0;
  uint32_t framesPerSecond_ = 0;
};

class TDXTimer : public TCustomDXTimer {
 public:
  using TCustomDXTimer::TCustomDXTimer;
};

}  // namespace engine
