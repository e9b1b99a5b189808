#include "tools/replay/recording_events.h"

#include <algorithm>

namespace tools {

RecordingEventSource::RecordingEventSource(VirtualClock& clock, platform::EventSource& inner,
                                           Recording& out)
    : clock_(clock), inner_(inner), out_(out) {}

bool RecordingEventSource::PollEvent(platform::Event&) {
  // See the header: what has arrived waits for the game's next wait.
  return false;
}

bool RecordingEventSource::WaitEventUntil(platform::Event& event, uint64_t deadlineMicroseconds) {
  const uint64_t now = clock_.Microseconds();
  if (deadlineMicroseconds <= now) return false;
  platform::Event taken;
  bool got = false;
  if (clock_.Paced()) {
    got = inner_.WaitEventUntil(taken, clock_.RealFor(deadlineMicroseconds));
  } else {
    got = inner_.PollEvent(taken);
  }
  // Wake-ups carry nothing: a wait that ended on one just ends a little early
  // on the next pass.
  while (got && taken.kind == platform::EventKind::Wake)
    got = inner_.PollEvent(taken);
  if (!got) {
    clock_.AdvanceTo(deadlineMicroseconds);
    return false;
  }
  // After every moment the game has seen already, and not after the deadline.
  const uint64_t at =
      std::clamp(clock_.MomentNow(deadlineMicroseconds), now + 1, deadlineMicroseconds);
  clock_.AdvanceTo(at);
  Take(taken, at);
  event = taken;
  return true;
}

void RecordingEventSource::Take(const platform::Event& event, uint64_t atUs) {
  using platform::EventKind;
  held_.Take(event);
  if (event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp)
    capsLock_ = inner_.CapsLockOn();
  out_.events.push_back({atUs, event, capsLock_});
}

platform::JoystickState RecordingEventSource::Joystick(int index) {
  // The game reads only the first joystick.
  if (index != 0) return {};
  ++joystickReads_;
  const platform::JoystickState state = inner_.Joystick(0);
  if (state.present != joystick_.present || state.x != joystick_.x || state.y != joystick_.y ||
      state.buttons != joystick_.buttons) {
    out_.joystick.push_back({joystickReads_, state});
    joystick_ = state;
  }
  return joystick_;
}

void RecordingEventSource::Finish() {
  out_.endUs = clock_.Microseconds();
}

}  // namespace tools
