/*
 * Hands the recorded events out in order, kept by one index into the recording, and after the last
 * one a single Terminate. The manual clock is moved only inside WaitEventUntil: to the next
 * event's moment when that falls by the deadline, else to the deadline.
 */
#include "tools/replay/playback_events.h"

namespace tools {

PlaybackEventSource::PlaybackEventSource(platform::fake::ManualClock& clock,
                                         const Recording& recording)
    : clock_(clock), recording_(recording) {}

uint64_t PlaybackEventSource::NextMoment() const {
  // Past the last event, the recording's end moment serves as the moment of the closing Terminate.
  return next_ < recording_.events.size() ? recording_.events[next_].atUs : recording_.endUs;
}

bool PlaybackEventSource::Due(uint64_t limitUs) const {
  // Once the Terminate has gone out nothing is ever due again.
  if (next_ >= recording_.events.size() && endDelivered_) return false;
  return NextMoment() <= limitUs;
}

void PlaybackEventSource::Hand(platform::Event& event) {
  using platform::EventKind;
  if (next_ >= recording_.events.size()) {
    endDelivered_ = true;
    event = platform::Event{};
    event.kind = EventKind::Terminate;
    return;
  }
  const ReplayEvent& e = recording_.events[next_++];
  event = e.event;
  held_.Take(event);
  // Caps Lock changes only on key events, as the recording took it only then.
  if (event.kind == EventKind::KeyDown || event.kind == EventKind::KeyUp) capsLock_ = e.capsLock;
}

bool PlaybackEventSource::PollEvent(platform::Event& event) {
  if (!Due(clock_.Microseconds())) return false;
  Hand(event);
  return true;
}

bool PlaybackEventSource::WaitEventUntil(platform::Event& event, uint64_t deadlineMicroseconds) {
  if (PollEvent(event)) return true;
  if (Due(deadlineMicroseconds)) {
    // The clock jumps to the event's stamp, not to the deadline, so the game reads the same time
    // it read when recording.
    clock_.AdvanceTo(NextMoment());
    Hand(event);
    return true;
  }
  clock_.AdvanceTo(deadlineMicroseconds);
  return false;
}

platform::JoystickState PlaybackEventSource::Joystick(int index) {
  if (index != 0) return {};
  ++joystickReads_;
  // Every read is counted, and each change applies from its read number on: with changes at reads
  // 3 and 7, reads 1-2 give the default state, 3-6 the first change, 7 onward the second.
  while (nextJoystick_ < recording_.joystick.size() &&
         recording_.joystick[nextJoystick_].read <= joystickReads_)
    joystick_ = recording_.joystick[nextJoystick_++].state;
  return joystick_;
}

}  // namespace tools
