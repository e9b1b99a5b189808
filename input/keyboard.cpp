#include "input/keyboard.h"

#include <string>

#include "game/player.h"
#include "game/shell_state.h"
#include "input/mouse.h"
#include "input/selection.h"
#include "input/text_entry.h"
#include "platform/keys.h"
#include "records/config.h"

namespace input {
namespace {

using namespace game;      // the shell's shared variables
using namespace platform;  // the virtual-key codes
using records::Cfg;

constexpr uint16_t Letter(char c) {
  return uint16_t(kVkA + (c - 'A'));
}
constexpr uint16_t kVkN = Letter('N');
constexpr uint16_t kVkP = Letter('P');
constexpr uint16_t kVkY = Letter('Y');

constexpr uint8_t kMenuItems = 6;
constexpr uint8_t kOptionsItems = 5;
constexpr uint8_t kTableItems = 3;

// The item above, wrapping from the first to the last.
uint8_t Previous(uint8_t item, uint8_t count) {
  return item <= 1 || item > count ? count : uint8_t(item - 1);
}

// The item below, wrapping from the last to the first.
uint8_t Next(uint8_t item, uint8_t count) {
  return item >= count || item < 1 ? 1 : uint8_t(item + 1);
}

// The guards that come first: true when the release goes no further.
bool Guarded(TShellActions& shell, uint16_t key) {
  if (ErrorBoxUp) {
    // The release of the key that closed the connection error box.
    if (key == kVkReturn || key == kVkEscape || key == kVkSpace) ErrorBoxUp = false;
    return true;
  }
  if (shell.BonusCounting()) return true;
  if (CurScreen == "GameOver2") {
    shell.LeaveGameOver2();
    return true;
  }
  return false;
}

// Up and Down move the selection of the menu-like screens (wrapping) and of
// the questions (not wrapping); the mouse's hover flags give way.
void MoveSelection(TShellActions& shell, bool up) {
  ClearHoverFlagsButCheck();
  const std::string& screen = CurScreen;
  if (screen == "Menu" || screen == "HiScores" || screen == "Help") {
    const uint8_t count = screen == "Menu" ? kMenuItems : kTableItems;
    ClickSound(shell);
    CurItem = up ? Previous(CurItem, count) : Next(CurItem, count);
    LightOnly(1, count, CurItem);
  } else if (screen == "Options") {
    ClickSound(shell);
    CurItem = up ? Previous(CurItem, kOptionsItems) : Next(CurItem, kOptionsItems);
    SetLit(7, CurItem == kOptionsItems);
  } else if (IsQuestionScreen(screen)) {
    const uint8_t from = up ? kNo : kYes;
    if (CurItem == from) {
      ClickSound(shell);
      CurItem = up ? kYes : kNo;
    }
  }
}

// Escape on each screen: false when the handling of this release ends here.
bool Escape(TShellActions& shell) {
  const std::string screen = CurScreen;
  if (screen == "Exit?") {
    shell.CancelExit();
  } else if (screen == "EnterName") {
    shell.LeaveNameEntry(1);
  } else if (screen == "ExitGame?") {
    shell.ResumeFromExitGame();
    return false;
  } else if (screen == "Clear?") {
    shell.CloseClearQuestion();
  } else if (screen == "Menu") {
    shell.AskExit();
  } else if (screen == "Game") {
    if (!shell.PlayFrozen())
      shell.LeaveGame();
    else if (Paused)
      shell.ResumePlay();
    // During a level intro Escape does nothing.
  } else if (screen == "Options" || screen == "HiScores" || screen == "Help") {
    shell.BuildMenu();
  }
  return true;
}

void ChangeGameSpeed(TShellActions& shell, uint16_t key) {
  const uint32_t interval = shell.FrameInterval();
  if (key == kVkSubtract)
    shell.SetFrameInterval(interval + 1);
  else if (key == kVkAdd && interval > kFastestFrameInterval)
    shell.SetFrameInterval(interval - 1);
}

void Type(TShellActions& shell, uint16_t key, uint8_t shift) {
  if (key == kVkBack) {
    if (AddTextEditing) RemoveLast(Cfg.AddText);
    if (CurScreen == "EnterName") RemoveLast(PlayerName);
    return;
  }
  const char c = TypedCharacter(key, (shift & kShiftShift) != 0, shell.CapsLockOn());
  if (c == 0) return;
  if (AddTextEditing)
    AppendLimited(Cfg.AddText, c, kAddTextLength);
  else if (CurScreen == "EnterName")
    AppendLimited(PlayerName, c, kPlayerNameLength);
}

// Enter or Space without Alt.
void Confirm(TShellActions& shell) {
  const std::string screen = CurScreen;
  if (screen == "Clear?") {
    ClickSound(shell);
    // The keyboard's reset fills the table with 1000 down to 100.
    if (CurItem == kYes) records::ResetScores(100);
    shell.CloseClearQuestion();
  } else if (screen == "Options") {
    if (CurItem == 4)
      AddTextEditing = !AddTextEditing;
    else if (CurItem == 5)
      shell.BuildMenu();  // leaving by keyboard saves nothing
  } else if (screen == "EnterName") {
    RecordResult(shell);
  } else if (screen == "ExitGame?") {
    AnswerExitGame(shell);
  } else if (screen == "Exit?") {
    AnswerExit(shell);
  } else {
    KeyClick = true;
    DXDraw1Click(shell);
  }
}

}  // namespace

void RecordResult(TShellActions& shell) {
  if (Cfg.SendScore && !shell.SubmitScore()) return;  // try again, or leave with Escape
  if (TPlayer* angler = CurrentPlayer()) records::InsertScore(PlayerName, uint32_t(angler->Score));
  records::SaveConfig();
  shell.LeaveNameEntry(3);
  // The menu now has "HScores" selected: its click shows the new table.
  KeyClick = true;
  DXDraw1Click(shell);
}

void FormKeyUp(TShellActions& shell, uint16_t& key, uint8_t shift) {
  if (Guarded(shell, key)) return;
  if (key == kVkLeft) key = kVkUp;
  if (key == kVkRight) key = kVkDown;
  if (key == kVkUp) {
    AddTextEditing = false;
    MoveSelection(shell, true);
  }
  if (key == kVkDown) MoveSelection(shell, false);
  KeySum += key;
  if (IsQuestionScreen(CurScreen)) {
    if (key == kVkY) key = kVkReturn;
    if (key == kVkN) key = kVkEscape;
  }
  if (key == kVkEscape && !Escape(shell)) return;
  const bool alt = (shift & kShiftAlt) != 0;
  if (key == kVkReturn && alt) {
    Cfg.Windowed ^= 1;
    shell.ApplyWindowMode();
  }
  if (key == kVkP && CurScreen == "Game") {
    if (Paused)
      shell.ResumePlay();
    else
      shell.PausePlay();
  }
  if (key == kVkF12) shell.Minimize();
  ChangeGameSpeed(shell, key);
  Type(shell, key, shift);
  if ((key == kVkReturn || key == kVkSpace) && !alt) Confirm(shell);
}

}  // namespace input
