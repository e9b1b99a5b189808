// The mouse on the picture: hovering selects an item of the current screen, a
// click activates it, and during play the movements and the left button steer
// the angler through MovedLeft, MovedRight and LeftDown.
#pragma once

#include <cstdint>

#include "input/shell_actions.h"
#include "platform/events.h"

namespace input {

// x and y are picture pixels, in a window and in full screen alike.
void DXDraw1MouseMove(TShellActions& shell, uint8_t shift, int32_t x, int32_t y);
// Activates the selected item: after a mouse click over a hot zone, a right
// button release, or a key that asked for it by setting KeyClick.
void DXDraw1Click(TShellActions& shell);
void DXDraw1MouseDown(TShellActions& shell, platform::MouseButton button, uint8_t shift, int32_t x,
                      int32_t y);
void DXDraw1MouseUp(TShellActions& shell, platform::MouseButton button, uint8_t shift, int32_t x,
                    int32_t y);

}  // namespace input
