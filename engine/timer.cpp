/*
 * Schedules OnTimer against a wrapping millisecond clock. Enabling or changing the interval
 * recomputes the due time, and the message loop polls NextDue and FireIfDue.
 */
#include "engine/timer.h"

namespace engine {

void TTimer::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Restart();
}

void TTimer::SetInterval(uint32_t value) {
  if (interval_ == value) return;
  interval_ = value;
  Restart();
}

void TTimer::Restart() {
  scheduled_ = Running();
  if (scheduled_) due_ = clock_.Milliseconds() + interval_;
}

std::optional<uint32_t> TTimer::NextDue() const {
  if (!scheduled_ || !Running()) return std::nullopt;
  return due_;
}

void TTimer::FireIfDue() {
  if (!scheduled_ || !Running()) return;
  uint32_t now = clock_.Milliseconds();
  // The signed difference keeps the test right when the clock wraps.
  if (int32_t(now - due_) < 0) return;
  // Keep the rhythm; after a long hold-up start afresh from now.
  due_ += interval_;
  // Example: due 1000, interval 100, now 1350. The due time becomes 1100, which has still passed,
  // so it moves to 1450.
  if (int32_t(now - due_) >= 0) due_ = now + interval_;
  if (OnTimer) OnTimer(*this);
}

}  // namespace engine
