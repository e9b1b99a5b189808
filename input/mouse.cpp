/*
 * Turns pointer movement and clicks on the picture into selection changes and screen actions. A
 * move records its horizontal direction for play, rebuilds the hover flags and CurItem from the
 * current screen's hot zones, then lets FinishMove relight buttons and play the click when the
 * item changed. A click, or a right-button release outside "Game", dispatches on CurScreen to a
 * per-screen handler that calls back into TShellActions. State lives in the shared game variables
 * and records::Cfg, so the keyboard handlers see the same CurItem and flags.
 */
#include "input/mouse.h"

#include <string>

#include "game/shell_state.h"
#include "input/hot_zones.h"
#include "input/selection.h"
#include "records/config.h"

namespace input {
namespace {

using namespace game;  // the shell's shared variables
using records::Cfg;

// After the zones: each screen shows the selection its own way.
void FinishMove(TShellActions& shell, uint8_t oldItem) {
  const std::string& screen = CurScreen;
  // Computed before relighting so the click sound plays only when the pointer reaches a different
  // item, not on every move within one.
  const bool changed = CurItem != oldItem;
  if (screen == "Menu") {
    LightOnly(1, 6, CurItem);
  } else if (screen == "Options") {
    // Buttons 1 to 6 follow the settings in every frame.
    SetLit(7, CurItem == 5);
  } else if (screen == "HiScores" || screen == "Help") {
    LightOnly(1, 3, CurItem);
  } else if (!IsQuestionScreen(screen)) {
    return;  // no selection here, and so no sound
  }
  if (changed) ClickSound(shell);
}

void ClickMenu(TShellActions& shell) {
  ClickSound(shell);
  switch (CurItem) {
    case 1:
      shell.StartPlay();
      break;
    case 2:
      shell.BuildOptions();
      break;
    case 3:
      shell.BuildHiScores();
      break;
    case 4:
      shell.BuildHelp();
      break;
    case 5:
      shell.OpenVisitPage();
      break;
    case 6:
      shell.AskExit();
      break;
    default:
      break;
  }
}

void MusicOn(TShellActions& shell) {
  Cfg.MusicOn = 1;
  // A nonzero handle means the menu song was loaded before, so it is restarted instead of loaded
  // again; StartSong turns music off again if loading fails.
  if (SongHandle != 0)
    shell.SongPlay(SongHandle);
  else
    shell.StartSong(kMenuSong, kCantLoadMusicRussian);
}

void MusicOff(TShellActions& shell) {
  Cfg.MusicOn = 0;
  if (SongHandle != 0) shell.SongStop(SongHandle);
}

void ClickOptions(TShellActions& shell) {
  ClickSound(shell);
  if (HoverMusicOn) {
    MusicOn(shell);
  } else if (HoverMusicOff) {
    MusicOff(shell);
  } else if (HoverSoundOn) {
    Cfg.SoundOn = 1;
  } else if (HoverSoundOff) {
    Cfg.SoundOn = 0;
  } else if (HoverWin) {
    if (Cfg.Windowed == 0) {
      Cfg.Windowed = 1;
      shell.ApplyWindowMode();
    }
  } else if (HoverFull) {
    if (Cfg.Windowed != 0) {
      Cfg.Windowed = 0;
      shell.ApplyWindowMode();
    }
  } else if (CurItem == 4) {
    // Item 4 with no option flag under the pointer starts editing the text field; any later click
    // ends it, because DXDraw1Click clears AddTextEditing first.
    AddTextEditing = true;
  } else if (CurItem == 5) {
    records::SaveConfig();
    shell.BuildMenu();
  }
}

void ClickHiScores(TShellActions& shell) {
  ClickSound(shell);
  switch (CurItem) {
    case 1:
      shell.AskClear();
      break;
    case 2:
      shell.OpenWorldTable();
      break;
    case 3:
      shell.BuildMenu();
      break;
    default:
      break;
  }
}

void ClickHelp(TShellActions& shell) {
  ClickSound(shell);
  switch (CurItem) {
    case 1:
      shell.TurnHelpPage(-1);
      break;
    case 2:
      shell.TurnHelpPage(+1);
      break;
    case 3:
      shell.BuildMenu();
      break;
    default:
      break;
  }
}

}  // namespace

void DXDraw1MouseMove(TShellActions& shell, uint8_t, int32_t x, int32_t y) {
  // Only the horizontal direction matters: x 300 after 310 gives -10, so MovedLeft is set and
  // MovedRight cleared, and an unchanged x clears both.
  const int64_t moved = int64_t(x) - LastMouseX;
  MovedRight = moved > 0;
  MovedLeft = moved < 0;
  LastMouseX = x;

  // Saved before the zones overwrite CurItem, so FinishMove can tell whether the selection
  // changed.
  const uint8_t oldItem = CurItem;
  ClearHoverFlags();
  // The pointer's picture pixel is the one tested, in a window and in full
  // screen alike: the presentation maps it onto the picture already.
  for (const THotZone& zone : HotZones(CurScreen)) {
    if (!zone.Contains(x, y)) continue;
    *zone.Hover = true;
    // Zones with Item 0 only raise their hover flag; where zones overlap, the last one listed sets
    // CurItem, and outside every zone CurItem keeps its value.
    if (zone.Item != 0) CurItem = zone.Item;
  }
  FinishMove(shell, oldItem);
}

void DXDraw1Click(TShellActions& shell) {
  // Every click, even one outside all zones, ends text editing and resets KeySum.
  AddTextEditing = false;
  KeySum = 0;
  // KeyClick lets a key activate the selection with no hover flag set; it is cleared so the next
  // mouse click needs its own zone.
  if (!AnyHoverFlag() && !KeyClick) return;  // outside every hot zone
  KeyClick = false;

  const std::string screen = CurScreen;
  if (screen == "GameOver2") {
    shell.LeaveGameOver2();
  } else if (screen == "ExitGame?") {
    ClickSound(shell);
    AnswerExitGame(shell);
  } else if (screen == "Exit?") {
    ClickSound(shell);
    AnswerExit(shell);
  } else if (screen == "Menu") {
    ClickMenu(shell);
  } else if (screen == "Options") {
    ClickOptions(shell);
  } else if (screen == "Clear?") {
    ClickSound(shell);
    // The mouse's reset fills the table with 10000 down to 1000.
    if (CurItem == kYes) records::ResetScores(1000);
    shell.CloseClearQuestion();
  } else if (screen == "HiScores") {
    ClickHiScores(shell);
  } else if (screen == "Help") {
    ClickHelp(shell);
  } else if (screen == "EnterName") {
    if (HoverCheck) Cfg.SendScore ^= 1;
  }
}

void DXDraw1MouseDown(TShellActions&, platform::MouseButton button, uint8_t, int32_t, int32_t) {
  if (button == platform::MouseButton::Left) LeftDown = true;
}

void DXDraw1MouseUp(TShellActions& shell, platform::MouseButton button, uint8_t, int32_t, int32_t) {
  if (button == platform::MouseButton::Left) {
    LeftDown = false;
  } else if (button == platform::MouseButton::Right && CurScreen != "Game") {
    // The right button clicks anywhere but in play, where it does nothing.
    DXDraw1Click(shell);
  }
}

}  // namespace input
