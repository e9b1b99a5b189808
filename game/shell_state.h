// The shell's shared variables: the current screen and its selection, the
// screen sprites, the pause and frame counters, and what the keyboard and the
// mouse leave for the frame loop and the angler. Start-up, the screens, the
// frame loop, the input handlers and the sprites all read and change them.
#pragma once

#include <cstdint>
#include <string>

#include "core/one_based.h"
#include "engine/canvas.h"
#include "engine/sprite.h"

namespace game {

class TFon;
class TFonB;
class TMenuB;
class TAsk;
class THlp;
class TChk;
class TLimitTime;
class TKotVOkne;
class TVolna;

// --- Screens ---
// The current screen ("Menu", "Options", ..., "EnterName"); empty before the menu.
extern std::string CurScreen;
// The selected item of the current screen, and the menu item selected when the
// menu is next built.
extern uint8_t CurItem;
extern uint8_t ReturnItem;
// The buttons of the current menu-like screen, 1 to 7.
extern core::OneBasedArray<engine::TSpriteRef<TMenuB>, 7> Buttons;
extern uint8_t Paused;     // play is paused
extern uint8_t GameEnded;  // the game is over: leaving records or returns
// The page a new help sheet shows, 1 to 4.
extern uint8_t HelpPage;

// Screen sprites.
extern engine::TSpriteRef<TFon> Background;
extern engine::TSpriteRef<TFonB> OptionsBack;
extern engine::TSpriteRef<TFonB> HiScoresBack;
extern engine::TSpriteRef<TFonB> HelpBack;
extern engine::TSpriteRef<THlp> HelpSheet;
extern engine::TSpriteRef<TAsk> Question;
extern engine::TSpriteRef<TLimitTime> LimitBar;
extern engine::TSpriteRef<TKotVOkne> WindowCat;
extern engine::TSpriteRef<TVolna> WaveSprite;
extern engine::TSpriteRef<TChk> CheckBox;  // created once at start-up

// --- Frames ---
// Frames drawn so far, wrapping at 256: every sprite's move count and the clock
// of every blink.
extern uint8_t FrameCount;
extern engine::TColor HighlightColor;
// The handle of the music module loaded last; 0 while none is loaded.
extern int32_t SongHandle;

// --- Keyboard ---
// Running sum of released key codes since the menu was built or the mouse clicked.
extern uint32_t KeySum;
// The Options text field takes typed characters.
extern bool AddTextEditing;
// The name typed on the name-entry screen (at most 12 characters), kept all run.
extern std::string PlayerName;
// The connection error box of the score submission is up.
extern bool ErrorBoxUp;
// The world-score requests are running ("Wait Please...").
extern bool Sending;

// --- Mouse ---
// Hover flags: one per hot zone, set by the last mouse move.
extern bool HoverButton1, HoverButton2, HoverButton3, HoverButton4, HoverButton5, HoverButton6;
extern bool HoverWin, HoverFull, HoverMusicOn, HoverMusicOff, HoverSoundOn, HoverSoundOff;
extern bool HoverField, HoverBack, HoverYes, HoverNo, HoverCheck;
// The keyboard asked for a click that has not started yet.
extern bool KeyClick;
// The left button is held over the picture.
extern bool LeftDown;
// The direction of the last mouse movement along X.
extern bool MovedRight;
extern bool MovedLeft;
// The X of the previous mouse move.
extern int32_t LastMouseX;

// Clears every hover flag.
void ClearHoverFlags();
// Every variable above back to its start value (for tests and a fresh start).
void ResetShellState();

}  // namespace game
