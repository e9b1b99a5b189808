// The modifiers a key release acts with: those held when the key went down
// together with those still held at its release. A quick typist lets go of
// Shift (or Alt) a moment before the letter (or Enter), and the release must
// still count as Shift+letter (or Alt+Enter).
#pragma once

#include <array>
#include <cstdint>

namespace input {

class TKeyModifiers {
 public:
  // Remembers the modifiers held as key went down.
  void KeyDown(uint16_t key, uint8_t shift);
  // shift with the remembered modifiers of key added; forgets them.
  uint8_t KeyUp(uint16_t key, uint8_t shift);

 private:
  std::array<uint8_t, 256> atPress_{};
};

}  // namespace input
