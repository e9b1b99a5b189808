/*
 * Maps released keys to typed characters and edits length-bounded text.
 */
#include "input/text_entry.h"

#include "platform/keys.h"

namespace input {

char TypedCharacter(uint16_t key, bool shiftHeld, bool capsLock) {
  using platform::kVk0;
  using platform::kVkA;
  if (key >= kVk0 && key <= kVk0 + 9) return char(key);
  // Letter key codes are those of the capital letters, so adding 32 gives the small letter.
  if (key >= kVkA && key <= kVkA + 25) return shiftHeld || capsLock ? char(key) : char(key + 32);
  return 0;
}

void AppendLimited(std::string& text, char c, size_t limit) {
  if (text.size() < limit) text += c;
}

void RemoveLast(std::string& text) {
  if (!text.empty()) text.pop_back();
}

}  // namespace input
