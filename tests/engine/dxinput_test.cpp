/*
 * Tests TDXInput against a fake platform. The fixture binds up to three key codes per input state
 * and calls Loaded. Each test then sets held keys, foreground or joystick state on the fake, calls
 * Update and reads the combined States bits.
 */
#include "engine/dxinput.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "platform/keys.h"

namespace {

using engine::isButton1;
using engine::isButton32;
using engine::isDown;
using engine::isLeft;
using engine::isRight;
using engine::isUp;
using engine::TDXInput;

class DXInputTest : public ::testing::Test {
 protected:
  DXInputTest() {
    // Bindings are written before Loaded is called.
    input.Keyboard.KeyTable[isLeft] = {0x48, platform::kVkLeft, 0x64};
    input.Keyboard.KeyTable[isDown] = {platform::kVkControl, platform::kVkDown, 0};
    input.Keyboard.KeyTable[isRight] = {0x4C, 0x1FF, 0};  // a code past 255 is never on
    input.Loaded();
  }
  // Only changes the fake's key state; nothing is seen until the next Update.
  void Hold(uint16_t vk, bool down = true) { fake.events.SetKeyDown(vk, down); }

  platform::fake::FakePlatform fake;
  TDXInput input{&fake.events};
};

TEST_F(DXInputTest, AnyOfAStatesThreeKeysSetsIt) {
  // Each of the three codes alone sets isLeft, and its raw key byte reads 0x80 while held. Holding
  // 0xFF afterwards does not match the 0x1FF binding of isRight.
  for (uint16_t vk : {uint16_t(0x48), uint16_t(platform::kVkLeft), uint16_t(0x64)}) {
    Hold(vk);
    input.Update();
    EXPECT_TRUE(input.States[isLeft]) << vk;
    EXPECT_EQ(input.Keyboard.Keys[vk], 0x80);
    Hold(vk, false);
    input.Update();
    EXPECT_FALSE(input.States[isLeft]) << vk;
  }
  Hold(0xFF);
  input.Update();
  EXPECT_FALSE(input.States[isRight]);
}

TEST_F(DXInputTest, AStateClearedByItsUserStaysClearedUntilPressedAgain) {
  Hold(platform::kVkDown);
  input.Update();
  ASSERT_TRUE(input.States[isDown]);
  input.States.reset(isDown);  // the game took the press
  // With the key still held, two Updates keep the state clear.
  input.Update();
  input.Update();
  EXPECT_FALSE(input.States[isDown]);
  // A second key of the same state held as well changes nothing either.
  Hold(platform::kVkControl);
  input.Update();
  EXPECT_FALSE(input.States[isDown]);
  Hold(platform::kVkDown, false);
  Hold(platform::kVkControl, false);
  input.Update();
  EXPECT_FALSE(input.States[isDown]);
  Hold(platform::kVkControl);
  input.Update();
  EXPECT_TRUE(input.States[isDown]);
}

TEST_F(DXInputTest, NothingIsReadWhileTheWindowIsNotInFront) {
  Hold(platform::kVkLeft);
  // With ActiveOnly at its default, a background window gives no states and a zero key byte.
  fake.events.SetForeground(false);
  input.Update();
  EXPECT_FALSE(input.States[isLeft]);
  EXPECT_EQ(input.Keyboard.Keys[platform::kVkLeft], 0);
  input.ActiveOnly = false;
  input.Update();
  EXPECT_TRUE(input.States[isLeft]);
}

TEST_F(DXInputTest, JoystickAxesCountBeyondHalfTheRange) {
  struct Case {
    int x, y;
    uint32_t buttons;
    engine::TDXInputStates expected;
  };
  auto states = [](std::initializer_list<int> on) {
    engine::TDXInputStates s;
    for (int i : on)
      s.set(size_t(i));
    return s;
  };
  // Axes count only beyond half their range. 16384 and -16000 stay in the dead zone, while 17000
  // and -20000 count, and positive y means down. Button bit 0 maps to isButton1 and bit 31 to
  // isButton32.
  const Case cases[] = {
      {0, 0, 0, states({})},
      {-16000, 16384, 0, states({})},  // inside the dead zone
      {-20000, 0, 0, states({isLeft})},
      {32767, -32768, 0, states({isRight, isUp})},
      {0, 17000, 0, states({isDown})},
      {0, 0, 1u, states({isButton1})},
      {0, 0, 1u << 31, states({isButton32})},
  };
  for (const Case& c : cases) {
    fake.events.SetJoystick({true, c.x, c.y, c.buttons});
    input.Joystick.Update();
    EXPECT_EQ(input.Joystick.States, c.expected) << c.x << "," << c.y << " " << c.buttons;
  }
  // A joystick reported as absent yields no states, even with an extreme axis and a button set.
  fake.events.SetJoystick({false, -32768, 0, 1});
  input.Joystick.Update();
  EXPECT_TRUE(input.Joystick.States.none());
}

TEST_F(DXInputTest, KeyboardAndJoystickStatesAreCombined) {
  fake.events.SetJoystick({true, 30000, 0, 0});
  Hold(platform::kVkLeft);
  input.Update();
  EXPECT_TRUE(input.States[isLeft]);
  EXPECT_TRUE(input.States[isRight]);
  // The unbound mouse never adds a state.
  EXPECT_FALSE(input.Mouse.BindInputStates);
}

TEST(DXInput, WithoutAnInputServiceNoStateIsEverSet) {
  // With a null input service the keyboard never initializes and Update sets nothing.
  TDXInput input(nullptr);
  input.Keyboard.KeyTable[isUp] = {platform::kVkUp, 0, 0};
  input.Loaded();
  input.Update();
  EXPECT_FALSE(input.Keyboard.Initialized());
  EXPECT_TRUE(input.States.none());
}

}  // namespace
