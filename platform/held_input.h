// Held keys and window focus as the events taken so far leave them: the answers
// of an event source that has no window system to ask (test doubles, replays).
#pragma once

#include <array>
#include <cstdint>

#include "platform/events.h"

namespace platform {

class HeldInput {
 public:
  // Key downs and ups move the held keys; Activate and Deactivate the focus.
  void Take(const Event& event);

  bool IsKeyDown(uint16_t virtualKey) const;
  void SetKeyDown(uint16_t virtualKey, bool down);
  bool HasForeground() const { return foreground_; }
  void SetForeground(bool foreground) { foreground_ = foreground; }

 private:
  std::array<bool, 256> keys_{};
  bool foreground_ = true;
};

}  // namespace platform
