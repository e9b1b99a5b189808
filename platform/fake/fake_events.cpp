/*
 * Feeds test events to the program and moves the manual clock forward instead of really waiting.
 */
#include "platform/fake/fake_events.h"

namespace platform::fake {

void FakeEventSource::PushAfter(uint32_t delayMs, const Event& event) {
  scheduled_.emplace(clock_.Microseconds() + uint64_t(delayMs) * 1000, event);
}

void FakeEventSource::PushKey(EventKind kind, uint16_t key, uint8_t shift) {
  Event e;
  e.kind = kind;
  e.key = key;
  e.shift = shift;
  Push(e);
}

void FakeEventSource::PushMouse(EventKind kind, int x, int y, MouseButton button, uint8_t shift) {
  Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  e.shift = shift;
  Push(e);
}

void FakeEventSource::Push(EventKind kind) {
  Event e;
  e.kind = kind;
  Push(e);
}

bool FakeEventSource::PollEvent(Event& event) {
  // Scheduled events whose moment has come join the ready ones in order.
  while (!scheduled_.empty() && scheduled_.begin()->first <= clock_.Microseconds()) {
    ready_.push_back(scheduled_.begin()->second);
    scheduled_.erase(scheduled_.begin());
  }
  if (ready_.empty()) return false;
  event = ready_.front();
  ready_.pop_front();
  // Held keys and foreground change only when an event is taken, not when it is pushed.
  held_.Take(event);
  return true;
}

bool FakeEventSource::WaitEventUntil(Event& event, uint64_t deadlineMicroseconds) {
  ++waits_;
  if (PollEvent(event)) return true;
  // The clock jumps to the next scheduled event if it is due by the deadline, so a wait never
  // skips past it.
  if (!scheduled_.empty() && scheduled_.begin()->first <= deadlineMicroseconds) {
    clock_.AdvanceTo(scheduled_.begin()->first);
    return PollEvent(event);
  }
  // A wait whose deadline had already passed counts as empty, which exposes a loop that spins.
  if (deadlineMicroseconds <= clock_.Microseconds()) ++emptyWaits_;
  clock_.AdvanceTo(deadlineMicroseconds);
  return false;
}

JoystickState FakeEventSource::Joystick(int index) {
  return index == 0 ? joystick_ : JoystickState{};
}

}  // namespace platform::fake
