// The texts each screen draws over its sprites in every frame, the Options
// marks, and during play the rising catch text and the spawner.
#include <cstdio>
#include <string>

#include "app/form1.h"
#include "engine/canvas.h"
#include "game/furniture.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "records/config.h"

namespace app {

using namespace game;  // the shell's and the game's shared variables

namespace {

using engine::TCanvas;
using engine::TColor;

constexpr const char* kComic = "Comic Sans MS";
constexpr const char* kArial = "Arial";
constexpr const char* kCourier = "Courier New";
const TColor kWhite = engine::RGB(255, 255, 255);
const TColor kBlack = engine::RGB(0, 0, 0);
const TColor kRed = engine::RGB(255, 0, 0);
const TColor kGold = engine::RGB(255, 210, 0);
// DrawCreditLine writes its line only when KeySum equals this value.
constexpr uint32_t kCreditKeySum = 525;

void SetFont(TCanvas& canvas, const char* name, int size, bool bold, TColor color) {
  canvas.Font.Name = name;
  canvas.Font.Size = size;
  canvas.Font.Style = bold ? engine::fsBold : 0;
  canvas.Font.Color = color;
}

// X minus half the text's width, the remainder dropped.
void CentredText(TCanvas& canvas, int centreX, int y, const std::string& text) {
  // For example, a text 101 pixels wide centred on 400 starts at 400 - 50 = 350.
  canvas.TextOut(centreX - canvas.TextWidth(text) / 2, y, text);
}

std::string Format(const char* format, long long value) {
  char buffer[32];
  // snprintf never writes past the 32-byte buffer, and the widths used here fit well inside it.
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The first half of every 32 frames, or the second.
bool FirstBlinkHalf() {
  // Frames 0 to 15 of every 32 form the first half and 16 to 31 the second; the two carets use
  // opposite halves.
  return FrameCount % 32 < 16;
}

int32_t AnglerScore() {
  TPlayer* player = CurrentPlayer();
  // Gives 0 when there is no current player.
  return player ? PlainScore(*player) : 0;
}

}  // namespace

// Each check compares CurScreen as a whole string, so only the current screen's blocks draw. The
// credit line is drawn on every screen, and both exit questions share DrawYesNo.
void TForm1::DrawScreenTexts(TCanvas& canvas) {
  // A clear brush keeps each text from painting a background box over the sprites.
  canvas.Brush.Style = engine::TBrushStyle::bsClear;
  if (CurScreen == "Options") DrawOptionsBlock(canvas);
  DrawCreditLine(canvas);
  if (CurScreen == "HiScores") DrawHighScores(canvas);
  if (CurScreen == "EnterName") DrawNameEntry(canvas);
  if (CurScreen == "Clear?")
    DrawClearQuestion(canvas);
  else if (CurScreen == "Game")
    DrawPlayBlock(canvas);
  if (CurScreen == "GameOver" || CurScreen == "GameOver2") {
    SetFont(canvas, kComic, 25, true, HighlightColor);
    canvas.TextOut(300, 220, "GAME OVER");
  }
  if (CurScreen == "Exit?" || CurScreen == "ExitGame?") {
    SetFont(canvas, kComic, 25, true, kBlack);
    canvas.TextOut(300, 200, "EXIT GAME?");
    DrawYesNo(canvas);
  }
}

void TForm1::DrawOptionsBlock(TCanvas& canvas) {
  // The buttons follow the settings every frame, so a click only changes a setting.
  const uint8_t flags[] = {records::Cfg.Windowed, records::Cfg.MusicOn, records::Cfg.SoundOn};
  // Row r drives buttons 2r+1 and 2r+2: Windowed lights 1 or 2, MusicOn 3 or 4, and SoundOn 5 or
  // 6. A flag of 1 lights only the odd button and 0 only the even one; a missing button is
  // skipped.
  for (int row = 0; row < 3; ++row) {
    if (TMenuB* on = Buttons[size_t(2 * row + 1)].get()) on->Lit = flags[row] != 0;
    if (TMenuB* off = Buttons[size_t(2 * row + 2)].get()) off->Lit = (flags[row] ^ 1) != 0;
  }

  canvas.Pen = {HighlightColor, 3, engine::TPenStyle::psSolid};
  // CurItem 1 to 3 underlines its row and 4 frames the text box below; any other value draws no
  // mark.
  switch (CurItem) {
    case 1:
      canvas.MoveTo(350, 140);
      canvas.LineTo(800, 140);
      break;
    case 2:
      canvas.MoveTo(350, 200);
      canvas.LineTo(530, 200);
      break;
    case 3:
      canvas.MoveTo(350, 260);
      canvas.LineTo(530, 260);
      break;
    case 4:
      canvas.Rectangle(350, 330, 790, 385);
      break;
    default:
      break;
  }

  SetFont(canvas, kComic, 28, true, HighlightColor);
  std::string text = records::Cfg.AddText;
  // The caret is added in the first half of the blink, and only while the text is being edited.
  if (AddTextEditing && FirstBlinkHalf()) text += "|";
  canvas.TextOut(360, 335, text);
}

void TForm1::DrawCreditLine(TCanvas& canvas) {
  // Set on every screen: "Wait Please..." borrows this font.
  SetFont(canvas, kComic, 16, true, kGold);
  if (KeySum == kCreditKeySum) canvas.TextOut(10, 0, "Programming by Tovald");
}

void TForm1::DrawHighScores(TCanvas& canvas) {
  SetFont(canvas, kCourier, 25, true, kWhite);
  for (size_t i = 1; i <= records::kScoreCount; ++i) {
    const records::TScoreEntry& entry = records::Cfg.Scores[i - 1];
    // The first row stands apart from the other nine.
    const int y = i == 1 ? 130 : 118 + 27 * int(i);
    CentredText(canvas, 100, y, std::to_string(i));
    CentredText(canvas, 365, y, entry.Name);
    CentredText(canvas, 610, y, std::to_string(records::PlainScore(entry.Score)));
  }
}

void TForm1::DrawNameEntry(TCanvas& canvas) {
  if (Sending) {
    canvas.TextOut(300, 285, "Wait Please...");
    return;
  }
  SetFont(canvas, kArial, 14, false, kWhite);
  canvas.TextOut(685, 569, Format("%8lld", AnglerScore()));
  SetFont(canvas, kArial, 20, false, kWhite);
  canvas.TextOut(90, 560, Format("%3lld", Level));
  SetFont(canvas, kArial, 13, true, kBlack);
  canvas.TextOut(310, 195, "Please Enter Your Name");
  canvas.TextOut(310, 215, "    Then press \"Enter\"");
  SetFont(canvas, kArial, 16, true, HighlightColor);
  std::string name = PlayerName;
  // The x is taken before the caret is added, so the name stays put while the caret blinks in the
  // second half.
  const int x = 400 - canvas.TextWidth(name) / 2;
  if (!FirstBlinkHalf()) name += "|";
  canvas.TextOut(x, 235, name);
  SetFont(canvas, kArial, 12, true, kBlack);
  canvas.TextOut(320, 265, "Send the result to World's");
  canvas.TextOut(320, 285, "Highscores page.");
}

void TForm1::DrawClearQuestion(TCanvas& canvas) {
  SetFont(canvas, kComic, 16, false, kRed);
  CentredText(canvas, 400, 180, "DO YOU WANT TO CLEAR");
  CentredText(canvas, 400, 210, "THE HIGH SCORE TABLE?");
  DrawYesNo(canvas);
}

void TForm1::DrawYesNo(TCanvas& canvas) {
  constexpr int x = 320, y = 260;
  SetFont(canvas, kComic, 25, true, kBlack);
  canvas.TextOut(x, y, "YES / NO");
  // The lit word goes exactly over its place in the black line, measured in
  // the font at hand, and the rest of the line in black beside it.
  const int slashX = x + canvas.TextWidth("YES ");
  const int noX = x + canvas.TextWidth("YES / ");
  if (CurItem == 1) {
    canvas.Font.Color = HighlightColor;
    canvas.TextOut(x, y, "YES");
    canvas.Font.Color = kBlack;
    canvas.TextOut(slashX, y, "/ NO");
  } else if (CurItem == 2) {
    canvas.Font.Color = HighlightColor;
    canvas.TextOut(noX, y, "NO");
    canvas.Font.Color = kBlack;
    canvas.TextOut(x, y, "YES / ");
  }
}

void TForm1::DrawPlayBlock(TCanvas& canvas) {
  // While Timer2 runs, play is frozen: the catch text neither rises nor plays its sound, and
  // PopulationStep is skipped.
  if (!Timer2.Enabled()) {
    if (AdvanceCatchText()) {
      SetFont(canvas, kComic, 16, false, HighlightColor);
      TPlayer* player = CurrentPlayer();
      // With no current player, the points are drawn at x 0.
      canvas.TextOut(player ? player->Float->X : 0, CatchTextY, Format("%-3lld", CatchPoints));
      PlayPendingCatchSound();
    }
    PopulationStep();
  }

  SetFont(canvas, kArial, 12, true, kWhite);
  for (uint8_t i = 1; i <= TaskCount; ++i) {
    const TTask& task = Tasks[i];
    // Only kinds 1 to 6 have a position in CountTextX.
    if (task.Kind < 1 || task.Kind > 6) continue;
    // One-digit counts move in to stand where two-digit ones are centred.
    const int x = CountTextX[task.Kind] + (task.Left < 10 ? 4 : 0);
    canvas.TextOut(x, 96, std::to_string(task.Left));
  }
  SetFont(canvas, kArial, 14, false, kWhite);
  canvas.TextOut(690, 569, Format("%8lld", AnglerScore()));
  SetFont(canvas, kArial, 20, false, kWhite);
  canvas.TextOut(80, 560, Format("%4lld", Level));
  // "Done" shows while Timer4 runs with time left. "Pause" needs Timer2 on, Timer4 off and Paused
  // set, so the bonus count is never labelled as a pause.
  if (Timer4.Enabled() && TimeLeft > 0) {
    SetFont(canvas, kComic, 20, false, kWhite);
    canvas.TextOut(385, 270, "Done");
  }
  if (Timer2.Enabled() && !Timer4.Enabled() && Paused) {
    SetFont(canvas, kComic, 25, true, kWhite);
    canvas.TextOut(380, 260, "Pause");
  }
}

}  // namespace app
