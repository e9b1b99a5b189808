/*
 * Shared helpers for the keyboard and mouse handlers: the click sound, button highlighting and
 * sizes, and the answers on the yes/no question screens. Buttons are reached through Button, which
 * maps entries 1 to 7 onto game::Buttons and yields null outside that range, so every caller
 * tolerates absent entries.
 */
#include "input/selection.h"

#include <initializer_list>

#include "engine/image_list.h"
#include "game/furniture.h"
#include "game/shell_state.h"
#include "records/config.h"

namespace input {
namespace {

constexpr int kButtonCount = 7;

game::TMenuB* Button(int entry) {
  if (entry < 1 || entry > kButtonCount) return nullptr;
  return game::Buttons[size_t(entry)].get();
}

}  // namespace

void ClickSound(TShellActions& shell) {
  if (records::Cfg.SoundOn) shell.PlayClickSound();
}

void LightOnly(int first, int last, int item) {
  for (int entry = first; entry <= last; ++entry)
    SetLit(entry, false);
  // An item outside the range leaves them all dark; for example LightOnly(1, 3, 5) clears buttons
  // 1 to 3 and lights none.
  if (item >= first && item <= last) SetLit(item, true);
}

void SetLit(int entry, bool lit) {
  if (game::TMenuB* button = Button(entry)) button->Lit = lit;
}

int32_t ButtonWidth(int entry) {
  game::TMenuB* button = Button(entry);
  // Zero covers both an absent button and a button without a picture.
  return button && button->Image ? button->Image->Width() : 0;
}

int32_t ButtonHeight(int entry) {
  game::TMenuB* button = Button(entry);
  return button && button->Image ? button->Image->Height() : 0;
}

bool IsQuestionScreen(const std::string& screen) {
  return screen == "Exit?" || screen == "ExitGame?" || screen == "Clear?";
}

void AnswerExitGame(TShellActions& shell) {
  if (game::CurItem == kYes)
    shell.EndFromExitGame();
  else
    shell.ResumeFromExitGame();
}

void AnswerExit(TShellActions& shell) {
  if (game::CurItem == kYes)
    shell.ConfirmExit();
  else
    shell.CancelExit();
}

bool AnyHoverFlag() {
  using namespace game;
  // Returns at the first set flag of these seventeen.
  for (bool flag : {HoverButton1, HoverButton2, HoverButton3, HoverButton4, HoverButton5,
                    HoverButton6, HoverWin, HoverFull, HoverMusicOn, HoverMusicOff, HoverSoundOn,
                    HoverSoundOff, HoverField, HoverBack, HoverYes, HoverNo, HoverCheck})
    if (flag) return true;
  return false;
}

void ClearHoverFlagsButCheck() {
  const bool check = game::HoverCheck;
  game::ClearHoverFlags();
  game::HoverCheck = check;
}

}  // namespace input
