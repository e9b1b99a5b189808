// The event source of a recording: takes the player's events from an inner
// source (the real window, or a script), hands them to the game stamped with
// the virtual clock's reading, and writes each one down. Every answer the game
// gets from here (held keys, Caps Lock, focus, joystick) follows from what was
// written down, so a playback can give the same answers.
//
// Events are handed out only from waits, never from a poll: each then gets a
// moment after the last one the game has seen, and a playback hands it out at
// exactly the same point of the game's message loop.
#pragma once

#include <cstdint>

#include "platform/events.h"
#include "platform/held_input.h"
#include "tools/replay/replay_file.h"
#include "tools/replay/virtual_clock.h"

namespace tools {

class RecordingEventSource : public platform::EventSource {
 public:
  // inner's waits are given deadlines on clock.Pace() (or on clock itself when
  // it has no pace).
  RecordingEventSource(VirtualClock& clock, platform::EventSource& inner, Recording& out);

  bool PollEvent(platform::Event& event) override;
  bool WaitEventUntil(platform::Event& event, uint64_t deadlineMicroseconds) override;
  bool IsKeyDown(uint16_t virtualKey) override { return held_.IsKeyDown(virtualKey); }
  bool CapsLockOn() override { return capsLock_; }
  bool HasForeground() override { return held_.HasForeground(); }
  platform::JoystickState Joystick(int index) override;

  // Ends the recording at the clock's present reading.
  void Finish();

 private:
  void Take(const platform::Event& event, uint64_t atUs);

  VirtualClock& clock_;
  platform::EventSource& inner_;
  Recording& out_;
  platform::HeldInput held_;
  bool capsLock_ = false;
  uint64_t joystickReads_ = 0;
  platform::JoystickState joystick_;
};

}  // namespace tools
