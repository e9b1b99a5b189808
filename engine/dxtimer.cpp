/*
 * Ticks a frame timer from the message loop's idle time. started_ records that the timer runs and
 * hooked_ that it may tick now. Hook resets the reference times, and with ActiveOnly, activation
 * changes hook or unhook a started timer. DoIdle calls OnTimer once Interval milliseconds have
 * passed since the last tick and keeps a ticks-per-second figure.
 */
#include "engine/dxtimer.h"

#include <algorithm>

#include "core/random.h"

namespace engine {

TCustomDXTimer::TCustomDXTimer(platform::Clock& clock) : clock_(clock) {}

void TCustomDXTimer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (loading_) return;
  if (enabled_)
    Start();
  else
    Stop();
}

void TCustomDXTimer::SetInterval(uint32_t value) {
  if (interval_ == value) return;
  interval_ = value;
  // divisor_ is never 0, so an Interval of 0 divides by 1 in DoIdle.
  divisor_ = std::max<uint32_t>(value, 1);
}

void TCustomDXTimer::Loaded() {
  loading_ = false;
  if (enabled_) Start();
}

void TCustomDXTimer::Hook() {
  hooked_ = true;
  oldTime_ = clock_.Milliseconds();
  windowStart_ = oldTime_;
}

void TCustomDXTimer::Start() {
  Stop();
  if (!ActiveOnly || !ApplicationActive || ApplicationActive()) Hook();
  started_ = true;
}

void TCustomDXTimer::Stop() {
  if (!started_) return;
  hooked_ = false;
  started_ = false;
}

void TCustomDXTimer::AppActivated() {
  if (OnActivate) OnActivate(*this);
  if (started_ && ActiveOnly) Hook();
}

void TCustomDXTimer::AppDeactivated() {
  if (OnDeactivate) OnDeactivate(*this);
  if (started_ && ActiveOnly) hooked_ = false;
}

std::optional<uint32_t> TCustomDXTimer::NextDue() const {
  if (!hooked_) return std::nullopt;
  return oldTime_ + interval_;
}

void TCustomDXTimer::DoIdle() {
  if (!hooked_) return;
  uint32_t now = clock_.Milliseconds();
  uint32_t elapsed = now - oldTime_;  // wraps with the clock
  if (elapsed < interval_) return;
  oldTime_ = now;
  // Example: interval 16 with 50 ms since the last tick gives lagCount 50/16 = 3; it is at least 1
  // even with interval 0.
  uint32_t lagCount = std::max<uint32_t>(elapsed / divisor_, 1);

  ++ticks_;
  uint32_t window = std::max<uint32_t>(now - windowStart_, 1);
  if (window >= 1000) {
    framesPerSecond_ = uint32_t(core::RoundHalfEven(double(ticks_) * 1000.0 / double(window)));
    ticks_ = 0;
    windowStart_ = now;
  }
  if (OnTimer) OnTimer(*this, lagCount);
}

}  // namespace engine
