/*
 * For each key code below 256, keeps the Shift, Alt and Ctrl bits held at its press; KeyUp ORs
 * them into the release's bits and clears the slot, and codes of 256 or more pass through
 * unchanged.
 */
#include "input/key_modifiers.h"

#include "platform/keys.h"

namespace input {
namespace {

constexpr uint8_t kModifierBits =
    platform::kShiftShift | platform::kShiftAlt | platform::kShiftCtrl;

}  // namespace

void TKeyModifiers::KeyDown(uint16_t key, uint8_t shift) {
  if (key < atPress_.size()) atPress_[key] = shift & kModifierBits;
}

uint8_t TKeyModifiers::KeyUp(uint16_t key, uint8_t shift) {
  if (key >= atPress_.size()) return shift;
  const uint8_t held = atPress_[key];
  atPress_[key] = 0;
  return shift | held;
}

}  // namespace input
