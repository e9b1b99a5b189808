// The game's one window, TForm1: its components, start-up (FormCreate), the
// switch between window and full screen, music start, the window-level events
// (close request, activation, minimise, maximise, title-bar double-click), the
// frame loop with the screens' texts, and the screens with their timers.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "app/message_loop.h"
#include "engine/canvas.h"
#include "engine/dxform.h"
#include "game/components.h"
#include "input/key_modifiers.h"
#include "platform/events.h"

namespace app {

// Title of the window and of every message box.
inline constexpr const char* kGameTitle = "Reedwater";
inline constexpr const char* kCantLoadMusic = "Can't load music.";
inline constexpr const char* kCantLoadMusicRussian = "Не могу загрузить музыку";

// The components (DXTimer1 ... Timer4) come from TFormComponents, where the
// game's sprites reach them through game::Form1.
class TForm1 : public engine::TDXForm, public game::TFormComponents, public LoopClient {
 public:
  // Opens the window on the installed platform services, sets up the
  // components and runs FormCreate. appPath overrides the executable's folder
  // as the home of the data files (tests run from temporary folders).
  explicit TForm1(std::optional<std::string> appPath = std::nullopt);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  void FormCreate();
  void ApplyWindowMode();
  void SetCursorVisible(bool show);
  void StopAllEffects();
  void StartSong(const std::string& name, const std::string& failText);

  // --- Screens (the keyboard and mouse handlers call these) ---
  // The main menu, from any screen; removes the sprites of Options, HiScores or Help.
  void BuildMenu();
  // The screens reached from the menu.
  void BuildOptions();
  void BuildHiScores();
  void BuildHelp();
  // A new game from the menu: the play screen, the angler and level 1's intro.
  void StartPlay();
  // Escape during play asks "ExitGame?"; at the end of a game it goes on to the
  // name entry (a qualifying score) or back to the menu.
  void LeaveGame();
  // Paused := 1, Timer2 on, Timer1 off.
  void PausePlay();
  // Paused := 0, Timer1 on, Timer2 off.
  void ResumePlay();
  // "Exit?" over the menu, with YES selected.
  void AskExit();
  // NO on "Exit?": back to the menu with its first item selected.
  void CancelExit();
  // YES on "Exit?": the settings are saved and the game ends.
  void ConfirmExit();
  // "Clear?" over the high-score table, with YES selected.
  void AskClear();
  // Either answer on "Clear?" (the caller clears the table first on YES).
  void CloseClearQuestion();
  // "Previos" (-1) or "Next" (+1) on Help: the page wraps from 4 to 1 and back.
  void TurnHelpPage(int step);
  // NO on "ExitGame?": play resumes.
  void ResumeFromExitGame();
  // YES on "ExitGame?": the game ends as if the time had run out.
  void EndFromExitGame();
  // A key on "GameOver2" ends the game-over sequence at once.
  void LeaveGameOver2();
  // Leaves the name entry for the menu, with returnItem selected there (1 after
  // Escape, 3 after a recorded name).
  void LeaveNameEntry(uint8_t returnItem);

  // Window handlers.
  void FormCloseQuery(bool& canClose);
  void FormDeactivate();
  void FormKeyUp(uint16_t& key, uint8_t shift);
  void DXTimer1Activate();
  void DXTimer1Deactivate();
  void DXTimer1Timer(uint32_t lagCount);
  void WMGetSysCommand(uint32_t command);
  // Title-bar double-click; true when handled here (hit-test code 2, the caption).
  bool CptClk(int hitTest);
  void DXDraw1Click();
  void DXDraw1MouseDown(platform::MouseButton button, uint8_t shift, int x, int y);
  void DXDraw1MouseMove(uint8_t shift, int x, int y);
  void DXDraw1MouseUp(platform::MouseButton button, uint8_t shift, int x, int y);
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();

  // A message box over the window.
  void ShowMessage(const std::string& text);

  // LoopClient.
  void HandleEvent(const platform::Event& event) override;
  std::optional<uint32_t> NextDue() override;
  void RunDue() override;
  void ReportError(const std::exception& error) override;

 private:
  void SetDesignTimeProperties();
  void Loaded();

  // Start-up steps.
  void BuildColorTableStep();
  void LoadImageListsStep();
  void CreateTaskPanelStep();
  void CreateScreenFurnitureStep();
  void BuildMenuStep();
  // Draws the current screen's texts on the canvas (step 8 of a frame), with
  // the catch text and the spawner during play.
  void DrawScreenTexts(engine::TCanvas& canvas);
  void DrawOptionsBlock(engine::TCanvas& canvas);
  void DrawCreditLine(engine::TCanvas& canvas);
  void DrawHighScores(engine::TCanvas& canvas);
  void DrawNameEntry(engine::TCanvas& canvas);
  void DrawClearQuestion(engine::TCanvas& canvas);
  void DrawPlayBlock(engine::TCanvas& canvas);
  void DrawYesNo(engine::TCanvas& canvas);
  // Where a refused close request goes on each screen.
  void RouteCloseRequest();
  // Removes the game's sprites and puts the menu background back, with its music.
  void TearDownPlayScreen();

  std::optional<std::string> appPath_;
  bool leftDownInPicture_ = false;
  // What each key release is handled with (modifiers of its press included).
  input::TKeyModifiers keyModifiers_;
};

}  // namespace app
