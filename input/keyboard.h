// Every key release that reaches the window: moving the selection, answering
// the questions, the two text entries, pause, window mode, game speed and the
// recording of a result on the name-entry screen. Actions come on release, so
// holding a key gives one action; steering the angler is not done here (he
// reads the keyboard device in every frame).
#pragma once

#include <cstdint>

#include "input/shell_actions.h"

namespace input {

// The slowest the game gets faster with the numeric pad's plus (a frame every
// 4 ms at most).
inline constexpr uint32_t kFastestFrameInterval = 4;

// key is the virtual-key code, rewritten in place as the steps go (Left is
// handled as Up, Right as Down, "Y" and "N" as Enter and Escape on the
// questions); shift holds the platform::ShiftFlag bits of Shift and Alt.
void FormKeyUp(TShellActions& shell, uint16_t& key, uint8_t shift);

// The keyboard's click on the name-entry screen: sends the result when the
// player asked for it, enters it in the table, saves, and shows the table.
// Stays on the screen when the server could not be reached.
void RecordResult(TShellActions& shell);

}  // namespace input
