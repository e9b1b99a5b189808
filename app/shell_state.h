// The shell's unit-level variables that start-up and the window's handlers
// use; the screens, the frame loop and the input handlers share them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/canvas.h"

namespace app {

// The handle of the music module loaded last; 0 while none is loaded.
extern int32_t SongHandle;
// The current screen ("Menu", "Game", ...); empty until the menu is built.
extern std::string CurScreen;
extern uint8_t Paused;
extern int CurItem;
extern int ReturnItem;
extern engine::TColor HighlightColor;
// Frames drawn so far, wrapping at 256; every sprite's move count.
extern uint8_t FrameCount;

void ResetShellState();

}  // namespace app
