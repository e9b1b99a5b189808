// Typing into the two text entries: the player's name on the name-entry screen
// and the Options text field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace input {

inline constexpr size_t kPlayerNameLength = 12;
inline constexpr size_t kAddTextLength = 10;

// The character a released key types: a digit of the main block, or a letter,
// capital when Shift is held or Caps Lock is on (Shift does not undo Caps
// Lock). 0 for every other key (the numeric pad, Space, punctuation...).
char TypedCharacter(uint16_t key, bool shiftHeld, bool capsLock);

// Appends c unless text already holds limit characters.
void AppendLimited(std::string& text, char c, size_t limit);
// Removes the last character, if there is one.
void RemoveLast(std::string& text);

}  // namespace input
