// A long soak of play: a million frames of games on the real window and the
// test platform, with random input from a fixed seed, under the sanitizers.
// Nothing may fault or leak, the live counts must match the creatures alive,
// and the number of sprites must stay bounded.
//
// Input: the keyboard and mouse handlers are not there yet, so input goes in
// the way they would leave it: keys held through the event source (the input
// device reads them every frame) and the mouse flags LeftDown, MovedLeft and
// MovedRight. Games end on the clock or through the screens' own operations
// (pause, "ExitGame?", the name entry's way out). A third of the games is
// played by the scripted angler with some random noise, so levels get
// completed; a third starts at a random later level, so the later tasks
// (random kinds, six entries) come up too.
//
// Frames: a whole frame with its picture costs about 10 ms under the
// sanitizers, far too much for a million. So every 1000th frame is the real
// DXTimer1Timer, and the others are the same frame without the picture: the
// input update, the frame counter, the moves, freeing the dead, and on the
// play screen the catch text and spawner steps, which are the game functions
// the frame loop calls. The timers run on the message loop as in play.
//
// REEDWATER_SOAK_FRAMES overrides the number of frames (for a quick look).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "app/application.h"
#include "app/form1.h"
#include "app/message_loop.h"
#include "core/paths.h"
#include "core/random.h"
#include "game/animals.h"
#include "game/fish.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/objects.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "platform/fake/fake_audio.h"
#include "platform/fake/fake_platform.h"
#include "platform/keys.h"
#include "platform/sdl/sdl_text.h"
#include "records/config.h"
#include "tests/app/form_fixture.h"
#include "tests/game/scripted_angler.h"

namespace {

using game::CurScreen;

constexpr uint64_t kSeed = 0x5EEDF15Bu;
constexpr long kDefaultFrames = 1'000'000;
constexpr long kWholeFrameEvery = 1000;
constexpr long kCheckEvery = 16;
// Furniture, the angler and his tackle, the task panel, 7 fish and their
// dresses, 6 animals and 10 objects leave plenty of room below this for the
// birds and droppings, which have no limit of their own.
constexpr int kSpriteBound = 200;

long SoakFrames() {
  const char* text = std::getenv("REEDWATER_SOAK_FRAMES");
  return text ? std::max(1L, std::atol(text)) : kDefaultFrames;
}

class PlaySoak : public apptest::FormTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UseBuiltData());
    ASSERT_NO_FATAL_FAILURE(WriteSettings(1, 0));
    Start();
    // The soak makes its frames itself.
    form->DXTimer1.SetEnabled(false);
    records::ResetScores(100);
    records::Cfg.SoundOn = 1;
    core::Randomize(kSeed);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(input); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(input); }

  // DXTimer1Timer without the picture (see the top of the file).
  void FrameWithoutPicture() {
    form->DXInput1.Update();
    ++game::FrameCount;
    form->DXSpriteEngine1.Move(game::FrameCount);
    form->DXSpriteEngine1.FreeDead();
    if (CurScreen == "Game" && !form->Timer2.Enabled()) {
      if (game::AdvanceCatchText()) game::PlayPendingCatchSound();
      game::PopulationStep();
    }
  }

  // What a player does between games and on the screens around play.
  void DriveScreens() {
    if (CurScreen == "Menu") {
      form->StartPlay();
      ++games;
      scripted = games % 3 == 1;
      if (games % 3 == 2) {
        game::Level = uint16_t(Between(1, 40));
        game::NewLevel();
      }
      heldFor = 0;
    } else if (CurScreen == "EnterName") {
      if (Chance(0.5)) {
        game::PlayerName = "Soak " + std::to_string(games);
        records::InsertScore(game::PlayerName, uint32_t(game::CurrentPlayer()->Score));
        form->LeaveNameEntry(3);
      } else {
        form->LeaveNameEntry(1);
      }
    } else if (CurScreen == "GameOver2" && Chance(0.01)) {
      form->LeaveGameOver2();
    } else if (CurScreen == "ExitGame?" && Chance(0.02)) {
      if (Chance(0.8))
        form->ResumeFromExitGame();
      else
        form->EndFromExitGame();
    } else if (CurScreen == "Game" && !game::GameEnded && !form->Timer4.Enabled()) {
      if (game::Paused) {
        if (Chance(0.02)) form->ResumePlay();
      } else if (!form->Timer2.Enabled() && Chance(0.0005)) {
        form->PausePlay();
      } else if (Chance(0.0003)) {
        form->LeaveGame();  // Escape: "ExitGame?"
      }
    }
  }

  // Held keys and the mouse flags for the next frame.
  void DriveInput() {
    playscript::ScriptedAngler::Keys keys;
    if (scripted) {
      keys = script.Decide(*form->Root());
      if (Chance(0.05)) keys.down = !keys.down;
    } else {
      // Keys are held for a while, then let go.
      if (heldFor-- <= 0) {
        held = {Chance(0.5), Chance(0.3), Chance(0.3)};
        heldFor = Between(1, 60);
      }
      keys = held;
    }
    fake.events.SetKeyDown(Chance(0.5) ? platform::kVkDown : platform::kVkSpace, keys.down);
    fake.events.SetKeyDown(platform::kVkLeft, keys.left);
    fake.events.SetKeyDown(platform::kVkRight, keys.right);
    if (Chance(0.02)) game::LeftDown = !game::LeftDown;
    if (Chance(0.03)) {
      const bool right = Chance(0.5);
      game::MovedRight = right;
      game::MovedLeft = !right;
    }
  }

  template <class T>
  int LiveOfThisLevel() {
    int n = 0;
    for (int i = 0; i < form->Root()->ChildCount(); ++i)
      if (auto* s = dynamic_cast<T*>(form->Root()->Child(i)); s && !s->IsDead())
        n += s->LevelNo == game::Level;
    return n;
  }

  // The counts the spawner keeps agree with the creatures alive, and nothing
  // has left its bounds.
  void CheckPlay(long frame) {
    if (CurScreen != "Game" || game::GameEnded) return;
    ASSERT_EQ(LiveOfThisLevel<game::TFish>(), int(game::FishCount)) << "frame " << frame;
    ASSERT_EQ(LiveOfThisLevel<game::TAnimals>(), int(game::AnimalCount)) << "frame " << frame;
    ASSERT_EQ(LiveOfThisLevel<game::TObjcts>(), int(game::ObjectCount)) << "frame " << frame;
    ASSERT_LE(game::FishCount, 7);
    ASSERT_LE(game::AnimalCount, 6);
    ASSERT_LE(game::ObjectCount, 10);
    ASSERT_LE(game::TimeLeft, game::TimeLimit * 100) << "frame " << frame;
    game::TPlayer* angler = game::CurrentPlayer();
    ASSERT_NE(angler, nullptr);
    ASSERT_GE(angler->X, 50);
    ASSERT_LE(angler->X, 668);
    ASSERT_GE(angler->Hook->Y, 300);
    ASSERT_LE(angler->Hook->Y, 522);
    ASSERT_LE(angler->Stun, 128);
  }

  std::mt19937_64 input{kSeed};
  playscript::ScriptedAngler script;
  bool scripted = false;
  playscript::ScriptedAngler::Keys held;
  int heldFor = 0;
  long games = 0;
};

TEST_F(PlaySoak, AMillionFramesOfRandomPlay) {
  const auto start = std::chrono::steady_clock::now();
  const long frames = SoakFrames();
  int maxSprites = 0;
  uint16_t maxLevel = 0;
  long levelsDone = 0;
  uint16_t level = game::Level;
  for (long frame = 1; frame <= frames; ++frame) {
    DriveScreens();
    DriveInput();
    loop->RunFor(16);
    if (frame % kWholeFrameEvery == 0)
      form->DXTimer1Timer(1);
    else
      FrameWithoutPicture();

    const int sprites = form->Root()->SpriteCount;
    maxSprites = std::max(maxSprites, sprites);
    ASSERT_LE(sprites, kSpriteBound) << "frame " << frame;
    if (game::Level != level) {
      levelsDone += game::Level == level + 1 && level != 0;
      level = game::Level;
      maxLevel = std::max(maxLevel, level);
    }
    if (frame % kCheckEvery == 0) {
      CheckPlay(frame);
      if (HasFatalFailure()) return;
      audio.ClearEvents();  // the recording would only grow
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::cout << frames << " frames in " << seconds << " s: " << games << " games, " << levelsDone
            << " levels completed, highest level " << maxLevel << ", at most " << maxSprites
            << " sprites\n";
  // No handler failed: an error would have been shown in a message box.
  for (const auto& m : fake.messageBoxes.Shown())
    ADD_FAILURE() << "message: " << m.text;
  EXPECT_GT(games, 1);
  EXPECT_GT(levelsDone, 0);
}

}  // namespace
