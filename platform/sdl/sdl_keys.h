// The one table from SDL's physical keys to the game's virtual-key codes. Key
// presses, key releases and the held-key state all go through it, so a key means
// the same wherever the game looks at it, whatever the keyboard layout.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

namespace platform::sdl {

// The virtual-key code of a physical key; 0 for keys the game has no code for.
uint16_t VirtualKeyFromScancode(SDL_Scancode scancode);

}  // namespace platform::sdl
