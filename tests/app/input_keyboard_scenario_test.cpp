// The keyboard on the real window: menus and the Options field, the "Exit?"
// question, pause and leaving play, the bonus count, the game's end with the
// name entry, the connection error's guard, speed, minimise and window mode.
#include <gtest/gtest.h>

#include <string>

#include "input_scenario_fixture.h"
#include "platform/fake/fake_http.h"
#include "platform/http.h"

namespace {

using apptest::InputScenarioTest;
using game::CurItem;
using game::CurScreen;
using namespace platform;  // virtual-key codes and shift flags

TEST_F(InputScenarioTest, KeysWalkTheMenuAndTheOptionsFieldAndEscapeSavesNothing) {
  StartGame();
  const std::string saved = ReadFile("Config.cfg");
  Key(kVkDown);
  EXPECT_EQ(CurItem, 2);
  EXPECT_TRUE(Lit(2) && !Lit(1));
  Key(kVkReturn);
  ASSERT_EQ(CurScreen, "Options");
  Key(kVkUp);
  Key(kVkReturn);
  EXPECT_TRUE(game::AddTextEditing);
  // Shift let go before the letter: still a capital.
  KeyShifts('H', kShiftShift, 0);
  Keys("I7");
  Key(0xBA);  // punctuation types nothing
  EXPECT_EQ(records::Cfg.AddText, "Hi7");
  Key(kVkEscape);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 2);
  EXPECT_EQ(ReadFile("Config.cfg"), saved);
}

TEST_F(InputScenarioTest, ExitIsAskedAndYAnswersTheSelection) {
  StartGame();
  records::Cfg.AddText = "Pond";
  Key(kVkEscape);
  ASSERT_EQ(CurScreen, "Exit?");
  Key(kVkDown);
  Key('Y');  // NO is selected: "Y" confirms it
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 1);
  EXPECT_FALSE(app::Application.Terminated);
  Key(kVkEscape);
  Key('N');
  EXPECT_EQ(CurScreen, "Menu");
  for (int i = 0; i < 5; ++i)
    Key(kVkDown);
  EXPECT_EQ(CurItem, 6);
  Key(kVkSpace);  // "Exit" on the menu asks too
  ASSERT_EQ(CurScreen, "Exit?");
  Key('Y');
  EXPECT_TRUE(app::Application.Terminated);
  EXPECT_EQ(SavedSettings().AddText, "Pond");
}

TEST_F(InputScenarioTest, PlayIsPausedResumedAndLeftWithTheKeyboard) {
  StartGame();
  Key(kVkReturn);
  ASSERT_EQ(CurScreen, "Game");
  ASSERT_TRUE(form->Timer2.Enabled());
  Key(kVkEscape);  // the intro: nothing
  EXPECT_EQ(CurScreen, "Game");
  EXPECT_FALSE(game::Question);
  ASSERT_TRUE(loop->RunUntil([&] { return !form->Timer2.Enabled(); }, 2100));

  Key('P');
  EXPECT_EQ(game::Paused, 1);
  EXPECT_TRUE(form->Timer2.Enabled() && !form->Timer1.Enabled());
  Key('P');
  EXPECT_EQ(game::Paused, 0);
  EXPECT_TRUE(form->Timer1.Enabled() && !form->Timer2.Enabled());
  Key('P');
  Key(kVkEscape);  // Escape while paused resumes
  EXPECT_EQ(game::Paused, 0);
  EXPECT_EQ(CurScreen, "Game");

  Key(kVkEscape);
  ASSERT_EQ(CurScreen, "ExitGame?");
  EXPECT_TRUE(game::Question);
  Key('N');
  EXPECT_EQ(CurScreen, "Game");
  EXPECT_TRUE(form->Timer1.Enabled());
  EXPECT_LT(fake.window.CursorCount(), 0);

  Key(kVkEscape);
  Key(kVkReturn);  // YES: a score of 0 goes back to the menu
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 1);
  EXPECT_EQ(game::CurrentPlayer(), nullptr);
}

TEST_F(InputScenarioTest, WhileTheBonusIsCountedEveryKeyIsIgnored) {
  StartGame();
  StartPlayAndEndIntro();
  records::Cfg.SoundOn = 0;  // no fanfare to wait for
  game::TasksDone = game::TaskCount;
  ASSERT_TRUE(game::CompleteLevelIfDone());
  game::KeySum = 0;
  for (uint16_t key : {uint16_t(kVkEscape), uint16_t('P'), uint16_t(kVkReturn), uint16_t(kVkF12),
                       uint16_t(kVkAdd)}) {
    fake.events.PushKey(EventKind::KeyUp, key);
    loop->RunUntil([&] { return fake.events.Idle(); }, 50);
  }
  EXPECT_TRUE(form->Timer4.Enabled());
  EXPECT_EQ(CurScreen, "Game");
  EXPECT_EQ(game::Paused, 0);
  EXPECT_EQ(game::KeySum, 0u);
  EXPECT_EQ(fake.window.MinimizeCalls(), 0);
  EXPECT_EQ(form->DXTimer1.Interval(), 16u);
}

TEST_F(InputScenarioTest, AnyKeyEndsGameOver2AndTheTypedNameGoesIntoTheTable) {
  StartGame();
  records::ResetScores(100);
  RunOutOfTime(5000);
  ASSERT_TRUE(loop->RunUntil([&] { return CurScreen == "GameOver2"; }, 2100));
  Key('Q');
  ASSERT_EQ(CurScreen, "EnterName");
  EXPECT_EQ(game::PlayerName, "");  // that key only ended the sequence

  fake.events.SetCapsLock(true);
  Key('B');
  Key('O', kShiftShift);  // Caps Lock with Shift: still capital
  fake.events.SetCapsLock(false);
  Keys("B12");
  Key(kVkNumpad0 + 3);  // the numeric pad types nothing
  Keys("ABCDEFGHI");    // only 12 characters fit
  EXPECT_EQ(game::PlayerName, "BOb12abcdefg");
  Key(kVkBack);
  EXPECT_EQ(game::PlayerName, "BOb12abcdef");

  const int clicks = ClickSounds();
  Key(kVkSpace);  // Space confirms
  EXPECT_EQ(CurScreen, "HiScores");
  EXPECT_EQ(ClickSounds(), clicks + 1);
  EXPECT_EQ(records::Cfg.Scores[0].Name, "BOb12abcdef");
  EXPECT_EQ(TableScore(1), 5000u);
  EXPECT_EQ(SavedSettings().Scores, records::Cfg.Scores);
  EXPECT_FALSE(game::CheckBox->Shown);
  EXPECT_EQ(game::CurrentPlayer(), nullptr);
  // Back from the table lands on "HScores", where the click came from.
  Key(kVkEscape);
  EXPECT_EQ(CurItem, 3);
}

TEST_F(InputScenarioTest, EscapeLeavesTheNameEntryWithoutRecording) {
  StartGame();
  records::ResetScores(100);
  ASSERT_TRUE(records::SaveConfig());
  const std::string saved = ReadFile("Config.cfg");
  ReachNameEntry(700);
  Keys("ZED");
  Key(kVkEscape);
  EXPECT_EQ(CurScreen, "Menu");
  EXPECT_EQ(CurItem, 1);
  EXPECT_TRUE(Lit(1));
  EXPECT_EQ(TableScore(10), 100u);
  EXPECT_EQ(ReadFile("Config.cfg"), saved);
  EXPECT_EQ(game::PlayerName, "zed");  // kept for the next game
}

TEST_F(InputScenarioTest, AfterTheConnectionErrorTheClosingKeyIsSwallowed) {
  fake::FakeHttpClient http;
  Current().http = &http;
  StartGame();
  records::ResetScores(100);
  ReachNameEntry(700);
  records::Cfg.SendScore = 1;
  Keys("AL");

  // The box closed with its OK button: the next Enter is a new attempt.
  Key(kVkReturn);
  ASSERT_EQ(MessageTexts(), std::vector<std::string>{"Can't connect to server!"});
  EXPECT_FALSE(game::ErrorBoxUp);
  EXPECT_EQ(CurScreen, "EnterName");
  Key(kVkReturn);
  EXPECT_EQ(http.Urls().size(), 2u);

  // Closed some other way: keys are ignored up to a release of Enter, Escape
  // or Space, which is ignored too.
  fake.messageBoxes.SetResult(MessageBoxResult::Closed);
  Key(kVkReturn);
  EXPECT_TRUE(game::ErrorBoxUp);
  Keys("X");
  Key(kVkEscape);
  EXPECT_EQ(CurScreen, "EnterName");
  EXPECT_EQ(game::PlayerName, "al");
  EXPECT_EQ(http.Urls().size(), 3u);
  EXPECT_EQ(TableScore(10), 100u);
  Key(kVkEscape);
  EXPECT_EQ(CurScreen, "Menu");
  Current().http = nullptr;
}

TEST_F(InputScenarioTest, SpeedKeysAndF12) {
  StartGame();
  Key(kVkSubtract);
  Key(kVkSubtract);
  EXPECT_EQ(form->DXTimer1.Interval(), 18u);
  for (int i = 0; i < 20; ++i)
    Key(kVkAdd);
  EXPECT_EQ(form->DXTimer1.Interval(), 4u);
  Key(kVkF12);
  EXPECT_EQ(fake.window.MinimizeCalls(), 1);
  EXPECT_EQ(CurScreen, "Menu");
}

TEST_F(InputScenarioTest, AltEnterSwitchesTheDisplayAndSavesIt) {
  StartGame();
  KeyShifts(kVkReturn, kShiftAlt, 0);  // Alt let go first
  EXPECT_TRUE(fake.window.IsFullscreen());
  EXPECT_EQ(SavedSettings().Windowed, 0);
  EXPECT_EQ(CurScreen, "Menu");  // and no menu item was activated
  Key(kVkReturn, kShiftAlt);
  EXPECT_FALSE(fake.window.IsFullscreen());
  EXPECT_EQ(SavedSettings().Windowed, 1);
}

}  // namespace
