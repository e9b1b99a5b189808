// The mouse's hot zones of each screen: where a pointer selects an item and
// which hover flag it sets. Button zones take their sizes from the buttons'
// pictures, so they follow whatever the image list holds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace input {

struct THotZone {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  bool* Hover = nullptr;  // the flag a pointer inside sets
  uint8_t Item = 0;       // the item it selects; 0 leaves the selection alone

  // Every bound is strict: a point on an edge is outside.
  bool Contains(int32_t x, int32_t y) const {
    return Left < x && x < Right && Top < y && y < Bottom;
  }
};

// The zones of screen in the order they are tested (a later match overrides
// an earlier one); empty on screens without zones ("Game", "GameOver", ...).
std::vector<THotZone> HotZones(const std::string& screen);

}  // namespace input
