// The mouse on the real window with the game's built pictures: hovering and
// clicking through the menu, Options, the table, Help and the questions, the
// web pages, the right button, the zones in full screen, and steering in play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/submit_score.h"
#include "input_scenario_fixture.h"

namespace {

using apptest::InputScenarioTest;
using game::CurItem;
using game::CurScreen;
using platform::MouseButton;

// Points inside the buttons as the builders place them (x, y of a corner
// plus a few pixels).
constexpr int kMenuX = 300;
int MenuY(int item) {
  return 270 + 50 * (item - 1) + 10;
}

TEST_F(InputScenarioTest, TheMenuZonesFollowTheButtonPictures) {
  StartGame();
  const int w = game::Buttons[2]->Image->Width();
  const int h = game::Buttons[2]->Image->Height();
  MoveTo(260, 330);  // on the left edge: outside
  EXPECT_EQ(CurItem, 1);
  MoveTo(261, 321);
  EXPECT_EQ(CurItem, 2);
  EXPECT_TRUE(Lit(2) && !Lit(1));
  EXPECT_EQ(ClickSounds(), 1);
  MoveTo(260 + w - 1, 320 + h - 1);  // still inside: no new sound
  EXPECT_EQ(ClickSounds(), 1);
  MoveTo(260 + w, 330);  // off every zone: the selection stays
  EXPECT_EQ(CurItem, 2);
  EXPECT_TRUE(Lit(2));
  // A click there does nothing.
  ClickAt(260 + w, 330);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(ClickSounds(), 1);
}

TEST_F(InputScenarioTest, InFullScreenTheZoneUnderThePointerIsTheOneTested) {
  StartGame(0);
  ASSERT_TRUE(fake.window.IsFullscreen());
  MoveTo(kMenuX, 355);  // inside "Opt", 20 above "HScores"
  EXPECT_EQ(CurItem, 2);
  MoveTo(kMenuX, 255);  // above "Start"
  EXPECT_EQ(CurItem, 2);
  ClickAt(kMenuX, 355);
  EXPECT_EQ(CurScreen, "Options");
}

TEST_F(InputScenarioTest, OptionsByMouseChangeTheSettingsAndBackSavesThem) {
  StartGame(1, 1);
  ASSERT_NE(game::SongHandle, 0);
  ClickAt(kMenuX, MenuY(2));
  ASSERT_EQ(CurScreen, "Options");
  const platform::ModuleId menuSong = audio.SoundingModule();
  ASSERT_NE(menuSong, platform::kNoModule);

  ClickAt(470, 185);  // music off
  EXPECT_EQ(records::Cfg.MusicOn, 0);
  EXPECT_EQ(audio.SoundingModule(), platform::kNoModule);
  ClickAt(370, 185);  // and on again: the same module from its start
  EXPECT_EQ(records::Cfg.MusicOn, 1);
  EXPECT_EQ(audio.SoundingModule(), menuSong);
  EXPECT_EQ(audio.ModuleLoads().size(), 1u);

  ClickAt(470, 245);  // sound effects off
  EXPECT_EQ(records::Cfg.SoundOn, 0);
  const int clicks = ClickSounds();
  ClickAt(370, 245);  // on: silent, as the click came before the change
  EXPECT_EQ(records::Cfg.SoundOn, 1);
  EXPECT_EQ(ClickSounds(), clicks);

  ClickAt(600, 120);  // full screen
  EXPECT_TRUE(fake.window.IsFullscreen());
  EXPECT_EQ(SavedSettings().Windowed, 0);
  ClickAt(400, 120);  // a window again
  EXPECT_FALSE(fake.window.IsFullscreen());

  ClickAt(500, 350);  // the text field
  EXPECT_TRUE(game::AddTextEditing);
  Keys("W1");
  ClickAt(470, 185);  // any click ends the editing
  EXPECT_FALSE(game::AddTextEditing);
  Keys("X");
  EXPECT_EQ(records::Cfg.AddText, "w1");
  EXPECT_NE(SavedSettings().MusicOn, 0);  // not saved yet

  ClickAt(50, 535);  // back: saves
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 2);
  const records::TConfigRec saved = SavedSettings();
  EXPECT_EQ(saved.MusicOn, 0);
  EXPECT_EQ(saved.AddText, "w1");
}

TEST_F(InputScenarioTest, TheTableIsClearedByMouseAndTheWebPagesOpen) {
  StartGame();
  records::ResetScores(100);
  ClickAt(kMenuX, MenuY(5));
  EXPECT_EQ(fake.shell.Opened(), std::vector<std::string>{app::VisitUrl()});
  EXPECT_EQ(CurScreen, "Menu");

  ClickAt(kMenuX, MenuY(3));
  ASSERT_EQ(CurScreen, "HiScores");
  ClickAt(50, 490);
  EXPECT_EQ(fake.shell.Opened().back(), app::WorldTableUrl());
  ClickAt(50, 450);
  ASSERT_EQ(CurScreen, "Clear?");
  ClickAt(455, 280);  // NO
  EXPECT_EQ(CurScreen, "HiScores");
  EXPECT_EQ(TableScore(1), 1000u);
  ClickAt(50, 450);
  ClickAt(350, 280);  // YES: 10000 down to 1000
  EXPECT_EQ(CurScreen, "HiScores");
  EXPECT_EQ(TableScore(1), 10000u);
  EXPECT_EQ(TableScore(10), 1000u);
  Frames(1);
  EXPECT_FALSE(game::Question);
}

TEST_F(InputScenarioTest, HelpPagesTurnBothWaysAndBackReturnsToTheMenu) {
  StartGame();
  ClickAt(kMenuX, MenuY(4));
  ASSERT_EQ(CurScreen, "Help");
  std::vector<int> pages;
  for (int i = 0; i < 4; ++i) {
    ClickAt(450, 465);
    pages.push_back(game::HelpPage);
  }
  for (int i = 0; i < 3; ++i) {
    ClickAt(50, 465);
    pages.push_back(game::HelpPage);
  }
  EXPECT_EQ(pages, (std::vector<int>{2, 3, 4, 1, 4, 3, 2}));
  EXPECT_EQ(game::HelpSheet->Image->Name(), "Hlp2");
  ClickAt(50, 535);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 4);
}

TEST_F(InputScenarioTest, ADoubleClickActsOnce) {
  StartGame();
  struct Case {
    int item;
    const char* screen;  // where one click leads, and a double click too
  };
  const Case cases[] = {{2, "Options"}, {3, "HiScores"}, {4, "Help"}, {6, "Exit?"}};
  for (const Case& c : cases) {
    ClickAt(kMenuX, MenuY(c.item));
    fake.events.PushMouse(platform::EventKind::MouseDown, kMenuX, MenuY(c.item), MouseButton::Left,
                          platform::kShiftDouble);
    fake.events.PushMouse(platform::EventKind::MouseUp, kMenuX, MenuY(c.item));
    Settle();
    EXPECT_EQ(CurScreen, c.screen);
    Key(platform::kVkEscape);
    ASSERT_EQ(CurScreen, "Menu");
  }
  EXPECT_FALSE(app::Application.Terminated);
}

TEST_F(InputScenarioTest, TheRightButtonClicksButNotInPlay) {
  StartGame();
  ClickAt(kMenuX, MenuY(6), MouseButton::Right);
  ASSERT_EQ(CurScreen, "Exit?");
  ClickAt(455, 280, MouseButton::Right);  // NO
  EXPECT_EQ(CurScreen, "Menu");
  ClickAt(kMenuX, MenuY(1), MouseButton::Right);
  ASSERT_EQ(CurScreen, "Game");
  ASSERT_TRUE(loop->RunUntil([&] { return !form->Timer2.Enabled(); }, 2100));
  ClickAt(400, 300, MouseButton::Right);
  ClickAt(400, 300, MouseButton::Middle);
  EXPECT_EQ(CurScreen, "Game");
  EXPECT_EQ(game::Paused, 0);
  EXPECT_FALSE(game::LeftDown);
}

TEST_F(InputScenarioTest, TheMouseSteersTheAnglerAndHoldsTheHook) {
  StartGame();
  StartPlayAndEndIntro();
  game::TPlayer* angler = game::CurrentPlayer();
  ASSERT_NE(angler, nullptr);
  MoveTo(300, 300);  // the first move of the game: one step right
  const int32_t x = angler->X;
  // One movement event, however far, is one step.
  MoveTo(700, 300);
  Frames(3);
  EXPECT_EQ(angler->X, x + game::kWalkStep);
  MoveTo(700, 300);  // no horizontal change
  EXPECT_FALSE(game::MovedLeft || game::MovedRight);
  MoveTo(100, 300);
  Frames(3);
  EXPECT_EQ(angler->X, x);

  const int32_t hookY = angler->Hook->Y;
  fake.events.PushMouse(platform::EventKind::MouseDown, 100, 300);
  Settle();
  EXPECT_TRUE(game::LeftDown);
  Frames(5);
  EXPECT_GT(angler->Hook->Y, hookY);
  fake.events.PushMouse(platform::EventKind::MouseUp, 100, 300);
  Settle();
  EXPECT_FALSE(game::LeftDown);
  EXPECT_EQ(CurScreen, "Game");  // the click did nothing in play
}

TEST_F(InputScenarioTest, TheQuestionsAndTheCheckBoxByMouse) {
  StartGame();
  records::ResetScores(100);
  StartPlayAndEndIntro();
  Key(platform::kVkEscape);
  ASSERT_EQ(CurScreen, "ExitGame?");
  ClickAt(455, 280);  // NO: play goes on
  EXPECT_EQ(CurScreen, "Game");
  EXPECT_EQ(game::Paused, 0);
  Key(platform::kVkEscape);
  game::CurrentPlayer()->Score = int32_t(records::MaskedScore(300));
  ClickAt(350, 280);  // YES: the score qualifies
  ASSERT_EQ(CurScreen, "EnterName");
  ClickAt(300, 280);
  EXPECT_EQ(records::Cfg.SendScore, 1);
  ClickAt(300, 280);
  EXPECT_EQ(records::Cfg.SendScore, 0);
  ClickAt(400, 280);  // outside the box
  EXPECT_EQ(records::Cfg.SendScore, 0);
  EXPECT_EQ(CurScreen, "EnterName");
}

}  // namespace
