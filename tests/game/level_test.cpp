// Levels and the catch task: the task and time limit of each level, what a
// landed catch does, the level completion, the level-end countdown, the catch
// text and the spawn draws.
#include "game/level.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/random.h"
#include "game/fish.h"
#include "game/task_panel.h"
#include "play_fixture.h"

namespace {

using game::Level;
using game::NewLevel;
using game::TaskCount;
using game::Tasks;
using game::TasksDone;
using game::TimeLeft;
using game::TimeLimit;
using game::TPlayer;
using playtest::PlayTest;

class LevelTest : public PlayTest {
 protected:
  // The task panel must exist before NewLevel, which shows or hides its pictures by task kind.
  LevelTest() { game::CreateTaskPanel(&Root()); }

  TPlayer& StartGame() {
    TPlayer& p = CreateAngler();
    // NewLevel moves one level up, so starting from 0 lands on level 1.
    Level = 0;
    NewLevel();
    return p;
  }
  // Sets up the given level as NewLevel does from the one before.
  void GoToLevel(uint16_t level) {
    // The cast keeps the value in uint16_t, the type Level is compared against.
    Level = uint16_t(level - 1);
    NewLevel();
  }
  std::vector<std::pair<int, int>> CurrentTask() {
    std::vector<std::pair<int, int>> task;
    // Tasks is indexed from 1 to TaskCount. Each entry becomes a (Kind, Left) pair.
    for (uint8_t i = 1; i <= TaskCount; ++i)
      task.emplace_back(Tasks[i].Kind, Tasks[i].Left);
    return task;
  }
  // The score is stored masked (see the wrap test below). PlainScore gives the value before
  // masking.
  int Score() { return game::PlainScore(*game::CurrentPlayer()); }
};

using TaskList = std::vector<std::pair<int, int>>;

TEST_F(LevelTest, TheFixedTasksOfTheFirstTenLevelsAndTheirLimits) {
  StartGame();
  struct Case {
    uint16_t level;
    TaskList task;
    int32_t limit;
  };
  // The limits are in whole units. The clock starts at limit*100, so level 10 starts at 4600.
  const Case cases[] = {
      {1, {{1, 1}}, 11},
      {2, {{1, 2}, {2, 1}}, 13},
      {3, {{1, 5}}, 15},
      {4, {{1, 3}, {2, 2}, {3, 1}}, 16},
      {5, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}, 20},
      {6, {{2, 10}}, 20},
      {7, {{1, 5}, {2, 4}, {3, 3}, {4, 2}, {5, 1}}, 25},
      {8, {{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}}, 31},
      {9, {{3, 15}}, 25},
      {10, {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}}, 46},
      {13, {{1, 9}, {2, 9}, {3, 9}, {4, 9}, {5, 9}, {6, 9}}, 64},
  };
  for (const Case& c : cases) {
    GoToLevel(c.level);
    EXPECT_EQ(Level, c.level);
    EXPECT_EQ(CurrentTask(), c.task) << "level " << c.level;
    EXPECT_EQ(TimeLimit, c.limit) << "level " << c.level;
    EXPECT_EQ(TimeLeft, c.limit * 100) << "level " << c.level;
    EXPECT_EQ(TasksDone, 0);
    // Exactly the kinds of the task show their panel picture.
    for (uint8_t kind = 1; kind <= 6; ++kind) {
      bool asked = false;
      for (const auto& [k, left] : c.task)
        asked = asked || k == kind;
      // A kind's panel picture is shown exactly when the task asks for that kind, and hidden
      // otherwise.
      EXPECT_EQ(game::TaskPanel[kind]->Shown, asked) << "level " << c.level << " kind " << +kind;
    }
  }
}

TEST_F(LevelTest, TheRandomTasksFromLevel11OnHaveFixedCountsAndLimits) {
  StartGame();
  struct Case {
    uint16_t level;
    uint8_t entries;
    uint16_t left;
    int32_t limit;
  };
  // Only the kinds are random. Entry count, count per entry and limit stay the same for every
  // seed; for example, level 11 always asks three entries of 22 within a limit of 76.
  const Case cases[] = {{11, 3, 22, 76}, {12, 1, 36, 46}, {14, 3, 28, 94}, {15, 1, 45, 55}};
  for (int seed = 0; seed < 20; ++seed) {
    core::Randomize(uint64_t(seed));
    for (const Case& c : cases) {
      GoToLevel(c.level);
      ASSERT_EQ(TaskCount, c.entries) << c.level;
      EXPECT_EQ(TimeLimit, c.limit) << c.level;
      for (uint8_t i = 1; i <= TaskCount; ++i) {
        EXPECT_GE(Tasks[i].Kind, 1);
        EXPECT_LE(Tasks[i].Kind, 6);
        EXPECT_EQ(Tasks[i].Left, c.left);
        EXPECT_TRUE(game::TaskPanel[Tasks[i].Kind]->Shown);
      }
    }
  }
}

TEST_F(LevelTest, RandomKindsAreDrawnOnePerEntryFromTheOneGenerator) {
  StartGame();
  core::Randomize(99);
  GoToLevel(11);
  const TaskList drawn = CurrentTask();
  core::Randomize(99);
  TaskList expected;
  for (int i = 0; i < 3; ++i)
    expected.emplace_back(core::Random(6) + 1, 22);
  EXPECT_EQ(drawn, expected);
}

TEST_F(LevelTest, NewLevelStopsTheClockAndEffectsResetsCountsAndFreezesForTheIntro) {
  TPlayer& p = CreateAngler();
  form->Timer1.SetEnabled(true);
  form->DXWaveList1.Items().Find("Kot").Play(false);
  game::FishCount = 7;
  game::AnimalCount = 3;
  game::ObjectCount = 10;
  game::CatchTextOn = true;
  game::CatchPoints = 40;
  game::CatchTextY = 150;
  p.Float->Y = 240;
  // The intro freeze: Timer1 is stopped, Timer2 is started, the "Kot" sound stops, the spawn
  // counts and catch text are zeroed, and the text row moves to the float's Y of 240.
  NewLevel();
  EXPECT_EQ(Level, 1);
  EXPECT_FALSE(form->Timer1.Enabled());
  EXPECT_TRUE(form->Timer2.Enabled());
  EXPECT_FALSE(Sounding("Kot"));
  EXPECT_EQ(game::FishCount, 0);
  EXPECT_EQ(game::AnimalCount, 0);
  EXPECT_EQ(game::ObjectCount, 0);
  EXPECT_FALSE(game::CatchTextOn);
  EXPECT_EQ(game::CatchPoints, 0);
  EXPECT_EQ(game::CatchTextY, 240);
  EXPECT_TRUE(p.Visible);
}

TEST_F(LevelTest, ALandedDressScoresAddsTimeUpToTheLimitAndCounts) {
  StartGame();
  GoToLevel(5);  // 1:4, 2:3, 3:2, 4:1, limit 20
  struct Case {
    int32_t timeBefore;
    int32_t timeAfter;
  };
  // Each dress adds 50, capped at limit*100 = 2000: 1970 rises to 2000, and 2000 stays at 2000.
  // Three kind-1 dresses leave 4-3 = 1 and score 3*10.
  for (const Case& c : {Case{1000, 1050}, Case{2000 - 30, 2000}, Case{2000, 2000}}) {
    TimeLeft = c.timeBefore;
    game::LandDress(1, 10);
    EXPECT_EQ(TimeLeft, c.timeAfter) << c.timeBefore;
  }
  EXPECT_EQ(Tasks[1].Left, 1);
  EXPECT_EQ(Score(), 30);
  EXPECT_TRUE(game::CatchTextOn);
  EXPECT_TRUE(game::CatchSound);
  EXPECT_EQ(game::CatchTextY, game::CurrentPlayer()->Float->Y);
}

TEST_F(LevelTest, ADressOfACompletedKindStillScoresAndAddsTime) {
  StartGame();
  GoToLevel(4);  // 1:3, 2:2, 3:1
  game::LandDress(3, 30);
  EXPECT_EQ(TasksDone, 1);
  TimeLeft = 500;
  // Left stays at 0 and TasksDone does not grow. Kinds 1 and 2 are still open, so the level-end
  // timer stays off.
  game::LandDress(3, 30);
  EXPECT_EQ(Tasks[3].Left, 0);
  EXPECT_EQ(TasksDone, 1);
  EXPECT_EQ(TimeLeft, 550);
  EXPECT_EQ(Score(), 60);
  EXPECT_FALSE(form->Timer4.Enabled());
}

TEST_F(LevelTest, EqualRandomKindsAllCountDownAndTasksDoneJumps) {
  StartGame();
  GoToLevel(11);
  for (uint8_t i = 1; i <= 3; ++i)
    Tasks[i] = game::TTask{2, 22};
  for (int n = 1; n <= 21; ++n) {
    game::LandDress(2, 20);
    ASSERT_EQ(Tasks[1].Left, 22 - n);
    ASSERT_EQ(Tasks[3].Left, 22 - n);
    ASSERT_EQ(TasksDone, 0);
  }
  game::LandDress(2, 20);
  EXPECT_EQ(TasksDone, 3);
  EXPECT_TRUE(form->Timer4.Enabled());
}

TEST_F(LevelTest, OneKindSixDressGivesAPlainHundred) {
  TPlayer& p = StartGame();
  game::LandDress(6, game::kFishPoints[6]);
  // The stored score is unmasked by hand here to read the plain 100.
  EXPECT_EQ(uint32_t(p.Score) ^ records::ScoreMask, 100u);
}

TEST_F(LevelTest, TheLevelIsCompletedByTheLastDress) {
  TPlayer& p = StartGame();  // level 1: one fish of kind 1
  form->Timer2.SetEnabled(false);
  form->Timer1.SetEnabled(true);
  p.Reeling = true;
  p.Caught = true;
  p.Hook->Y = 318;
  p.Rod->AnimFrame = 2;
  // The clock is read before landing to show that the "Level" tune blocks for its full length.
  const uint64_t before = fake.clock.Microseconds();
  game::LandDress(1, 10);
  EXPECT_EQ(TasksDone, 1);
  // "Level" was played to its end before anything else went on.
  EXPECT_EQ(Plays("Level"), 1);
  EXPECT_GE(fake.clock.Microseconds() - before, playtest::kLevelSoundMs * 1000);
  EXPECT_FALSE(form->Timer1.Enabled());
  EXPECT_TRUE(form->Timer2.Enabled());
  EXPECT_TRUE(form->Timer4.Enabled());
  // Completion pulls the hook back to 306 from 318, puts the rod at frame 0, and clears every
  // catch flag.
  EXPECT_EQ(p.Hook->Y, 306);
  EXPECT_EQ(p.Rod->AnimFrame, 0);
  EXPECT_FALSE(p.Caught || p.Reeling || p.Hook->Rising);
}

TEST_F(LevelTest, WithSoundOffTheLevelEndsWithoutItsTune) {
  records::Cfg.SoundOn = 0;
  StartGame();
  const uint64_t before = fake.clock.Microseconds();
  // Completion needs TasksDone to equal TaskCount, which is 1 here. With sound off the clock does
  // not move.
  EXPECT_TRUE(game::CompleteLevelIfDone() == false);
  TasksDone = 1;
  EXPECT_TRUE(game::CompleteLevelIfDone());
  EXPECT_EQ(Plays("Level"), 0);
  EXPECT_EQ(fake.clock.Microseconds(), before);
  EXPECT_TRUE(form->Timer4.Enabled());
}

TEST_F(LevelTest, TheCountdownFrom250GivesTenPointsAndLosesTheRest) {
  StartGame();
  form->Timer4.SetEnabled(true);
  TimeLeft = 250;
  // Each tick takes 100 off the clock and adds 5 points: 250, then 150, then 50. The third tick
  // drops the leftover 50 with no points, stops Timer4, and opens level 2 with 1300.
  game::LevelEndTick();
  game::LevelEndTick();
  EXPECT_EQ(TimeLeft, 50);
  EXPECT_EQ(Score(), 10);
  EXPECT_EQ(Level, 1);
  game::LevelEndTick();
  EXPECT_FALSE(form->Timer4.Enabled());
  EXPECT_EQ(Level, 2);
  EXPECT_EQ(TimeLeft, 1300);
  EXPECT_EQ(Score(), 10);
}

TEST_F(LevelTest, ALandedObjectChangesTimeWithinTheLimitWithoutALowerBound) {
  StartGame();
  GoToLevel(10);  // limit 46
  struct Case {
    int32_t before;
    int32_t timeEffect;
    int32_t after;
  };
  const Case cases[] = {
      {3000, -(46 / 10), 2600}, {4500, 46 / 10, 4600}, {300, -4, -100}, {1000, 0, 1000}};
  for (const Case& c : cases) {
    TimeLeft = c.before;
    game::ObjectCount = 1;
    game::LandObject(0, c.timeEffect);
    EXPECT_EQ(TimeLeft, c.after) << c.before << " " << c.timeEffect;
    EXPECT_EQ(game::ObjectCount, 0);
  }
  // Landing with ObjectCount already 0 keeps it at 0 and still adds the points.
  game::LandObject(-50, 0);
  EXPECT_EQ(game::ObjectCount, 0);
  EXPECT_EQ(Score(), -50);
}

TEST_F(LevelTest, ALandedCatOrDogCostsHalfAUnitButNeverBelowZero) {
  StartGame();
  struct Case {
    int32_t before, after;
  };
  // Half a unit is 50. The result is floored at 0, so 40 gives 0, 51 gives 1, and a negative clock
  // is raised to 0. The sound is queued but no catch text is shown.
  for (const Case& c : {Case{40, 0}, Case{50, 0}, Case{51, 1}, Case{1000, 950}, Case{-20, 0}}) {
    TimeLeft = c.before;
    game::AnimalCount = 1;
    game::CatchTextOn = false;
    game::LandAnimal();
    EXPECT_EQ(TimeLeft, c.after) << c.before;
    EXPECT_EQ(game::AnimalCount, 0);
    EXPECT_TRUE(game::CatchSound);
    EXPECT_FALSE(game::CatchTextOn);
  }
  // With the count already 0 it stays 0, and the score is untouched.
  game::LandAnimal();
  EXPECT_EQ(game::AnimalCount, 0);
  EXPECT_EQ(Score(), 0);
}

TEST_F(LevelTest, TheCatchTextRisesThreePixelsAFrameAndSoundsOnce) {
  TPlayer& p = StartGame();
  game::CatchPoints = 30;
  game::LandDress(2, 20);  // level 1 asks for kind 1: no completion
  const int start = game::CatchTextY;
  ASSERT_GT(start, 130);
  int frames = 0;
  // The text rises while it is above row 130. Starting from 240 that is 37 rises to 129, and the
  // next call clears it. The sound is asked for every frame but plays only once.
  while (game::AdvanceCatchText()) {
    ++frames;
    EXPECT_EQ(game::CatchTextY, start - 3 * frames);
    game::PlayPendingCatchSound();
  }
  EXPECT_EQ(frames, (start - 130 + 2) / 3);
  EXPECT_EQ(Plays("Poimal"), 1);
  EXPECT_FALSE(game::CatchTextOn);
  EXPECT_EQ(game::CatchPoints, 0);
  EXPECT_EQ(game::CatchTextY, p.Y);
  EXPECT_FALSE(game::AdvanceCatchText());
}

TEST_F(LevelTest, ACatchSoundWaitsForTheNextCatchText) {
  StartGame();
  game::LandAnimal();
  // A cat or dog queues the sound without text. The sound waits until a dress brings text that can
  // play it.
  EXPECT_FALSE(game::AdvanceCatchText());
  EXPECT_EQ(Plays("Poimal"), 0);
  game::LandDress(3, 30);
  ASSERT_TRUE(game::AdvanceCatchText());
  game::PlayPendingCatchSound();
  EXPECT_EQ(Plays("Poimal"), 1);
}

// Spawn calls that only count, so the draws are the spawner's alone.
struct CountingSpawns {
  int fish = 0, animals = 0, objects = 0, birds = 0;
  // Each call only counts and returns nullptr. The spawn counts still grow, which shows the counts
  // do not depend on the returned creature.
  game::TSpawnCalls Calls() {
    game::TSpawnCalls calls;
    calls.Fish = [this]() -> game::TFish* {
      ++fish;
      return nullptr;
    };
    calls.Animal = [this]() -> game::TAnimals* {
      ++animals;
      return nullptr;
    };
    calls.Object = [this]() -> game::TObjcts* {
      ++objects;
      return nullptr;
    };
    calls.Bird = [this]() -> game::TPtc* {
      ++birds;
      return nullptr;
    };
    return calls;
  }
};

TEST_F(LevelTest, EveryFrameMakesFourSpawnDrawsWhateverTheCounts) {
  StartGame();
  for (bool full : {false, true}) {
    game::FishCount = full ? 7 : 0;
    game::AnimalCount = full ? 6 : 0;
    game::ObjectCount = full ? 10 : 0;
    // The same draws made by hand.
    core::Randomize(7);
    int fish = 0, animals = 0, objects = 0, birds = 0;
    // Each step draws in this order: fish 1 in 100, animal 1 in 200, object 1 in 200, bird 1 in
    // 100. Matching the next draw proves the step always makes four draws, even when full counts
    // spawn nothing.
    for (int i = 0; i < 300; ++i) {
      fish += core::Random(100) == 0;
      animals += core::Random(200) == 0;
      objects += core::Random(200) == 0;
      birds += core::Random(100) == 0;
    }
    const int next = core::Random(1000);

    core::Randomize(7);
    CountingSpawns spawns;
    const game::TSpawnCalls calls = spawns.Calls();
    for (int i = 0; i < 300; ++i)
      game::PopulationStep(calls);
    EXPECT_EQ(core::Random(1000), next) << full;
    ASSERT_GT(fish, 0);
    ASSERT_GT(birds, 0);
    // Fish, animals and objects spawn only below their limits of 7, 6 and 10. Birds have no limit.
    EXPECT_EQ(spawns.fish, full ? 0 : std::min(fish, 7)) << full;
    EXPECT_EQ(spawns.animals, full ? 0 : std::min(animals, 6)) << full;
    EXPECT_EQ(spawns.objects, full ? 0 : std::min(objects, 10)) << full;
    EXPECT_EQ(spawns.birds, birds) << full;
    EXPECT_EQ(game::FishCount, full ? 7 : std::min(fish, 7));
    EXPECT_EQ(game::AnimalCount, full ? 6 : std::min(animals, 6));
    EXPECT_EQ(game::ObjectCount, full ? 10 : std::min(objects, 10));
  }
}

TEST_F(LevelTest, SpawnCountsStopAtTheirLimits) {
  StartGame();
  CountingSpawns spawns;
  const game::TSpawnCalls calls = spawns.Calls();
  // After 20000 steps every limited kind has reached its cap, while birds keep coming.
  for (int i = 0; i < 20000; ++i)
    game::PopulationStep(calls);
  EXPECT_EQ(spawns.fish, 7);
  EXPECT_EQ(spawns.animals, 6);
  EXPECT_EQ(spawns.objects, 10);
  EXPECT_GT(spawns.birds, 100);
  EXPECT_EQ(game::FishCount, 7);
  EXPECT_EQ(game::AnimalCount, 6);
  EXPECT_EQ(game::ObjectCount, 10);
}

TEST_F(LevelTest, ANewCreatureGoesIntoTheSlotAtItsCount) {
  StartGame();
  std::vector<game::TFish*> made;
  game::TSpawnCalls calls;
  calls.Fish = [&] {
    made.push_back(new game::TFish(&Root()));
    return made.back();
  };
  calls.Animal = [] { return nullptr; };
  calls.Object = [] { return nullptr; };
  calls.Bird = [] { return nullptr; };
  // A fish goes into Fishes at the count after it is added. The slots start at 1, so three fish
  // fill 1..3 and slot 4 stays empty.
  while (game::FishCount < 3)
    game::PopulationStep(calls);
  ASSERT_EQ(made.size(), 3u);
  for (size_t i = 1; i <= 3; ++i)
    EXPECT_EQ(game::Fishes[i].get(), made[i - 1]) << i;
  EXPECT_FALSE(game::Fishes[4]);
}

TEST_F(LevelTest, ScoresWrapAsUnsignedNumbersUnderTheMask) {
  TPlayer& p = CreateAngler();
  // The plain score is unsigned underneath. From 0, -1 wraps to 0xFFFFFFFF, and adding 2 wraps it
  // to 1.
  game::AddScore(p, -1);
  EXPECT_EQ(uint32_t(game::PlainScore(p)), 0xFFFFFFFFu);
  game::AddScore(p, 2);
  EXPECT_EQ(game::PlainScore(p), 1);
  EXPECT_EQ(uint32_t(p.Score), 1u ^ records::ScoreMask);
}

TEST_F(LevelTest, TaskPanelPicturesDrawOnlyWhileShown) {
  StartGame();  // kind 1 shown
  Screen().Fill(0);
  form->DXSpriteEngine1.Draw();
  const auto& fish1 = GamePicture("Fish1");
  const auto& fish2 = GamePicture("Fish2");
  // Kind 1 at (0, 6), kind 2 at (70, -1).
  EXPECT_NE(Screen().Pixel(fish1.Width() / 2, 6 + fish1.Height() / 2), 0u);
  EXPECT_EQ(Screen().Pixel(70 + fish2.Width() / 2, fish2.Height() / 2), 0u);
  // The count texts go from x 50 for kind 1 to x 400 for kind 6. Kind 3's picture sits at (140,
  // -19).
  EXPECT_EQ(game::CountTextX[1], 50);
  EXPECT_EQ(game::CountTextX[6], 400);
  EXPECT_EQ(game::TaskPanel[3]->X, 140);
  EXPECT_EQ(game::TaskPanel[3]->Y, -19);
}

}  // namespace
