// A recorded game: where the clock started (the random seed follows from it),
// the settings file the game started with, and everything the player did, each
// stamped with the clock reading at which the game took it. Kept as plain text
// so that a recording can be read, diffed and mended by hand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events.h"

namespace tools {

// One input event as the game received it.
struct ReplayEvent {
  uint64_t atUs = 0;  // the game's clock when it took the event
  platform::Event event;
  bool capsLock = false;  // Caps Lock as it stood when the event was taken
};

// The joystick as the game's Nth read of it found it (reads are counted from 1;
// only changes are kept).
struct ReplayJoystick {
  uint64_t read = 0;
  platform::JoystickState state;
};

struct Recording {
  uint64_t startUs = 0;
  // Config.cfg as it was before the start; none for a first start.
  std::optional<std::vector<uint8_t>> settings;
  std::vector<ReplayEvent> events;  // in the order taken, times never falling
  std::vector<ReplayJoystick> joystick;
  // The clock when the recording stopped.
  uint64_t endUs = 0;
  // The game sent a score to the world table during the recording. Its answer
  // comes from another thread at a moment no clock reading fixes, so the
  // frames run while waiting for it, and all that follows, may differ.
  bool sentScore = false;
};

// The text of a recording.
std::string FormatRecording(const Recording& recording);

// Reads a recording; false with a message naming the line when the text is not
// one (the recording is then left partly filled).
bool ParseRecording(std::string_view text, Recording& recording, std::string& error);

// The names used for event kinds in the text ("keydown", "mousemove", ...).
std::string_view EventKindName(platform::EventKind kind);
std::optional<platform::EventKind> EventKindFromName(std::string_view name);

}  // namespace tools
