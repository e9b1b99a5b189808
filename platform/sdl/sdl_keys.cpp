/*
 * Maps SDL physical keys to the game's virtual-key codes. Runs of keys that SDL numbers one after
 * another (letters, digits 1 to 9, both blocks of function keys, keypad 1 to 9) become an offset
 * from the first key of the run. Every other key goes through a switch, and any key the switch
 * does not name gives 0.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/keys.h"

namespace platform::sdl {

uint16_t VirtualKeyFromScancode(SDL_Scancode scancode) {
  // A key in a run gives the first code plus its distance from the run's start. For example,
  // SDL_SCANCODE_C is two past SDL_SCANCODE_A, so it gives kVkA + 2.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return uint16_t(kVkA + (scancode - SDL_SCANCODE_A));
  // The digit row runs 1..9 then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return uint16_t(kVk0 + 1 + (scancode - SDL_SCANCODE_1));
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return uint16_t(kVkF1 + (scancode - SDL_SCANCODE_F1));
  // SDL numbers F13 to F24 in a block of their own, apart from F1 to F12. So they get their own
  // range, and it carries on the virtual run: F13 gives kVkF12 + 1.
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
    return uint16_t(kVkF12 + 1 + (scancode - SDL_SCANCODE_F13));
  // Keypad 1 to 9 follow the same rule. KP_5 is four past KP_1, so it gives kVkNumpad0 + 5.
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
    return uint16_t(kVkNumpad0 + 1 + (scancode - SDL_SCANCODE_KP_1));

  // SDL puts 0 after 9 on both the digit row and the keypad, so neither 0 fits the offset ranges
  // above. Both are named in this switch instead.
  switch (scancode) {
    case SDL_SCANCODE_0:
      return kVk0;
    case SDL_SCANCODE_KP_0:
      return kVkNumpad0;
    // Both Enter keys and SDL's second return code give one virtual code, so the game cannot tell
    // them apart.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return kVkReturn;
    case SDL_SCANCODE_ESCAPE:
      return kVkEscape;
    case SDL_SCANCODE_BACKSPACE:
      return kVkBack;
    case SDL_SCANCODE_TAB:
      return 0x09;
    case SDL_SCANCODE_SPACE:
      return kVkSpace;
    case SDL_SCANCODE_CAPSLOCK:
      return kVkCapital;
    case SDL_SCANCODE_LSHIFT:
    // The left and right copies of Shift, Ctrl and Alt each collapse to one code, so the game
    // never sees which side was pressed.
    case SDL_SCANCODE_RSHIFT:
      return kVkShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return kVkControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return kVkMenu;
    // The two GUI keys get separate codes, unlike the modifiers above.
    case SDL_SCANCODE_LGUI:
      return 0x5B;
    case SDL_SCANCODE_RGUI:
      return 0x5C;
    case SDL_SCANCODE_APPLICATION:
      return 0x5D;
    case SDL_SCANCODE_LEFT:
      return kVkLeft;
    case SDL_SCANCODE_UP:
      return kVkUp;
    case SDL_SCANCODE_RIGHT:
      return kVkRight;
    case SDL_SCANCODE_DOWN:
      return kVkDown;
    case SDL_SCANCODE_PAGEUP:
      return 0x21;
    case SDL_SCANCODE_PAGEDOWN:
      return 0x22;
    case SDL_SCANCODE_END:
      return 0x23;
    case SDL_SCANCODE_HOME:
      return 0x24;
    case SDL_SCANCODE_PRINTSCREEN:
      return 0x2C;
    case SDL_SCANCODE_INSERT:
      return 0x2D;
    case SDL_SCANCODE_DELETE:
      return 0x2E;
    case SDL_SCANCODE_PAUSE:
      return 0x13;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return 0x90;
    case SDL_SCANCODE_SCROLLLOCK:
      return 0x91;
    case SDL_SCANCODE_KP_MULTIPLY:
      return kVkMultiply;
    case SDL_SCANCODE_KP_PLUS:
      return kVkAdd;
    case SDL_SCANCODE_KP_MINUS:
      return kVkSubtract;
    case SDL_SCANCODE_KP_PERIOD:
      return kVkDecimal;
    case SDL_SCANCODE_KP_DIVIDE:
      return kVkDivide;
    // Punctuation by its place on a US keyboard, as the window system numbers it.
    case SDL_SCANCODE_SEMICOLON:
      return 0xBA;
    case SDL_SCANCODE_EQUALS:
      return 0xBB;
    case SDL_SCANCODE_COMMA:
      return 0xBC;
    case SDL_SCANCODE_MINUS:
      return 0xBD;
    case SDL_SCANCODE_PERIOD:
      return 0xBE;
    case SDL_SCANCODE_SLASH:
      return 0xBF;
    case SDL_SCANCODE_GRAVE:
      return 0xC0;
    case SDL_SCANCODE_LEFTBRACKET:
      return 0xDB;
    case SDL_SCANCODE_BACKSLASH:
      return 0xDC;
    case SDL_SCANCODE_RIGHTBRACKET:
      return 0xDD;
    case SDL_SCANCODE_APOSTROPHE:
      return 0xDE;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return 0xE2;
    // Every scancode not caught above ends here as 0, for example the keypad's equals key or the
    // media keys.
    default:
      return 0;
  }
}

}  // namespace platform::sdl
