/*
 * Defines the shell's shared variables with their start values, and ResetShellState, which puts
 * each back to the value its definition gives. The hover flags have no initializer but start false
 * as globals. ClearHoverFlags lists all seventeen of them, so the reset and other callers clear
 * the same set.
 */
#include "game/shell_state.h"

namespace game {

std::string CurScreen;
uint8_t CurItem = 1;
uint8_t ReturnItem = 1;
core::OneBasedArray<engine::TSpriteRef<TMenuB>, 7> Buttons;
uint8_t Paused = 0;
uint8_t GameEnded = 0;
uint8_t HelpPage = 1;

engine::TSpriteRef<TFon> Background;
engine::TSpriteRef<TFonB> OptionsBack;
engine::TSpriteRef<TFonB> HiScoresBack;
engine::TSpriteRef<TFonB> HelpBack;
engine::TSpriteRef<THlp> HelpSheet;
engine::TSpriteRef<TAsk> Question;
engine::TSpriteRef<TLimitTime> LimitBar;
engine::TSpriteRef<TKotVOkne> WindowCat;
engine::TSpriteRef<TVolna> WaveSprite;
engine::TSpriteRef<TChk> CheckBox;

uint8_t FrameCount = 0;
engine::TColor HighlightColor = engine::RGB(0, 255, 0);
int32_t SongHandle = 0;

uint32_t KeySum = 0;
bool AddTextEditing = false;
std::string PlayerName;
bool ErrorBoxUp = false;
bool Sending = false;

bool HoverButton1, HoverButton2, HoverButton3, HoverButton4, HoverButton5, HoverButton6;
bool HoverWin, HoverFull, HoverMusicOn, HoverMusicOff, HoverSoundOn, HoverSoundOff;
bool HoverField, HoverBack, HoverYes, HoverNo, HoverCheck;
bool KeyClick = false;
bool LeftDown = false;
bool MovedRight = false;
bool MovedLeft = false;
// Zero at start and after a reset; the window cat and wave constructors set it to -1 when play is
// built.
int32_t LastMouseX = 0;

void ClearHoverFlags() {
  for (bool* flag :
       {&HoverButton1, &HoverButton2, &HoverButton3, &HoverButton4, &HoverButton5, &HoverButton6,
        &HoverWin, &HoverFull, &HoverMusicOn, &HoverMusicOff, &HoverSoundOn, &HoverSoundOff,
        &HoverField, &HoverBack, &HoverYes, &HoverNo, &HoverCheck})
    *flag = false;
}

// Each value here must match the initializer above: a new variable needs a line in both places, or
// a fresh start keeps its old value.
void ResetShellState() {
  CurScreen.clear();
  CurItem = 1;
  ReturnItem = 1;
  for (auto& button : Buttons)
    button.Reset();
  Paused = 0;
  GameEnded = 0;
  HelpPage = 1;
  Background.Reset();
  OptionsBack.Reset();
  HiScoresBack.Reset();
  HelpBack.Reset();
  HelpSheet.Reset();
  Question.Reset();
  LimitBar.Reset();
  WindowCat.Reset();
  WaveSprite.Reset();
  CheckBox.Reset();
  FrameCount = 0;
  HighlightColor = engine::RGB(0, 255, 0);
  SongHandle = 0;
  KeySum = 0;
  AddTextEditing = false;
  PlayerName.clear();
  ErrorBoxUp = false;
  Sending = false;
  ClearHoverFlags();
  KeyClick = false;
  LeftDown = false;
  MovedRight = false;
  MovedLeft = false;
  LastMouseX = 0;
}

}  // namespace game
