/*
 * Tracks held keys and focus from events alone; key codes of 256 and above are never stored and
 * always read as up, and other event kinds change nothing.
 */
#include "platform/held_input.h"

namespace platform {

void HeldInput::Take(const Event& event) {
  switch (event.kind) {
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      SetKeyDown(event.key, event.kind == EventKind::KeyDown);
      break;
    case EventKind::Activate:
      foreground_ = true;
      break;
    case EventKind::Deactivate:
      foreground_ = false;
      break;
    default:
      break;
  }
}

bool HeldInput::IsKeyDown(uint16_t virtualKey) const {
  return virtualKey < keys_.size() && keys_[virtualKey];
}

void HeldInput::SetKeyDown(uint16_t virtualKey, bool down) {
  if (virtualKey < keys_.size()) keys_[virtualKey] = down;
}

}  // namespace platform
