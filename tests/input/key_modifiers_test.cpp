// The modifiers a key release is handled with: those of its press count too,
// so a letter whose Shift was let go first still comes out capital.
#include "input/key_modifiers.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using namespace platform;

TEST(KeyModifiers, AReleaseKeepsTheModifiersOfItsPress) {
  struct Case {
    uint8_t atPress;
    uint8_t atRelease;
    uint8_t expected;
  };
  const Case cases[] = {
      {kShiftShift, 0, kShiftShift},  // Shift let go first
      {0, kShiftShift, kShiftShift},  // Shift pressed in between
      {kShiftAlt, 0, kShiftAlt},      // Alt+Enter typed quickly
      {kShiftShift | kShiftLeft, kShiftRight, kShiftShift | kShiftRight},  // buttons: as released
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    input::TKeyModifiers modifiers;
    modifiers.KeyDown('A', c.atPress);
    EXPECT_EQ(modifiers.KeyUp('A', c.atRelease), c.expected) << int(c.atPress);
  }
}

TEST(KeyModifiers, EachPressIsForgottenAtItsReleaseAndKeysAreApart) {
  input::TKeyModifiers modifiers;
  modifiers.KeyDown('A', kShiftShift);
  modifiers.KeyDown('B', 0);
  EXPECT_EQ(modifiers.KeyUp('B', 0), 0);
  EXPECT_EQ(modifiers.KeyUp('A', 0), kShiftShift);
  EXPECT_EQ(modifiers.KeyUp('A', 0), 0);  // a release with no press seen
  // Codes beyond the table pass their release modifiers through.
  modifiers.KeyDown(0x1234, kShiftShift);
  EXPECT_EQ(modifiers.KeyUp(0x1234, kShiftAlt), kShiftAlt);
}

}  // namespace
