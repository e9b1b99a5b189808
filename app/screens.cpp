// The screens and their transitions: the builders, starting and leaving play,
// the question screens, the name entry's exit, the close request, and the
// four timers (level clock, intro and pause, game over, level-end bonus).
#include <initializer_list>

#include "app/application.h"
#include "app/form1.h"
#include "game/furniture.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/player.h"
#include "game/scenery.h"
#include "game/shell_state.h"
#include "game/task_panel.h"
#include "records/config.h"

namespace app {

using namespace game;  // the shell's and the game's shared variables

namespace {

struct TButtonPlace {
  const char* name;
  int32_t x, y;
};

constexpr TButtonPlace kMenuButtons[] = {{"Start", 260, 270},   {"Opt", 260, 320},
                                         {"HScores", 260, 370}, {"Help", 260, 420},
                                         {"Visit", 260, 470},   {"Exit", 260, 520}};
// Options' buttons by entry: display mode, music, sound, back. They are created
// in the order 1, 2, 3, 5, 4, 6, 7, so each "On" comes before each "Off".
constexpr TButtonPlace kOptionsButtons[] = {
    {"Win", 350, 110}, {"Full", 540, 110}, {"On", 350, 170},   {"Off", 447, 170},
    {"On", 350, 230},  {"Off", 447, 230},  {"OptBack", 0, 519}};
constexpr int kOptionsCreationOrder[] = {1, 2, 3, 5, 4, 6, 7};
constexpr TButtonPlace kHiScoresButtons[] = {
    {"Clear", 0, 437}, {"World", 0, 477}, {"OptBack", 0, 520}};
constexpr TButtonPlace kHelpButtons[] = {
    {"Previos", 0, 450}, {"Next", 375, 450}, {"OptBack", 0, 519}};

constexpr uint8_t kOptionsBackItem = 5;
constexpr uint8_t kTableBackItem = 3;
constexpr uint8_t kHelpPages = 4;

void CreateButton(int entry, const TButtonPlace& place) {
  Buttons[size_t(entry)] = new TMenuB(Form1->Root(), place.x, place.y, place.name);
}

template <size_t N>
void CreateButtons(const TButtonPlace (&places)[N]) {
  for (size_t i = 0; i < N; ++i)
    CreateButton(int(i + 1), places[i]);
}

void RemoveButtons(int count) {
  for (int i = 1; i <= count; ++i)
    Buttons[size_t(i)].MarkDead();
}

void LightButton(int entry, bool lit) {
  if (TMenuB* button = Buttons[size_t(entry)].get()) button->Lit = lit;
}

void RemoveQuestion() {
  Question.MarkDead();
}

void NewQuestion() {
  Question = new TAsk(Form1->Root(), "Qtns");
}

void RemoveAngler() {
  if (TPlayer* player = CurrentPlayer()) player->Remove();
}

void RemoveLimitBar() {
  if (TLimitTime* bar = LimitBar.get()) bar->Remove();
}

}  // namespace

void TForm1::BuildMenu() {
  AddTextEditing = false;
  // The Options rows and the YES/NO answers; the button flags stay until the
  // next mouse move.
  for (bool* flag : {&HoverWin, &HoverFull, &HoverMusicOn, &HoverMusicOff, &HoverSoundOn,
                     &HoverSoundOff, &HoverField, &HoverYes, &HoverNo})
    *flag = false;
  if (CurScreen == "Options") {
    RemoveButtons(7);
    OptionsBack.MarkDead();
  } else if (CurScreen == "HiScores") {
    RemoveButtons(3);
    HiScoresBack.MarkDead();
  } else if (CurScreen == "Help") {
    RemoveButtons(3);
    HelpBack.MarkDead();
    HelpSheet.MarkDead();
  }
  CreateButtons(kMenuButtons);
  KeySum = 0;
  KeyClick = false;
  CurItem = ReturnItem;
  // A selection outside the six items lights nothing rather than failing.
  if (CurItem >= 1 && CurItem <= 6) LightButton(CurItem, true);
  CurScreen = "Menu";
}

void TForm1::BuildOptions() {
  RemoveButtons(6);
  OptionsBack = new TFonB(Root(), "FonOpt");
  for (int entry : kOptionsCreationOrder)
    CreateButton(entry, kOptionsButtons[entry - 1]);
  ReturnItem = CurItem;
  CurItem = kOptionsBackItem;
  LightButton(7, true);
  CurScreen = "Options";
}

void TForm1::BuildHiScores() {
  RemoveButtons(6);
  HiScoresBack = new TFonB(Root(), "FonHScr");
  CreateButtons(kHiScoresButtons);
  ReturnItem = CurItem;
  CurItem = kTableBackItem;
  LightButton(3, true);
  CurScreen = "HiScores";
}

void TForm1::BuildHelp() {
  RemoveButtons(6);
  HelpBack = new TFonB(Root(), "FonHelp");
  CreateButtons(kHelpButtons);
  HelpPage = 1;
  HelpSheet = new THlp(Root());
  ReturnItem = CurItem;
  CurItem = kTableBackItem;
  LightButton(3, true);
  CurScreen = "Help";
}

void TForm1::StartPlay() {
  Background.MarkDead();
  RemoveButtons(6);
  Background = new TFon(Root(), "FonGame");
  LimitBar = new TLimitTime(Root());
  WindowCat = new TKotVOkne(Root());
  WaveSprite = new TVolna(Root());
  CurPlayer = 0;
  auto* player = new TPlayer(Root());
  Players[CurPlayer] = player;
  Level = 0;
  Paused = 0;
  GameEnded = 0;
  SetCursorVisible(false);
  ReturnItem = 1;
  player->Score = int32_t(0 ^ records::ScoreMask);
  if (records::Cfg.MusicOn) StartSong("Sound\\2.xm", kCantLoadMusic);
  CurScreen = "Game";
  NewLevel();
}

void TForm1::LeaveGame() {
  if (records::Cfg.SoundOn) StopAllEffects();
  SetCursorVisible(true);
  Paused = 1;
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(true);
  Timer3.SetEnabled(false);
  if (!GameEnded) {
    // Escape during play: the game waits, frozen, behind the question.
    CurItem = 1;
    CurScreen = "ExitGame?";
    NewQuestion();
    return;
  }
  for (auto& picture : TaskPanel)
    if (picture) picture->Shown = false;
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(false);
  TPlayer* player = CurrentPlayer();
  // A game that ended below zero (objects can cost points) is no high score:
  // compared unsigned, as the table compares, it would top the table, and the
  // world table, with some four billion points.
  if (player && PlainScore(*player) >= 0 && records::ScoreQualifies(uint32_t(player->Score))) {
    CurScreen = "EnterName";
    Sending = false;
    Paused = 1;
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(true);
    if (TChk* box = CheckBox.get()) box->Shown = true;
    NewQuestion();
    return;
  }
  TearDownPlayScreen();
  BuildMenu();
}

void TForm1::TearDownPlayScreen() {
  RemoveAngler();
  WindowCat.MarkDead();
  WaveSprite.MarkDead();
  RemoveLimitBar();
  Background.MarkDead();
  Background = new TFon(Root(), "FonMenu");
  if (records::Cfg.MusicOn) StartSong("Sound\\1.xm", kCantLoadMusic);
}

void TForm1::LeaveNameEntry(uint8_t returnItem) {
  RemoveQuestion();
  if (TChk* box = CheckBox.get()) box->Shown = false;
  Sending = false;
  TearDownPlayScreen();
  ReturnItem = returnItem;
  BuildMenu();
}

void TForm1::PausePlay() {
  Paused = 1;
  Timer2.SetEnabled(true);
  Timer1.SetEnabled(false);
}

void TForm1::ResumePlay() {
  Paused = 0;
  Timer1.SetEnabled(true);
  Timer2.SetEnabled(false);
}

void TForm1::AskExit() {
  CurItem = 1;
  CurScreen = "Exit?";
  NewQuestion();
}

void TForm1::CancelExit() {
  RemoveQuestion();
  CurItem = 1;
  for (int entry = 1; entry <= 6; ++entry)
    LightButton(entry, entry == 1);
  CurScreen = "Menu";
}

void TForm1::ConfirmExit() {
  records::SaveConfig();
  Application.Terminate();
}

void TForm1::AskClear() {
  CurItem = 1;
  CurScreen = "Clear?";
  NewQuestion();
}

void TForm1::CloseClearQuestion() {
  CurItem = 1;
  CurScreen = "HiScores";
  RemoveQuestion();
}

void TForm1::TurnHelpPage(int step) {
  HelpPage = uint8_t((HelpPage - 1 + kHelpPages + step % kHelpPages) % kHelpPages + 1);
  HelpSheet.MarkDead();
  HelpSheet = new THlp(Root());
}

void TForm1::ResumeFromExitGame() {
  CurScreen = "Game";
  SetCursorVisible(false);
  RemoveQuestion();
  ResumePlay();
}

void TForm1::EndFromExitGame() {
  GameEnded = 1;
  Timer2.SetEnabled(false);
  Paused = 0;
  RemoveQuestion();
  LeaveGame();
}

void TForm1::LeaveGameOver2() {
  Timer3.SetEnabled(false);
  RemoveQuestion();
  LeaveGame();
}

void TForm1::RouteCloseRequest() {
  if (CurScreen == "Menu") {
    AskExit();
  } else if (CurScreen == "Options" || CurScreen == "HiScores" || CurScreen == "Help") {
    BuildMenu();
    AskExit();
  } else if (CurScreen == "Clear?") {
    // Close the question unanswered first, so that the table's screen is torn
    // down with it and nothing of it stays behind the menu.
    CloseClearQuestion();
    BuildMenu();
    AskExit();
  }
  // "Exit?" is asking already. During a game ("Game", "ExitGame?", "GameOver",
  // "GameOver2", "EnterName") the request is ignored: the game ends by its own
  // questions only.
}

void TForm1::Timer1Timer() {
  if (TimeLeft > 0) {
    --TimeLeft;
    return;
  }
  StopAllEffects();
  CurScreen = "GameOver";
  PlaySound("Over");
  NewQuestion();
  GameEnded = 1;
  Paused = 1;
  Timer1.SetEnabled(false);
  Timer2.SetEnabled(true);
  Timer3.SetEnabled(true);
}

void TForm1::Timer2Timer() {
  if (Paused || Timer4.Enabled()) return;
  Timer2.SetEnabled(false);
  Timer1.SetEnabled(true);
  if (TPlayer* player = CurrentPlayer()) player->Visible = true;
  CurScreen = "Game";
}

void TForm1::Timer3Timer() {
  if (CurScreen == "GameOver") {
    CurScreen = "GameOver2";
  } else if (CurScreen == "GameOver2") {
    Timer2.SetEnabled(false);
    RemoveQuestion();
    LeaveGame();
  }
}

void TForm1::Timer4Timer() {
  LevelEndTick();
}

}  // namespace app
