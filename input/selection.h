// What the keyboard and the mouse share: the click sound, the buttons'
// highlights and a few questions about the current screen.
#pragma once

#include <cstdint>
#include <string>

#include "input/shell_actions.h"

namespace input {

// The effect "Poimal", when sound effects are on.
void ClickSound(TShellActions& shell);

// Lit := false on buttons first to last, then true on button item (when it is
// one of them). Missing buttons are skipped.
void LightOnly(int first, int last, int item);
// Lit of one button; nothing when there is no such button.
void SetLit(int entry, bool lit);

// The pattern size of button entry's picture; 0 without a button or picture.
int32_t ButtonWidth(int entry);
int32_t ButtonHeight(int entry);

// "Exit?", "ExitGame?" and "Clear?": YES is item 1, NO item 2.
inline constexpr uint8_t kYes = 1;
inline constexpr uint8_t kNo = 2;
bool IsQuestionScreen(const std::string& screen);

// The chosen answer to "ExitGame?" (YES ends the game, NO goes back to play)
// and to "Exit?" (YES ends the program, NO goes back to the menu).
void AnswerExitGame(TShellActions& shell);
void AnswerExit(TShellActions& shell);

// Whether any hover flag is set.
bool AnyHoverFlag();
// Every hover flag false except HoverCheck.
void ClearHoverFlagsButCheck();

}  // namespace input
