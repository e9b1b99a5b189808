/*
 * Checks VirtualKeyFromScancode, which turns SDL physical scancodes into the game's key codes. A
 * table of expected codes covers letters, digits, function keys, keypad, arrows, editing keys and
 * modifiers. Left and right modifiers share one code, as do both enter keys, and unmapped keys
 * give 0. A second test walks every scancode SDL numbers from A to F12 and requires each nonzero
 * code to be below 256 and produced only once.
 */
#include "platform/sdl/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using platform::sdl::VirtualKeyFromScancode;

TEST(SdlKeys, PhysicalKeysGiveTheGamesKeyCodes) {
  struct Case {
    SDL_Scancode scancode;
    uint16_t virtualKey;
  };
  const Case cases[] = {
      {SDL_SCANCODE_A, 0x41},      {SDL_SCANCODE_J, 0x4A},       {SDL_SCANCODE_Z, 0x5A},
      {SDL_SCANCODE_1, 0x31},      {SDL_SCANCODE_9, 0x39},       {SDL_SCANCODE_0, 0x30},
      {SDL_SCANCODE_F1, 0x70},     {SDL_SCANCODE_F2, 0x71},      {SDL_SCANCODE_F12, 0x7B},
      {SDL_SCANCODE_KP_0, 0x60},   {SDL_SCANCODE_KP_2, 0x62},    {SDL_SCANCODE_KP_8, 0x68},
      {SDL_SCANCODE_KP_9, 0x69},   {SDL_SCANCODE_KP_PLUS, 0x6B}, {SDL_SCANCODE_KP_MINUS, 0x6D},
      {SDL_SCANCODE_LEFT, 0x25},   {SDL_SCANCODE_UP, 0x26},      {SDL_SCANCODE_RIGHT, 0x27},
      {SDL_SCANCODE_DOWN, 0x28},   {SDL_SCANCODE_RETURN, 0x0D},  {SDL_SCANCODE_KP_ENTER, 0x0D},
      {SDL_SCANCODE_ESCAPE, 0x1B}, {SDL_SCANCODE_SPACE, 0x20},   {SDL_SCANCODE_BACKSPACE, 0x08},
      {SDL_SCANCODE_LSHIFT, 0x10}, {SDL_SCANCODE_RSHIFT, 0x10},  {SDL_SCANCODE_LCTRL, 0x11},
      {SDL_SCANCODE_RCTRL, 0x11},  {SDL_SCANCODE_LALT, 0x12},    {SDL_SCANCODE_CAPSLOCK, 0x14},
      {SDL_SCANCODE_MINUS, 0xBD},  {SDL_SCANCODE_UNKNOWN, 0},    {SDL_SCANCODE_MUTE, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.virtualKey) << SDL_GetScancodeName(c.scancode);
}

TEST(SdlKeys, NoTwoKeysOfTheMainBlockShareACode) {
  // Letters, digits and function keys must stay distinct, or one key would act
  // for another in the key table.
  std::vector<int> seen(256, 0);
  // Unmapped scancodes in this range give 0 and are skipped; only real codes have to be unique.
  for (int s = SDL_SCANCODE_A; s <= SDL_SCANCODE_F12; ++s) {
    uint16_t vk = VirtualKeyFromScancode(SDL_Scancode(s));
    if (vk == 0) continue;
    EXPECT_LT(vk, 256);
    EXPECT_EQ(++seen[vk], 1) << "code " << vk << " given twice";
  }
}

}  // namespace
