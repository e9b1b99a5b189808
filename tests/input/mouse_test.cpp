// The mouse against a recording window: the hot zones of every screen with
// their strict edges and their sizes from the button pictures, the hover
// flags and the selection, the clicks per screen, the buttons, and the flags
// that steer the angler.
#include "input/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/hot_zones.h"
#include "input_fixture.h"

namespace {

using inputtest::InputTest;
using inputtest::Log;
using platform::MouseButton;

// Each helper passes the fixture's shell to one input entry point, so a test drives the mouse as
// the window would and reads the results from the game's globals and the shell's log.
class MouseTest : public InputTest {
 protected:
  void Move(int x, int y) { input::DXDraw1MouseMove(shell, 0, x, y); }
  void Click() { input::DXDraw1Click(shell); }
  // Presses and releases always report the point 400,300. The button tests check only which button
  // changed, never where it happened.
  void Down(MouseButton button) { input::DXDraw1MouseDown(shell, button, 0, 400, 300); }
  void Up(MouseButton button) { input::DXDraw1MouseUp(shell, button, 0, 400, 300); }
  // Moves to (x, y) and clicks there.
  void ClickAt(int x, int y) {
    Move(x, y);
    Click();
  }
  // The names of the hover flags that are set.
  std::vector<std::string> Hovered() {
    using namespace game;
    // The flags are listed in a fixed order. Hovered returns the set names in that order, so each
    // case must list its expected names in the same order, e.g. {"Button1", "Win"}.
    const std::pair<const char*, bool> flags[] = {
        {"Button1", HoverButton1}, {"Button2", HoverButton2},
        {"Button3", HoverButton3}, {"Button4", HoverButton4},
        {"Button5", HoverButton5}, {"Button6", HoverButton6},
        {"Win", HoverWin},         {"Full", HoverFull},
        {"MusicOn", HoverMusicOn}, {"MusicOff", HoverMusicOff},
        {"SoundOn", HoverSoundOn}, {"SoundOff", HoverSoundOff},
        {"Field", HoverField},     {"Back", HoverBack},
        {"Yes", HoverYes},         {"No", HoverNo},
        {"Check", HoverCheck}};
    std::vector<std::string> set;
    for (const auto& [name, on] : flags)
      if (on) set.push_back(name);
    return set;
  }
  using Flags = std::vector<std::string>;
};

// A point of a screen and what a move there selects and hovers.
struct ZoneCase {
  const char* screen;
  int x, y;
  uint8_t item;  // CurItem afterwards (the selection before is 9)
  std::vector<std::string> hovered;
};

// Edges are derived from the button pictures, so the cases follow any change of picture size. With
// Start at 260,270, x = 260 and x = 260 + startW both miss while 261 and 260 + startW - 1 hit.
// Each zone is the open rectangle between a button's corner and its corner plus its size.
TEST_F(MouseTest, EveryZoneHasStrictEdgesAndThePictureSize) {
  const int startW = Width("Start"), startH = Height("Start");
  const int exitW = Width("Exit"), exitH = Height("Exit");
  const int winW = Width("Win"), winH = Height("Win"), fullW = Width("Full"),
            fullH = Height("Full");
  const int onH = Height("On"), offW = Width("Off"), offH = Height("Off");
  const int clearW = Width("Clear"), clearH = Height("Clear"), worldW = Width("World"),
            worldH = Height("World");
  const int backW = Width("OptBack"), backH = Height("OptBack");
  const int prevW = Width("Previos"), nextW = Width("Next"), nextH = Height("Next");
  // The zones use the pattern size, not the picture's (two patterns wide).
  ASSERT_EQ(Picture("Start").Width(), 231);
  // Every case begins with selection 9, so an expected item of 9 means no zone took the selection.
  // An empty list means the move cleared every hover flag.
  const ZoneCase cases[] = {
      {"Menu", 260, 290, 9, {}},
      {"Menu", 261, 290, 1, {"Button1"}},
      {"Menu", 260 + startW - 1, 270 + startH - 1, 1, {"Button1"}},
      {"Menu", 260 + startW, 290, 9, {}},
      {"Menu", 300, 270, 9, {}},
      {"Menu", 300, 270 + startH, 9, {}},
      {"Menu", 300, 321, 2, {"Button2"}},
      {"Menu", 300, 371, 3, {"Button3"}},
      {"Menu", 300, 421, 4, {"Button4"}},
      {"Menu", 300, 471, 5, {"Button5"}},
      {"Menu", 260 + exitW - 1, 520 + exitH - 1, 6, {"Button6"}},
      {"Menu", 261, 520 + exitH, 9, {}},
      // Options: a row reaches as far as its right-hand button is wide and is
      // as high as its left-hand button; a button inside a row sets both flags.
      {"Options", 351, 111, 1, {"Button1", "Win"}},
      {"Options", 350 + winW, 120, 1, {"Button1"}},
      {"Options", 350 + fullW - 1, 110 + winH - 1, 1, {"Button1", "Full"}},
      {"Options", 350 + fullW, 110 + winH - 1, 1, {"Full"}},
      {"Options", 540 + fullW - 1, 110 + fullH - 1, 1, {"Full"}},
      {"Options", 540 + fullW, 115, 9, {}},
      {"Options", 540, 115, 1, {"Button1"}},
      {"Options", 351, 171, 2, {"Button2", "MusicOn"}},
      {"Options", 350 + offW, 171, 2, {"MusicOn"}},
      {"Options", 448, 170 + offH - 1, 2, {"MusicOff"}},  // higher than the row
      {"Options", 350 + offW - 1, 170 + onH - 1, 2, {"Button2", "MusicOn"}},
      {"Options", 351, 231, 3, {"Button3", "SoundOn"}},
      {"Options", 447 + offW - 1, 231, 3, {"SoundOff"}},
      {"Options", 351, 331, 4, {"Field"}},
      {"Options", 779, 384, 4, {"Field"}},
      {"Options", 780, 350, 9, {}},
      {"Options", 350, 350, 9, {}},
      {"Options", 1, 520, 5, {"Back"}},
      {"Options", 151, 555, 5, {"Back"}},
      {"Options", 152, 530, 9, {}},
      {"Options", 100, 556, 9, {}},
      {"Options", 100, 519, 9, {}},
      // HiScores: the back zone starts above 519 though the button stands at 520.
      {"HiScores", 1, 438, 1, {"Button1"}},
      {"HiScores", clearW, 450, 9, {}},
      {"HiScores", worldW - 1, 477 + worldH - 1, 2, {"Button2"}},
      {"HiScores", 10, 520, 3, {"Button3"}},
      {"HiScores", backW - 1, 519 + backH - 1, 3, {"Button3"}},
      {"HiScores", 10, 519 + backH, 9, {}},
      {"HiScores", 10, 437 + clearH, 9, {}},
      {"Help", prevW - 1, 451, 1, {"Button1"}},
      {"Help", 375, 460, 9, {}},
      {"Help", 376, 460, 2, {"Button2"}},
      {"Help", 375 + nextW - 1, 450 + nextH - 1, 2, {"Button2"}},
      {"Help", 375 + nextW, 460, 9, {}},
      {"Help", 0, 530, 9, {}},
      {"Help", 1, 530, 3, {"Button3"}},
      // The questions' fixed zones.
      {"Exit?", 321, 261, 1, {"Yes"}},
      {"Exit?", 379, 299, 1, {"Yes"}},
      {"Exit?", 350, 300, 9, {}},
      {"Exit?", 380, 280, 9, {}},
      {"ExitGame?", 431, 280, 2, {"No"}},
      {"ExitGame?", 483, 280, 9, {}},
      {"Clear?", 482, 299, 2, {"No"}},
      {"Clear?", 430, 280, 9, {}},
      // The name entry's check box selects nothing.
      {"EnterName", 271, 256, 9, {"Check"}},
      {"EnterName", 329, 314, 9, {"Check"}},
      {"EnterName", 330, 300, 9, {}},
      {"EnterName", 300, 255, 9, {}},
      // No zones in play and at the game's end.
      {"Game", 300, 290, 9, {}},
      {"GameOver", 350, 280, 9, {}},
      {"GameOver2", 350, 280, 9, {}},
  };
  // Screen is called again for each case, so no selection or flag carries over from the case
  // before.
  for (const ZoneCase& c : cases) {
    Screen(c.screen, 9);
    // Yes and Check are set before the move on every screen. A case whose expected list lacks them
    // shows that a move clears all hover flags before it tests the zones.
    game::HoverYes = game::HoverCheck = true;  // every move starts afresh
    Move(c.x, c.y);
    // The screen and point are streamed into the message because one failing case is otherwise
    // indistinguishable from the many others in the loop.
    EXPECT_EQ(game::CurItem, c.item) << c.screen << " " << c.x << "," << c.y;
    EXPECT_EQ(Hovered(), c.hovered) << c.screen << " " << c.x << "," << c.y;
  }
}

// The third button is rebuilt with a picture that does not exist, and the fourth is emptied.
// Neither gets a hit area, so both moves leave the selection at 1 and hover nothing.
TEST_F(MouseTest, WithoutAPictureAButtonHasNoZone) {
  Screen("Menu", 1);
  game::Buttons[2].MarkDead();
  game::Buttons[2] = new game::TMenuB(components->Root(), 260, 320, "Missing");
  game::Buttons[3].Reset();
  Move(300, 330);
  Move(300, 380);
  EXPECT_EQ(game::CurItem, 1);
  EXPECT_EQ(Hovered(), Flags{});
  // The rebuilt button's zone has its right edge at its own left x of 260. It has zero width, so
  // no point can fall inside it.
  EXPECT_EQ(input::HotZones("Menu")[1].Right, 260);
}

TEST_F(MouseTest, ZonesAreTestedWhereThePointerIsInFullScreenToo) {
  // The pointer's position is a picture pixel in both modes, so the zone
  // under it is the one drawn there: 260 is above the first button (not 280,
  // inside it), and the first button's last row is not the second's first.
  for (uint8_t windowed : {0, 1}) {
    // Both display modes must give the same answers, because the position handed to Move is
    // already in picture pixels.
    records::Cfg.Windowed = windowed;
    Screen("Menu", 4);
    Move(300, 250);
    EXPECT_EQ(game::CurItem, 4) << int(windowed);
    Move(300, 260);
    EXPECT_EQ(game::CurItem, 4) << int(windowed);
    Move(300, 269 + Height("Start"));
    EXPECT_EQ(game::CurItem, 1) << int(windowed);
    Move(300, 321);
    EXPECT_EQ(game::CurItem, 2) << int(windowed);
    // On Exit?, 350,290 lies in the Yes zone, so the selection moves from 2 to 1 in either mode.
    Screen("Exit?", 2);
    Move(350, 290);
    EXPECT_EQ(game::CurItem, 1) << int(windowed);
  }
}

// Moving from item 1 to item 2 unlights the old button and lights the new one. The click sound
// comes once per change of selection, not once per move.
TEST_F(MouseTest, AChangedSelectionLightsItsButtonAndClicksOnce) {
  Screen("Menu", 1);
  game::Buttons[1]->Lit = true;
  Move(300, 330);
  EXPECT_EQ(Lit(6), (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(Clicks(), 1);
  Move(310, 335);  // within the same zone
  EXPECT_EQ(Clicks(), 1);
  Move(200, 335);  // off every zone: selection and light stay
  EXPECT_EQ(game::CurItem, 2);
  EXPECT_EQ(Lit(6), (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(Clicks(), 1);
  // Y 480 falls in the fifth button's zone, so the selection changes again and a second click
  // sounds.
  Move(300, 480);
  EXPECT_EQ(Clicks(), 2);
  // With sound switched off, the change to item 6 still happens, but no click is counted.
  records::Cfg.SoundOn = 0;
  Move(300, 530);
  EXPECT_EQ(game::CurItem, 6);
  EXPECT_EQ(Clicks(), 2);
}

// On Options, the field's selection unlights Buttons[7]. Moving to Back lights it again, and the
// two changes of selection give the two clicks.
TEST_F(MouseTest, EachScreenShowsTheSelectionItsOwnWay) {
  Screen("Options", 5);
  game::Buttons[7]->Lit = true;
  game::Buttons[3]->Lit = true;  // the settings' lights are left alone
  Move(400, 350);
  EXPECT_EQ(Lit(7), (std::vector<bool>{false, false, true, false, false, false, false}));
  Move(50, 530);
  EXPECT_TRUE(game::Buttons[7]->Lit);
  EXPECT_EQ(Clicks(), 2);

  // On Help, x 400 is inside the Next zone, so item 2 is selected and only the middle of the three
  // buttons is lit.
  Screen("Help", 3);
  Move(400, 460);
  EXPECT_EQ(Lit(3), (std::vector<bool>{false, true, false}));

  // Clicks are not reset by Screen. Help's change made 3, and this move onto No makes 4.
  Screen("Exit?", 1);
  Move(440, 280);
  EXPECT_EQ(game::CurItem, 2);
  EXPECT_EQ(Clicks(), 4);

  // The point 300,300 is inside the check box (x 271 to 329, y 256 to 314). The check box selects
  // nothing, so the count stays at 4.
  Screen("EnterName", 1);
  Move(300, 300);
  EXPECT_EQ(Clicks(), 4);
}

// The rule traced by the cases: right when x exceeds the last x, left when it is smaller, neither
// when equal. The case -1 to 0 counts as right. The same holds on the play, menu and end screens.
TEST_F(MouseTest, MovementFlagsFollowEveryHorizontalMove) {
  struct Case {
    int32_t last;
    int x;
    bool right, left;
  };
  const Case cases[] = {
      {0, 10, true, false}, {10, 4, false, true}, {50, 50, false, false}, {-1, 0, true, false}};
  for (const char* screen : {"Game", "Menu", "GameOver"}) {
    for (const Case& c : cases) {
      Screen(screen);
      game::LastMouseX = c.last;
      // Each flag is first set to the opposite of its expected value, so a test passes only if the
      // move writes both flags.
      game::MovedRight = !c.right;
      game::MovedLeft = !c.left;
      Move(c.x, 200);
      EXPECT_EQ(game::MovedRight, c.right) << screen << " " << c.last << "->" << c.x;
      EXPECT_EQ(game::MovedLeft, c.left) << screen << " " << c.last << "->" << c.x;
      // The new x becomes the reference for the next move.
      EXPECT_EQ(game::LastMouseX, c.x);
    }
  }
}

// On Options, 200,50 hits no zone, so the click logs nothing. It still ends text editing and sets
// KeySum from 525 back to 0.
TEST_F(MouseTest, AClickOutsideEveryZoneOnlyEndsEditingAndTheKeySum) {
  Screen("Options", 4);
  game::AddTextEditing = true;
  game::KeySum = 525;
  ClickAt(200, 50);
  EXPECT_EQ(shell.log, Log{});
  EXPECT_FALSE(game::AddTextEditing);
  EXPECT_EQ(game::KeySum, 0u);
  // After keyboard moves (which drop the hover flags) a click does nothing.
  Screen("Menu", 3);
  // The selection is still 3, but with its hover flag down a click does nothing.
  game::HoverButton3 = false;
  Click();
  EXPECT_EQ(shell.log, Log{});
}

// Each case moves onto the zone first and then clears the log, so the selection's own click sound
// is dropped. Each expected log is the click's sound followed by the screen's action.
TEST_F(MouseTest, ClicksOnTheMenuTablesAndQuestions) {
  struct Case {
    const char* screen;
    int x, y;
    Log expected;
  };
  const Case cases[] = {
      {"Menu", 300, 290, {"click sound", "StartPlay"}},
      {"Menu", 300, 340, {"click sound", "BuildOptions"}},
      {"Menu", 300, 390, {"click sound", "BuildHiScores"}},
      {"Menu", 300, 440, {"click sound", "BuildHelp"}},
      {"Menu", 300, 490, {"click sound", "OpenVisitPage"}},
      {"Menu", 300, 540, {"click sound", "AskExit"}},
      {"HiScores", 50, 450, {"click sound", "AskClear"}},
      {"HiScores", 50, 490, {"click sound", "OpenWorldTable"}},
      {"HiScores", 50, 530, {"click sound", "BuildMenu"}},
      {"Help", 50, 460, {"click sound", "TurnHelpPage -1"}},
      {"Help", 400, 460, {"click sound", "TurnHelpPage 1"}},
      {"Help", 50, 530, {"click sound", "BuildMenu"}},
      {"Exit?", 350, 280, {"click sound", "ConfirmExit"}},
      {"Exit?", 450, 280, {"click sound", "CancelExit"}},
      {"ExitGame?", 350, 280, {"click sound", "EndFromExitGame"}},
      {"ExitGame?", 450, 280, {"click sound", "ResumeFromExitGame"}},
      {"Clear?", 450, 280, {"click sound", "CloseClearQuestion"}},
      {"Game", 300, 290, {}},
      {"GameOver", 300, 290, {}},
  };
  for (const Case& c : cases) {
    Screen(c.screen, 1);
    Move(c.x, c.y);
    shell.log.clear();
    // In play no zone is hovered: pretend one was left over from the menu.
    game::HoverButton1 = true;
    Click();
    EXPECT_EQ(shell.log, c.expected) << c.screen << " " << c.x << "," << c.y;
  }
}

// On Clear?, the move from item 2 to Yes sounds once and the click sounds again. The table is then
// refilled so that entry i holds 10000 - 1000 * i: 10000, 9000 and so on.
TEST_F(MouseTest, TheMouseClearsTheTableWithStepOneThousand) {
  Screen("Clear?", 2);
  ClickAt(350, 280);
  for (size_t i = 0; i < records::kScoreCount; ++i)
    EXPECT_EQ(records::PlainScore(records::Cfg.Scores[i].Score), 10000u - 1000u * i);
  EXPECT_EQ(shell.log, (Log{"click sound", "click sound", "CloseClearQuestion"}));
}

// On GameOver2, a stale hover flag is enough. The click leaves at once and logs no click sound.
TEST_F(MouseTest, AnyHoveredClickOnGameOver2LeavesSilently) {
  Screen("GameOver2");
  game::HoverYes = true;  // left over: no move since
  Click();
  EXPECT_EQ(shell.log, Log{"LeaveGameOver2"});
}

// Each click inside the box flips SendScore, from 0 to 1 and back to 0. A click at x 200 is
// outside the box and changes nothing. None of these logs a sound.
TEST_F(MouseTest, TheCheckBoxTicksAndUnticksTheSending) {
  Screen("EnterName");
  ClickAt(300, 280);
  EXPECT_EQ(records::Cfg.SendScore, 1);
  ClickAt(301, 281);
  EXPECT_EQ(records::Cfg.SendScore, 0);
  ClickAt(200, 280);
  EXPECT_EQ(records::Cfg.SendScore, 0);
  EXPECT_EQ(shell.log, Log{});
}

TEST_F(MouseTest, OptionsClicksChangeTheSettings) {
  // Y 180 is the music row, 240 the sound row and 120 the window row. X 400 is inside the windowed
  // button and 600 inside the full-screen button.
  const int on = 360, off = 460;  // x inside "On" and "Off"
  struct Case {
    int x, y;
    uint8_t windowed, music, sound;
    int32_t songHandle;
    Log expected;
    uint8_t windowedAfter, musicAfter, soundAfter;
  };
  const char* russian = "StartSong Sound\\1.xm / Не могу загрузить музыку";
  // Turning music on replays song handle 7 if there is one. With handle 0 it tries to start the
  // song and logs the load failure, yet MusicOn still becomes 1. A window mode change is applied
  // only when the mode really changes.
  const Case cases[] = {
      {on, 180, 1, 0, 1, 7, {"click sound", "SongPlay 7"}, 1, 1, 1},
      {on, 180, 1, 0, 1, 0, {"click sound", russian}, 1, 1, 1},
      {off, 180, 1, 1, 1, 7, {"click sound", "SongStop 7"}, 1, 0, 1},
      {off, 180, 1, 1, 1, 0, {"click sound"}, 1, 0, 1},
      // The click sounds before sound effects change.
      {on, 240, 1, 1, 0, 0, {}, 1, 1, 1},
      {off, 240, 1, 1, 1, 0, {"click sound"}, 1, 1, 0},
      {400, 120, 0, 1, 1, 0, {"click sound", "ApplyWindowMode 1"}, 1, 1, 1},
      {400, 120, 1, 1, 1, 0, {"click sound"}, 1, 1, 1},
      {600, 120, 1, 1, 1, 0, {"click sound", "ApplyWindowMode 0"}, 0, 1, 1},
      {600, 120, 0, 1, 1, 0, {"click sound"}, 0, 1, 1},
      // Rows outside their buttons: the sound and nothing more.
      {535, 115, 1, 1, 1, 0, {"click sound"}, 1, 1, 1},
  };
  for (const Case& c : cases) {
    Screen("Options", 5);
    records::Cfg.Windowed = c.windowed;
    records::Cfg.MusicOn = c.music;
    records::Cfg.SoundOn = c.sound;
    game::SongHandle = c.songHandle;
    Move(c.x, c.y);
    // Clearing the log after the move leaves only what the click itself produced.
    shell.log.clear();
    Click();
    EXPECT_EQ(shell.log, c.expected) << c.x << "," << c.y;
    EXPECT_EQ(records::Cfg.Windowed, c.windowedAfter) << c.x << "," << c.y;
    EXPECT_EQ(records::Cfg.MusicOn, c.musicAfter) << c.x << "," << c.y;
    EXPECT_EQ(records::Cfg.SoundOn, c.soundAfter) << c.x << "," << c.y;
  }
  // None of these wrote the file.
  EXPECT_FALSE(ConfigWritten());
}

// A click on the field starts editing. Back ends editing, returns to Menu and writes the config.
// Reloading it into a cleared AddText proves that "Hi" was saved.
TEST_F(MouseTest, TheFieldStartsEditingAndBackSavesTheSettings) {
  Screen("Options", 5);
  ClickAt(500, 350);
  EXPECT_TRUE(game::AddTextEditing);
  records::Cfg.AddText = "Hi";
  ClickAt(50, 530);
  EXPECT_FALSE(game::AddTextEditing);
  EXPECT_EQ(game::CurScreen, "Menu");
  ASSERT_TRUE(ConfigWritten());
  records::Cfg.AddText.clear();
  records::LoadConfig([] {});
  EXPECT_EQ(records::Cfg.AddText, "Hi");
}

// On Menu, a right release at the hovered Options zone acts like a left click. In play, no button
// but the left one does anything.
TEST_F(MouseTest, TheRightButtonClicksEverywhereButInPlay) {
  Screen("Menu", 1);
  Move(300, 340);
  shell.log.clear();
  Up(MouseButton::Right);
  EXPECT_EQ(shell.log, (Log{"click sound", "BuildOptions"}));

  Screen("Game");
  game::HoverButton2 = true;
  game::KeySum = 60;
  shell.log.clear();
  Down(MouseButton::Right);
  Up(MouseButton::Right);
  Up(MouseButton::Middle);
  EXPECT_EQ(shell.log, Log{});
  // A left click would have reset KeySum to 0. It stays at 60, so the right and middle buttons
  // bypass the click path entirely.
  EXPECT_EQ(game::KeySum, 60u);  // not even a click's reset
  EXPECT_FALSE(game::LeftDown);
}

// Only the left button sets and clears LeftDown. A screen change and a right release leave it
// held.
TEST_F(MouseTest, TheLeftButtonIsHeldAcrossScreens) {
  Screen("Menu");
  Down(MouseButton::Middle);
  Down(MouseButton::Right);
  EXPECT_FALSE(game::LeftDown);
  Down(MouseButton::Left);
  EXPECT_TRUE(game::LeftDown);
  Screen("Game");
  Up(MouseButton::Right);
  EXPECT_TRUE(game::LeftDown);
  Up(MouseButton::Left);
  EXPECT_FALSE(game::LeftDown);
  EXPECT_EQ(shell.log, Log{});
}

// The keyboard click acts on the selection (item 2, the world table) without any hover and is
// cleared by that use. The second click, with no hover, adds nothing to the log.
TEST_F(MouseTest, AKeyboardClickNeedsNoHoverAndIsUsedUp) {
  Screen("HiScores", 2);
  game::KeyClick = true;
  Click();
  EXPECT_FALSE(game::KeyClick);
  Click();
  EXPECT_EQ(shell.log, (Log{"click sound", "OpenWorldTable"}));
}

}  // namespace
