// Whole games through the real window on the test platform, with the game's
// own pictures: a scripted angler plays from StartPlay through two completed
// levels to the end of the game, and the catch sound of a landed dog waits for
// the next catch text.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "form_fixture.h"
#include "game/animals.h"
#include "game/fish.h"
#include "game/level.h"
#include "game/player.h"
#include "platform/keys.h"
#include "tests/game/scripted_angler.h"

namespace {

using apptest::FormTest;
using game::CurScreen;
using playscript::ScriptedAngler;

class PlayScenarioTest : public FormTest {
 protected:
  app::TForm1& StartGame(uint64_t seed) {
    UseBuiltData();
    WriteSettings(1, 0);
    app::TForm1& form = Start();
    records::ResetScores(100);
    records::Cfg.SoundOn = 1;
    core::Randomize(seed);
    form.StartPlay();
    return form;
  }
  // Runs the message loop until the next frame has been drawn.
  void NextFrame() {
    const uint8_t frame = game::FrameCount;
    ASSERT_TRUE(loop->RunUntil([&] { return game::FrameCount != frame; }, 10000));
  }
  void Hold(uint16_t key, bool down) { fake.events.SetKeyDown(key, down); }
};

TEST_F(PlayScenarioTest, AScriptedGameCompletesTwoLevelsAndEndsOnTheClock) {
  app::TForm1& form = StartGame(20260612);
  ScriptedAngler script;
  int frames = 0, completedLevels = 0;
  uint16_t lastLevel = game::Level;
  while (CurScreen == "Game" && frames < 12000) {
    // Two levels done: from then on the angler only waits for the clock.
    ScriptedAngler::Keys keys;
    if (game::Level < 3) keys = script.Decide(*form.Root());
    Hold(platform::kVkDown, keys.down);
    Hold(platform::kVkLeft, keys.left);
    Hold(platform::kVkRight, keys.right);
    NextFrame();
    ++frames;
    if (game::Level != lastLevel) {
      ++completedLevels;
      lastLevel = game::Level;
    }
  }
  ASSERT_EQ(CurScreen, "GameOver") << "after " << frames << " frames";
  EXPECT_EQ(completedLevels, 2);
  EXPECT_EQ(game::Level, 3);
  game::TPlayer* angler = game::CurrentPlayer();
  ASSERT_NE(angler, nullptr);
  const int32_t score = game::PlainScore(*angler);
  // What this seed and this script give. Any change to a rule of play (a
  // creature's step, the spawner's draws, the hook, the catch effects, the
  // bonus count) changes it.
  EXPECT_EQ(score, 190) << "frames " << frames;
  EXPECT_EQ(score % 5, 0);  // fish and objects score in tens, the bonus in fives

  // GameOver, GameOver2, then the name entry for a score that beats entry 10.
  ASSERT_TRUE(loop->RunUntil([] { return CurScreen == "EnterName" || CurScreen == "Menu"; }, 5000));
  ASSERT_EQ(CurScreen, "EnterName");
  // Recorded as Enter on the name entry records it (its key handler comes with
  // the keyboard input).
  game::PlayerName = "Scripted";
  const int place = records::InsertScore(game::PlayerName, uint32_t(angler->Score));
  form.LeaveNameEntry(3);
  EXPECT_EQ(CurScreen, "Menu");
  ASSERT_GE(place, 1);
  EXPECT_EQ(records::Cfg.Scores[size_t(place - 1)].Name, "Scripted");
  EXPECT_EQ(records::PlainScore(records::Cfg.Scores[size_t(place - 1)].Score), uint32_t(score));
  // The default table runs from 1000 down to 100.
  EXPECT_EQ(place, 10);
  EXPECT_EQ(records::PlainScore(records::Cfg.Scores[8].Score), 200u);
}

TEST_F(PlayScenarioTest, ALandedDogsSoundWaitsForTheNextCatchText) {
  app::TForm1& form = StartGame(7);
  ASSERT_TRUE(loop->RunUntil([&] { return !form.Timer2.Enabled(); }, 2100));
  game::TPlayer& angler = *game::CurrentPlayer();
  const int poimal = Plays("Poimal");

  // A dog on the hook just below the landing line: it lands on the next frame.
  auto* dog = new game::TAnimals(form.Root());
  dog->IsDog = true;
  dog->Hooked = true;
  game::AnimalCount = 1;
  angler.Hook->Y = 324;
  angler.Reeling = true;
  angler.Hook->Rising = true;
  NextFrame();
  EXPECT_EQ(game::AnimalCount, 0);
  EXPECT_TRUE(game::CatchSound);
  EXPECT_FALSE(game::CatchTextOn);
  for (int i = 0; i < 30; ++i)
    NextFrame();
  EXPECT_TRUE(game::CatchSound);
  EXPECT_EQ(Plays("Poimal"), poimal);

  // A dress landing starts a catch text, and the waiting sound goes with it once.
  angler.Hook->Y = 336;
  angler.Reeling = true;
  angler.Hook->Rising = true;
  // Of a kind the task does not ask for, so the level goes on and the text runs.
  ASSERT_NE(game::Tasks[1].Kind, 6);
  new game::TDress(form.Root(), false, 6);
  NextFrame();
  EXPECT_TRUE(game::CatchTextOn);
  EXPECT_FALSE(game::CatchSound);
  EXPECT_EQ(Plays("Poimal"), poimal + 1);
  for (int i = 0; i < 30; ++i)
    NextFrame();
  EXPECT_EQ(Plays("Poimal"), poimal + 1);
}

}  // namespace
