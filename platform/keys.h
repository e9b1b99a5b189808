// Virtual-key codes: the key numbers the game's key table and key handlers use,
// whatever the platform calls its keys.
#pragma once

#include <cstdint>

namespace platform {

enum VirtualKey : uint16_t {
  kVkBack = 0x08,
  kVkReturn = 0x0D,
  kVkShift = 0x10,
  kVkControl = 0x11,
  kVkMenu = 0x12,  // Alt
  kVkCapital = 0x14,
  kVkEscape = 0x1B,
  kVkSpace = 0x20,
  kVkLeft = 0x25,
  kVkUp = 0x26,
  kVkRight = 0x27,
  kVkDown = 0x28,
  kVk0 = 0x30,        // '0'..'9' are 0x30..0x39
  kVkA = 0x41,        // 'A'..'Z' are 0x41..0x5A
  kVkNumpad0 = 0x60,  // numeric pad 0..9 are 0x60..0x69
  kVkMultiply = 0x6A,
  kVkAdd = 0x6B,
  kVkSubtract = 0x6D,
  kVkDecimal = 0x6E,
  kVkDivide = 0x6F,
  kVkF1 = 0x70,  // F1..F12 are 0x70..0x7B
  kVkF2 = 0x71,
  kVkF12 = 0x7B,
};

// Modifier and button flags that come with key and mouse events.
enum ShiftFlag : uint8_t {
  kShiftShift = 1 << 0,
  kShiftAlt = 1 << 1,
  kShiftCtrl = 1 << 2,
  kShiftLeft = 1 << 3,
  kShiftRight = 1 << 4,
  kShiftMiddle = 1 << 5,
  kShiftDouble = 1 << 6,
};

}  // namespace platform
