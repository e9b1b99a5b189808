// What the key and mouse handlers ask of the main window: its screen
// operations and the few services behind them. The window implements this;
// tests put a recording implementation in its place.
#pragma once

#include <cstdint>
#include <string>

namespace input {

// The menu music, and the message shown when music switched on in Options
// cannot be loaded.
inline constexpr const char* kMenuSong = "Sound\\1.xm";
inline constexpr const char* kCantLoadMusicRussian = "Не могу загрузить музыку";

class TShellActions {
 public:
  virtual ~TShellActions() = default;

  // --- Screens ---
  virtual void BuildMenu() = 0;
  virtual void BuildOptions() = 0;
  virtual void BuildHiScores() = 0;
  virtual void BuildHelp() = 0;
  virtual void StartPlay() = 0;
  // Escape during play ("ExitGame?"), or the end of a game.
  virtual void LeaveGame() = 0;
  virtual void PausePlay() = 0;
  virtual void ResumePlay() = 0;
  // "Exit?" over the menu, YES selected; NO and YES on it.
  virtual void AskExit() = 0;
  virtual void CancelExit() = 0;
  virtual void ConfirmExit() = 0;  // saves the settings and ends the program
  // "Clear?" over the table, YES selected; either answer closes it (the
  // caller resets the table first on YES).
  virtual void AskClear() = 0;
  virtual void CloseClearQuestion() = 0;
  // -1 for the previous help page, +1 for the next (wrapping 1..4).
  virtual void TurnHelpPage(int step) = 0;
  // NO and YES on "ExitGame?".
  virtual void ResumeFromExitGame() = 0;
  virtual void EndFromExitGame() = 0;
  // Ends the game-over sequence at once.
  virtual void LeaveGameOver2() = 0;
  // Back from the name entry to the menu with returnItem selected.
  virtual void LeaveNameEntry(uint8_t returnItem) = 0;

  // --- Settings, sound and music ---
  // Switches the display to Cfg.Windowed and saves the settings.
  virtual void ApplyWindowMode() = 0;
  // Loads and plays a module; on failure shows failText and turns music off.
  virtual void StartSong(const std::string& name, const std::string& failText) = 0;
  // Plays (from its start) or stops a module loaded before.
  virtual void SongPlay(int32_t handle) = 0;
  virtual void SongStop(int32_t handle) = 0;
  // The effect "Poimal" (the caller has checked Cfg.SoundOn).
  virtual void PlayClickSound() = 0;

  // --- Outside the game ---
  // Sends the result to the world table; false after the connection error.
  virtual bool SubmitScore() = 0;
  // The game's web site and its world high-score page in the browser.
  virtual void OpenVisitPage() = 0;
  virtual void OpenWorldTable() = 0;
  virtual void Minimize() = 0;

  // --- Timers and keyboard state ---
  // Timer4: the level-end bonus is being counted.
  virtual bool BonusCounting() = 0;
  // Timer2: play is frozen (level intro or pause).
  virtual bool PlayFrozen() = 0;
  // The frame timer's interval in milliseconds.
  virtual uint32_t FrameInterval() = 0;
  virtual void SetFrameInterval(uint32_t ms) = 0;
  // Caps Lock is on, or the Caps Lock key is held.
  virtual bool CapsLockOn() = 0;
};

}  // namespace input
