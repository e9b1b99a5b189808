/*
 * Builds the preview tool's list of scenes and runs it. Each Scene pairs an output file name with
 * a lambda that paints one fixed game state through a ScreenPainter, using the Paint helpers here,
 * which place pictures and texts at fixed screen positions. RunPreview parses the command line,
 * loads the menu and game image lists and hands both to one painter. For each scene it then paints
 * onto the painter's single surface and writes that surface as a PNG. Every scene starts with a
 * Paint helper that clears the surface, so nothing carries over from the scene before.
 */
#include "tools/preview/scenes.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <utility>

#include "engine/errors.h"
#include "engine/image_list.h"
#include "tools/dxg/dxg_tool.h"
#include "tools/dxg/png_io.h"

namespace tools {

namespace {

using styles::kAddText;

// snprintf into a 32-byte buffer: Format("%8d", 2350) gives "    2350", right-aligned in eight
// characters.
std::string Format(const char* format, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// ---------------------------------------------------------------- menu screens

constexpr const char* kMenuButtons[6] = {"Start", "Opt", "HScores", "Help", "Visit", "Exit"};

// Background, then only the lit button's picture: litItem 1 to 6 names kMenuButtons[litItem - 1]
// at y 270 + 50 * i, so item 3 ("HScores") sits at y 370. Any other value leaves the bare
// background.
void PaintMenu(ScreenPainter& p, int litItem) {
  p.Clear();
  p.Menu("FonMenu", 0, 0);
  for (int i = 0; i < 6; ++i) {
    if (i + 1 == litItem) p.Menu(kMenuButtons[i], 260, 270 + 50 * i);
  }
}

// "YES / NO" in black, the selected word over it in the selection colour.
void PaintYesNo(ScreenPainter& p, int curItem) {
  p.Text(320, 260, "YES / NO", styles::kYesNo);
  // The lit word is drawn in green over the black phrase, and the rest is drawn again in black.
  // With curItem neither 1 nor 2, only the black phrase shows.
  if (curItem == 1) {
    p.Text(320, 260, "YES", styles::kYesNoLit);
    p.Text(399, 260, "/ NO", styles::kYesNo);
  } else if (curItem == 2) {
    p.Text(430, 260, "NO", styles::kYesNoLit);
    p.Text(320, 260, "YES / ", styles::kYesNo);
  }
}

// Defaults for the Options scenes: curItem 1 to 4 picks a selection mark below, and 5 picks the
// OptBack picture.
struct OptionsState {
  bool windowed = true;
  bool musicOn = true;
  bool soundOn = false;
  int curItem = 5;
  std::string addText = "Reedwater";
  bool editing = false;
};

void PaintOptions(ScreenPainter& p, const OptionsState& s) {
  p.Clear();
  p.Menu("FonMenu", 0, 0);
  p.Menu("FonOpt", 0, 0);
  // Created in the order entries 1, 2, 3, 5, 4, 6, 7; lit from the settings.
  if (s.windowed) p.Menu("Win", 350, 110);
  if (!s.windowed) p.Menu("Full", 540, 110);
  if (s.musicOn) p.Menu("On", 350, 170);
  if (s.soundOn) p.Menu("On", 350, 230);
  if (!s.musicOn) p.Menu("Off", 447, 170);
  if (!s.soundOn) p.Menu("Off", 447, 230);
  if (s.curItem == 5) p.Menu("OptBack", 0, 519);
  switch (s.curItem) {
    case 1:
      p.SelectionLine(350, 140, 800, 140);
      break;
    case 2:
      p.SelectionLine(350, 200, 530, 200);
      break;
    case 3:
      p.SelectionLine(350, 260, 530, 260);
      break;
    case 4:
      p.SelectionRectangle(350, 330, 790, 385);
      break;
    default:
      break;
  }
  // While editing, the add text ends with a bar, e.g. "Reedwater|".
  p.Text(360, 335, s.addText + (s.editing ? "|" : ""), kAddText);
}

struct TableEntry {
  const char* name;
  int score;
};

constexpr TableEntry kTable[10] = {
    {"Wilhelmina12", 12760}, {"Kate", 9840},     {"Bob", 7200},       {"Anonymous", 5000},
    {"Anonymous", 4000},     {"Tom", 3420},      {"Anonymous", 2000}, {"Anonymous", 1000},
    {"Anonymous", 900},      {"Anonymous", 800},
};

void PaintHiScores(ScreenPainter& p, int curItem) {
  p.Clear();
  p.Menu("FonMenu", 0, 0);
  p.Menu("FonHScr", 0, 1);
  if (curItem == 1) p.Menu("Clear", 0, 437);
  if (curItem == 2) p.Menu("World", 0, 477);
  if (curItem == 3) p.Menu("OptBack", 0, 520);
  for (int i = 1; i <= 10; ++i) {
    // Row 1 sits at y 130 and later rows at 118 + 27 * i, so row 2 is at 172 and row 10 at 388.
    // Rank, name and score are centred on x 100, 365 and 610.
    const int y = i == 1 ? 130 : 118 + 27 * i;
    p.CentredText(100, y, std::to_string(i), styles::kTable);
    p.CentredText(365, y, kTable[i - 1].name, styles::kTable);
    p.CentredText(610, y, std::to_string(kTable[i - 1].score), styles::kTable);
  }
}

void PaintHelp(ScreenPainter& p, int page, int curItem) {
  p.Clear();
  p.Menu("FonMenu", 0, 0);
  p.Menu("FonHelp", 0, 0);
  if (curItem == 1) p.Menu("Previos", 0, 450);
  if (curItem == 2) p.Menu("Next", 375, 450);
  if (curItem == 3) p.Menu("OptBack", 0, 519);
  // The page picture is named Hlp plus the page number, e.g. Hlp3 for page 3.
  p.Menu("Hlp" + std::to_string(page), 0, 84);
}

// ---------------------------------------------------------------- play screen

struct Task {
  int kind;
  int left;
};

// The play screen's defaults; the scenes below change fields starting from here or from
// CatchState.
struct PlayState {
  int anglerX = 320;
  int rodPattern = 0;  // 0 rest, 1 reeling, 2 reeling with a catch
  int hookY = 306;
  int dressKind = 0;  // a dress on the hook, or 0
  bool stunned = false;
  bool taskPanel = true;
  int timeLeft = 2000;
  int timeLimit = 31;
  int frameCount = 20;
};

// Level 8: every kind of fish, so every task-panel picture shows.
constexpr Task kTasks[6] = {{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}};
constexpr int kPanelX[6] = {0, 70, 140, 210, 280, 350};
constexpr int kPanelY[6] = {6, -1, -19, -10, 2, 2};
constexpr int kCountX[6] = {50, 120, 190, 260, 330, 400};

void PaintTimeBar(ScreenPainter& p, const PlayState& s) {
  // f is timeLeft / timeLimit / 100. With the defaults, 2000 / 31 / 100 is about 0.645, so f * 100
  // is above 30, the bar uses pattern 0 and it ends at x 187 + round(0.645 * 429) = 464. At 700
  // time left f is about 0.226, so pattern 1 shows when frameCount % 32 is 16 or more (20 here),
  // and the bar ends at 284.
  const double f = double(s.timeLeft) / s.timeLimit / 100;
  const bool blink = s.frameCount % 32 >= 16;
  const int pattern = f * 100 > 30 ? 0 : (blink ? 1 : 0);
  const int right = 187 + int(std::nearbyint(f * 429));
  p.GameStretched("Time2", {187, 578, right, 581 + p.GameHeight("Time2")}, pattern);
}

// Every sprite of the play screen at a place the game puts it, in Z order.
void PaintPlay(ScreenPainter& p, const PlayState& s) {
  p.Clear();
  p.Menu("FonGame", 0, 0);
  // Z -2: birds.
  p.Game("PtcL", 90, 36, 0);
  p.Game("PtcR", 560, 92, 1);
  // Z -1: task panel, time bar, angler, fish, cats and dogs.
  if (s.taskPanel) {
    for (int k = 0; k < 6; ++k)
      p.Game("Fish" + std::to_string(k + 1), kPanelX[k], kPanelY[k]);
  }
  PaintTimeBar(p, s);
  p.Game("Player", s.anglerX, 185);
  // Swimmers along the bottom, their bottom edge on Y 542 (the "R" picture's height).
  const std::pair<std::string, std::string> swimmers[] = {
      {"Fish1L", "Fish1R"},  {"FishG2R", "Fish2R"}, {"Fish3L", "Fish3R"}, {"SobakaR", "SobakaR"},
      {"FishG4L", "Fish4R"}, {"Fish5R", "Fish5R"},  {"Fish6L", "Fish6R"}, {"KotikL", "KotikR"},
  };
  int x = 6;
  int frame = 0;
  for (const auto& [name, sizeFrom] : swimmers) {
    // x advances by the drawn picture's width plus a 4-pixel gap, and the frame alternates 0, 1,
    // 0, 1 along the row.
    p.Game(name, x, 542 - p.GameHeight(sizeFrom), frame++ % 2);
    x += p.GameWidth(name) + 4;
  }
  // Z 0: the time frame, the window cat, the wave, the rod.
  p.Game("Time1", 183, 576);
  p.Game("KotVOkne", 530, 150);
  p.Game("Volna", 0, 0);
  const int rodX = s.anglerX + 52;
  p.Game("Udochka", rodX, 233, s.rodPattern);
  // Z 1: float, line, hook.
  const int floatX = s.anglerX + 47;
  // The float's height follows the rod's pattern: y 251 at rest, 245 when reeling and 235 with a
  // catch.
  const int floatY = 233 + (s.rodPattern == 0 ? 18 : s.rodPattern == 1 ? 12 : 2);
  p.Game("Poplavok", floatX, floatY);
  const int lineTop = floatY + p.GameHeight("Poplavok");
  // The line is stretched from the float's bottom edge down to the hook's y, one Leska width wide.
  p.GameStretched("Leska", {floatX, lineTop, floatX + p.GameWidth("Leska"), s.hookY});
  p.Game("Kruk", floatX, s.hookY);
  // Z 2: a dress riding up on the hook.
  if (s.dressKind) {
    const std::string dress = "DressR" + std::to_string(s.dressKind);
    // Centred on the float's x and raised 20 pixels above the hook.
    p.Game(dress, floatX - p.GameWidth(dress) / 2, s.hookY - 20);
  }
  // Z 5: falling things: leaving windows, falling, resting, and kind 1 sinking.
  p.Game("Obj1", 316, 212, 0);
  p.Game("Obj3", 429, 262);
  p.Game("Obj4", 610, 360);
  p.Game("Obj2", 700, 540 - p.GameHeight("Obj2"));
  p.Game("Obj5", 236, 540 - p.GameHeight("Obj5"));
  p.Game("Obj1", 470, 545 - p.GameHeight("Obj1"), 2);
  // Z 6: droppings: one falling, one on the ground, one on the angler's head.
  p.Game("Kakashka", 236, 140, 0);
  p.Game("Kakashka", 620, 542 - p.GameHeight("Kakashka"), 1);
  // On the angler's head: 51 pixels right of the angler and two pixels above the player's y of
  // 185.
  if (s.stunned) p.Game("Kakashka", s.anglerX + 51, 185 - 2, 1);
}

// The play block of the frame loop: task counts, score and level.
void PaintPlayTexts(ScreenPainter& p, int score, int level) {
  for (const Task& t : kTasks) {
    // Single-digit counts shift 4 pixels right: kind 1 with 6 left is drawn at x 50 + 4 = 54.
    const int xText = kCountX[t.kind - 1] + (t.left < 10 ? 4 : 0);
    p.Text(xText, 96, std::to_string(t.left), styles::kCount);
  }
  p.Text(690, 569, Format("%8d", score), styles::kScore);
  p.Text(80, 560, Format("%4d", level), styles::kLevel);
}

// A mid-catch state: the angler at x 500 reels in dress 5 while stunned. With 700 time left, the
// time bar is in its blinking pattern.
PlayState CatchState() {
  PlayState s;
  s.anglerX = 500;
  s.rodPattern = 2;
  s.hookY = 408;
  s.dressKind = 5;
  s.stunned = true;
  s.timeLeft = 700;
  s.frameCount = 20;
  return s;
}

// ---------------------------------------------------------------- the list

std::vector<Scene> MenuScenes() {
  std::vector<Scene> scenes;
  for (int i = 1; i <= 6; ++i) {
    // i is captured by value because the lambdas run after this loop has ended; the file names
    // read like menu_3_HScores.png.
    scenes.push_back({"menu_" + std::to_string(i) + "_" + kMenuButtons[i - 1] + ".png", false,
                      [i](ScreenPainter& p) { PaintMenu(p, i); }});
  }
  scenes.push_back({"menu_credit.png", false, [](ScreenPainter& p) {
                      PaintMenu(p, 1);
                      p.Text(10, 0, "Programming by Tovald", styles::kCredit);
                    }});
  scenes.push_back({"exit.png", false, [](ScreenPainter& p) {
                      PaintMenu(p, 1);
                      p.Menu("Qtns", 165, 59);
                      p.Text(300, 200, "EXIT GAME?", styles::kExit);
                      PaintYesNo(p, 1);
                    }});
  scenes.push_back({"options.png", false, [](ScreenPainter& p) {
                      OptionsState s;
                      s.curItem = 2;
                      PaintOptions(p, s);
                    }});
  scenes.push_back({"options_text.png", false, [](ScreenPainter& p) {
                      OptionsState s;
                      s.windowed = false;
                      s.soundOn = true;
                      s.curItem = 4;
                      s.editing = true;
                      PaintOptions(p, s);
                    }});
  scenes.push_back({"options_back.png", false, [](ScreenPainter& p) {
                      OptionsState s;
                      s.curItem = 5;
                      s.musicOn = false;
                      s.addText = "WWWWWWWWWW";
                      PaintOptions(p, s);
                      // The curItem 1 selection line is drawn on top of the curItem 5 picture, so
                      // both marks show in this scene.
                      p.SelectionLine(350, 140, 800, 140);
                    }});
  for (int item = 1; item <= 3; ++item) {
    scenes.push_back({"hiscores_" + std::to_string(item) + ".png", false,
                      [item](ScreenPainter& p) { PaintHiScores(p, item); }});
  }
  scenes.push_back({"clear.png", false, [](ScreenPainter& p) {
                      PaintHiScores(p, 1);
                      p.Menu("Qtns", 165, 59);
                      p.CentredText(400, 180, "DO YOU WANT TO CLEAR", styles::kClear);
                      p.CentredText(400, 210, "THE HIGH SCORE TABLE?", styles::kClear);
                      PaintYesNo(p, 2);
                    }});
  // Back selected on the first page (as the screen opens), then Next, then Previous.
  constexpr int kHelpItem[5] = {0, 3, 2, 2, 1};
  for (int page = 1; page <= 4; ++page) {
    const int item = kHelpItem[page];
    scenes.push_back({"help_" + std::to_string(page) + ".png", false,
                      [page, item](ScreenPainter& p) { PaintHelp(p, page, item); }});
  }
  return scenes;
}

std::vector<Scene> PlayScenes() {
  std::vector<Scene> scenes;
  // Every play scene sets NeedsGameList, so RunPreview skips them all when GameImgs.dxg could not
  // be read.
  scenes.push_back({"play.png", true, [](ScreenPainter& p) {
                      PaintPlay(p, PlayState{});
                      PaintPlayTexts(p, 2350, 8);
                    }});
  scenes.push_back({"play_catch.png", true, [](ScreenPainter& p) {
                      const PlayState s = CatchState();
                      PaintPlay(p, s);
                      // Format("%-3d", 50) left-aligns the number into three characters, "50 ",
                      // drawn at the float's x.
                      p.Text(s.anglerX + 47, 200, Format("%-3d", 50), styles::kCatch);
                      PaintPlayTexts(p, 2400, 8);
                    }});
  scenes.push_back({"play_pause.png", true, [](ScreenPainter& p) {
                      PaintPlay(p, PlayState{});
                      PaintPlayTexts(p, 2350, 8);
                      p.Text(380, 260, "Pause", styles::kPause);
                    }});
  scenes.push_back({"play_done.png", true, [](ScreenPainter& p) {
                      PlayState s;
                      s.timeLeft = 900;
                      PaintPlay(p, s);
                      PaintPlayTexts(p, 2530, 8);
                      p.Text(385, 270, "Done", styles::kDone);
                    }});
  scenes.push_back({"exitgame.png", true, [](ScreenPainter& p) {
                      PaintPlay(p, PlayState{});
                      p.Menu("Qtns", 165, 59);
                      p.Text(300, 200, "EXIT GAME?", styles::kExit);
                      PaintYesNo(p, 2);
                    }});
  scenes.push_back({"gameover.png", true, [](ScreenPainter& p) {
                      PlayState s = CatchState();
                      // With timeLeft 1, the bar's right edge rounds to 187, the same as its left
                      // edge.
                      s.timeLeft = 1;
                      PaintPlay(p, s);
                      p.Menu("Qtns", 165, 59);
                      p.Text(300, 220, "GAME OVER", styles::kGameOver);
                    }});
  scenes.push_back({"entername.png", true, [](ScreenPainter& p) {
                      PlayState s = CatchState();
                      s.taskPanel = false;
                      PaintPlay(p, s);
                      p.Menu("Qtns", 165, 59);
                      p.Menu("Chk", 290, 260, 1);
                      p.Text(685, 569, Format("%8d", 2400), styles::kEntryScore);
                      p.Text(90, 560, Format("%3d", 8), styles::kEntryLevel);
                      p.Text(310, 195, "Please Enter Your Name", styles::kEntryLine);
                      p.Text(310, 215, "    Then press \"Enter\"", styles::kEntryLine);
                      // Centred by the name alone, the cursor bar after it.
                      const std::string name = "Wilhelmina12";
                      // The width is measured without the bar, so a name 100 pixels wide starts at
                      // x 350 whatever width the bar adds.
                      const int w = p.TextWidth(name, styles::kEntryName);
                      p.Text(400 - w / 2, 235, name + "|", styles::kEntryName);
                      p.Text(320, 265, "Send the result to World's", styles::kEntrySend);
                      p.Text(320, 285, "Highscores page.", styles::kEntrySend);
                    }});
  scenes.push_back({"entername_sending.png", true, [](ScreenPainter& p) {
                      PlayState s = CatchState();
                      s.taskPanel = false;
                      PaintPlay(p, s);
                      p.Menu("Qtns", 165, 59);
                      p.Text(300, 285, "Wait Please...", styles::kCredit);
                    }});
  return scenes;
}

std::string ProgramDataDir(const std::string& programDir) {
  // e.g. a program directory "bin" gives "bin/Data".
  return (std::filesystem::path(programDir) / "Data").string();
}

}  // namespace

std::vector<Scene> PreviewScenes() {
  // Menu scenes come first, then play scenes; RunPreview writes and prints them in this order.
  std::vector<Scene> scenes = MenuScenes();
  for (Scene& s : PlayScenes())
    scenes.push_back(std::move(s));
  return scenes;
}

int RunPreview(const std::vector<std::string>& args, const std::string& programDir,
               platform::TextRenderer& text, std::ostream& out, std::ostream& err) {
  std::string dataDir = ProgramDataDir(programDir);
  std::string outDir;
  // --data DIR may come anywhere, and the first argument not starting with '-' is OUTDIR. Anything
  // else, such as a second OUTDIR, an empty argument or --data with no value, clears OUTDIR and
  // ends the loop, so the usage text follows: "a b" gives usage and 2.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data" && i + 1 < args.size()) {
      dataDir = args[++i];
    } else if (outDir.empty() && !args[i].empty() && args[i][0] != '-') {
      outDir = args[i];
    } else {
      outDir.clear();
      break;
    }
  }
  if (outDir.empty()) {
    err << "usage: preview [--data DIR] OUTDIR\n";
    return 2;
  }
  std::error_code ec;
  // An OUTDIR that already exists leaves ec clear, so only a real error ends the run here.
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    err << outDir << ": " << ec.message() << "\n";
    return 1;
  }

  OffscreenDisplay display;
  engine::TDXImageList menu;
  engine::TDXImageList game;
  menu.SetDXDraw(&display);
  game.SetDXDraw(&display);
  const std::string menuFile = (std::filesystem::path(dataDir) / "MenuImgs.dxg").string();
  const std::string gameFile = (std::filesystem::path(dataDir) / "GameImgs.dxg").string();
  // Without the menu list no scene can be painted, so this failure ends the run.
  try {
    menu.Items().LoadFromFile(menuFile);
  } catch (const engine::EngineError& e) {
    err << menuFile << ": " << e.what() << "\n";
    return 1;
  }
  bool haveGame = true;
  // A game list that fails to load counts as one failure, so the run returns 1, but the menu
  // scenes are still written.
  try {
    game.Items().LoadFromFile(gameFile);
  } catch (const engine::EngineError& e) {
    err << gameFile << ": " << e.what() << " (the play screens are left out)\n";
    haveGame = false;
  }

  // One painter serves every scene. The game list is passed only when it loaded, so any game
  // picture call otherwise raises GameList's error.
  ScreenPainter painter(menu.Items(), haveGame ? &game.Items() : nullptr, &text);
  int failures = haveGame ? 0 : 1;
  for (const Scene& scene : PreviewScenes()) {
    if (scene.NeedsGameList && !haveGame) continue;
    try {
      // A scene that throws an engine error, such as a picture name missing from a list, is
      // reported and not written. The next scene's Clear wipes its half-painted surface.
      scene.Paint(painter);
    } catch (const engine::EngineError& e) {
      err << scene.File << ": " << e.what() << "\n";
      ++failures;
      continue;
    }
    const std::string path = (std::filesystem::path(outDir) / scene.File).string();
    std::string error;
    if (!WritePng(path, painter.Surface(), &error)) {
      err << path << ": " << error << "\n";
      ++failures;
      continue;
    }
    out << path << "\n";
  }
  return failures ? 1 : 0;
}

}  // namespace tools
