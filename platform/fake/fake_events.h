// Events pushed by a test, now or at a later moment of the manual clock, and
// input state set by hand. Waiting moves the clock to the next pushed event or
// to the deadline.
#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "platform/events.h"
#include "platform/fake/fake_clock.h"
#include "platform/held_input.h"

namespace platform::fake {

class FakeEventSource : public EventSource {
 public:
  explicit FakeEventSource(ManualClock& clock) : clock_(clock) {}

  // Queues an event to be taken at once.
  void Push(const Event& event) { ready_.push_back(event); }
  // Queues an event for the moment delayMs from now.
  void PushAfter(uint32_t delayMs, const Event& event);
  // Shorthands for common events.
  void PushKey(EventKind kind, uint16_t key, uint8_t shift = 0);
  void PushMouse(EventKind kind, int x, int y, MouseButton button = MouseButton::Left,
                 uint8_t shift = 0);
  void Push(EventKind kind);

  bool PollEvent(Event& event) override;
  bool WaitEventUntil(Event& event, uint64_t deadlineMicroseconds) override;

  // Held keys follow the key events taken; they can also be set directly.
  void SetKeyDown(uint16_t virtualKey, bool down) { held_.SetKeyDown(virtualKey, down); }
  bool IsKeyDown(uint16_t virtualKey) override { return held_.IsKeyDown(virtualKey); }
  void SetCapsLock(bool on) { capsLock_ = on; }
  bool CapsLockOn() override { return capsLock_; }
  // Foreground follows Activate and Deactivate events taken; or set directly.
  void SetForeground(bool foreground) { held_.SetForeground(foreground); }
  bool HasForeground() override { return held_.HasForeground(); }
  void SetJoystick(const JoystickState& state) { joystick_ = state; }
  JoystickState Joystick(int index) override;

  // How often the program waited, and how many of those waits returned at once
  // with nothing to do (a loop that spins shows up here).
  uint64_t Waits() const { return waits_; }
  uint64_t EmptyWaits() const { return emptyWaits_; }
  bool Idle() const { return ready_.empty() && scheduled_.empty(); }

 private:
  ManualClock& clock_;
  std::deque<Event> ready_;
  std::multimap<uint64_t, Event> scheduled_;  // by due moment, in push order
  HeldInput held_;
  bool capsLock_ = false;
  JoystickState joystick_;
  uint64_t waits_ = 0;
  uint64_t emptyWaits_ = 0;
};

}  // namespace platform::fake
