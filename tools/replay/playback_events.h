// The event source of a playback: hands the recorded events to the game when
// the manual clock reaches their moments, moves the clock in the game's waits
// as the recording's virtual clock moved, and answers held keys, Caps Lock,
// focus and the joystick as they stood in the recording. After the recording's
// end it asks the program to end (a Terminate event), in case the game was
// still running when the recording stopped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/events.h"
#include "platform/fake/fake_clock.h"
#include "platform/held_input.h"
#include "tools/replay/replay_file.h"

namespace tools {

class PlaybackEventSource : public platform::EventSource {
 public:
  PlaybackEventSource(platform::fake::ManualClock& clock, const Recording& recording);

  bool PollEvent(platform::Event& event) override;
  bool WaitEventUntil(platform::Event& event, uint64_t deadlineMicroseconds) override;
  bool IsKeyDown(uint16_t virtualKey) override { return held_.IsKeyDown(virtualKey); }
  bool CapsLockOn() override { return capsLock_; }
  bool HasForeground() override { return held_.HasForeground(); }
  platform::JoystickState Joystick(int index) override;

  // Events handed out so far, and whether the end-of-recording Terminate went out.
  size_t Delivered() const { return next_; }
  bool EndReached() const { return endDelivered_; }

 private:
  // The next recorded event, or the closing Terminate, if due by limitUs.
  bool Due(uint64_t limitUs) const;
  uint64_t NextMoment() const;
  void Hand(platform::Event& event);

  platform::fake::ManualClock& clock_;
  const Recording& recording_;
  size_t next_ = 0;
  bool endDelivered_ = false;
  platform::HeldInput held_;
  bool capsLock_ = false;
  uint64_t joystickReads_ = 0;
  size_t nextJoystick_ = 0;
  platform::JoystickState joystick_;
};

}  // namespace tools
