/*
 * Runs the level cycle on the shared game state. NewLevel builds the catch task and the clock. The
 * creatures' landings score and count down the task through LandDress, LandObject and LandAnimal.
 * CompleteLevelIfDone enables Timer4, whose LevelEndTick turns leftover time into points and then
 * calls NewLevel again. PopulationStep and AdvanceCatchText are per-frame steps, and scores are
 * stored XOR-masked with records::ScoreMask.
 */
#include "game/level.h"

#include <algorithm>

#include "core/random.h"
#include "game/animals.h"
#include "game/birds.h"
#include "game/components.h"
#include "game/fish.h"
#include "game/game_state.h"
#include "game/objects.h"
#include "game/player.h"
#include "game/spawn.h"
#include "game/task_panel.h"
#include "records/config.h"

namespace game {
namespace {

constexpr uint8_t kMaxFish = 7;
constexpr uint8_t kMaxAnimals = 6;
constexpr uint8_t kMaxObjects = 10;

constexpr int32_t kTicksPerUnit = 100;
constexpr int32_t kDressTimeBonus = 50;
constexpr int32_t kAnimalTimePenalty = 50;
constexpr int32_t kBonusPointsPerUnit = 5;
constexpr uint16_t kCatchTextTop = 130;
constexpr uint16_t kCatchTextRise = 3;

void SetTask(uint8_t entry, uint8_t kind, int32_t left) {
  Tasks[entry] = TTask{kind, uint16_t(left)};
}

// The catch task follows a cycle of three levels: a growing ladder of kinds,
// then one kind in bulk; from level 10 on all six kinds, three random kinds, or
// one random kind.
void BuildTask() {
  const int32_t level = Level;
  const int32_t r = level % 3;
  if (level <= 9) {
    if (r != 0) {
      // Example: level 4 gives r 1 and n 3, so kinds 1, 2 and 3 with 3, 2 and 1 fish; level 1
      // gives kind 1 with one fish.
      const int32_t n = (level / 3) * 2 + r;
      TaskCount = uint8_t(n);
      for (int32_t i = 1; i <= n; ++i)
        SetTask(uint8_t(i), uint8_t(i), n - i + 1);
    } else {
      TaskCount = 1;
      // Example: level 6 asks for 10 fish of kind 2, and level 3 asks for 5 of kind 1.
      SetTask(1, uint8_t(level / 3), (level / 3) * 5);
    }
    return;
  }
  switch (r) {
    case 1:
      TaskCount = 6;
      for (uint8_t i = 1; i <= 6; ++i)
        SetTask(i, i, ((level - 10) / 3) * 3 + 6);
      break;
    case 2:
      TaskCount = 3;
      for (uint8_t i = 1; i <= 3; ++i)
        SetTask(i, uint8_t(core::Random(6) + 1), level * 2);
      break;
    default:
      TaskCount = 1;
      SetTask(1, uint8_t(core::Random(6) + 1), level * 3);
      break;
  }
}

int32_t TimeCap() {
  // The cap is in ticks: a limit of 20 units is 2000.
  return TimeLimit * kTicksPerUnit;
}

template <class T>
void CountDown(T& count) {
  if (count > 0) --count;
}

}  // namespace

void NewLevel() {
  Form1->Timer1.SetEnabled(false);
  StopAllEffects();

  // Raising Level makes every older creature fail OutOfPlay on its next step.
  ++Level;
  for (auto& picture : TaskPanel)
    if (picture) picture->Shown = false;

  BuildTask();

  TasksDone = 0;
  // Example: level 4's task totals 6 fish, so the limit is 16 units and TimeLeft starts at 1600
  // ticks.
  TimeLimit = 10;
  for (uint8_t i = 1; i <= TaskCount; ++i) {
    if (TToDoFish* picture = TaskPanel[Tasks[i].Kind].get()) picture->Shown = true;
    TimeLimit += Tasks[i].Left;
  }
  TimeLeft = TimeLimit * kTicksPerUnit;

  // The old level's creatures see the new level number and go by themselves.
  FishCount = 0;
  ObjectCount = 0;
  AnimalCount = 0;

  TPlayer* player = CurrentPlayer();
  CatchTextY = player ? uint16_t(player->Float->Y) : 0;
  CatchPoints = 0;
  CatchTextOn = false;

  if (player) player->Visible = true;
  Form1->Timer2.SetEnabled(true);
}

void AddScore(TPlayer& player, int32_t points) {
  // Unmasking before adding and masking again keeps the stored value masked; unsigned arithmetic
  // wraps rather than overflowing.
  uint32_t plain = uint32_t(player.Score) ^ records::ScoreMask;
  plain += uint32_t(points);
  player.Score = int32_t(plain ^ records::ScoreMask);
}

int32_t PlainScore(const TPlayer& player) {
  return int32_t(uint32_t(player.Score) ^ records::ScoreMask);
}

bool CompleteLevelIfDone() {
  // TasksDone counts entries, not kinds, so duplicate entries must each reach 0.
  if (TasksDone < TaskCount) return false;
  StopAllEffects();
  if (records::Cfg.SoundOn) Form1->DXWaveList1.Items().Find("Level").Play(true);
  Form1->Timer1.SetEnabled(false);
  Form1->Timer2.SetEnabled(true);
  Form1->Timer4.SetEnabled(true);
  if (TPlayer* player = CurrentPlayer()) player->ResetTackle();
  return true;
}

void StartCatchText() {
  TPlayer* player = CurrentPlayer();
  CatchTextY = player ? uint16_t(player->Float->Y) : CatchTextY;
  CatchTextOn = true;
  CatchSound = true;
}

void CountDownTasks(uint8_t kind) {
  for (uint8_t i = 1; i <= TaskCount; ++i) {
    TTask& task = Tasks[i];
    if (task.Kind != kind || task.Left == 0) continue;
    --task.Left;
    if (task.Left == 0) ++TasksDone;
  }
}

void LandDress(uint8_t kind, int32_t points) {
  StartCatchText();
  if (TPlayer* player = CurrentPlayer()) AddScore(*player, points);
  // Example: 1980 ticks with a cap of 2000 becomes 2000, not 2030.
  TimeLeft = std::min(TimeLeft + kDressTimeBonus, TimeCap());
  CountDownTasks(kind);
  CompleteLevelIfDone();
}

void LandObject(int32_t points, int32_t timeEffect) {
  StartCatchText();
  if (TPlayer* player = CurrentPlayer()) AddScore(*player, points);
  // A negative effect is subtracted unchecked: a timeEffect of -2 removes 200 ticks.
  TimeLeft = std::min(TimeLeft + kTicksPerUnit * timeEffect, TimeCap());
  CountDown(ObjectCount);
}

void LandAnimal() {
  CatchSound = true;
  // Example: 30 ticks left becomes 0 rather than -20.
  TimeLeft = TimeLeft >= kAnimalTimePenalty ? TimeLeft - kAnimalTimePenalty : 0;
  CountDown(AnimalCount);
}

bool AdvanceCatchText() {
  if (!CatchTextOn) return false;
  // Example: starting at Y 400, the text rises 3 pixels a frame and stops 90 frames later at 130.
  if (CatchTextY <= kCatchTextTop) {
    TPlayer* player = CurrentPlayer();
    CatchTextY = player ? uint16_t(player->Y) : CatchTextY;
    CatchPoints = 0;
    CatchTextOn = false;
    return false;
  }
  CatchTextY = uint16_t(CatchTextY - kCatchTextRise);
  return true;
}

void PlayPendingCatchSound() {
  if (CatchSound && records::Cfg.SoundOn) PlaySound("Poimal");
  CatchSound = false;
}

void PopulationStep(const TSpawnCalls& calls) {
  // The count is raised before the slot is filled, so slots run from 1 up to the cap, and a full
  // count spawns nothing.
  if (core::Random(100) == 0 && FishCount < kMaxFish) {
    ++FishCount;
    Fishes[FishCount] = calls.Fish();
  }
  if (core::Random(200) == 0 && AnimalCount < kMaxAnimals) {
    ++AnimalCount;
    Animals[AnimalCount] = calls.Animal();
  }
  if (core::Random(200) == 0 && ObjectCount < kMaxObjects) {
    ++ObjectCount;
    Objects[ObjectCount] = calls.Object();
  }
  // Birds have no cap; Bird is simply replaced by the newest one.
  if (core::Random(100) == 0) Bird = calls.Bird();
}

void LevelEndTick() {
  // Example: 250 ticks left gives 150 and then 50, each step adding 5 points, and the next tick
  // starts the new level.
  if (TimeLeft < kTicksPerUnit) {
    Form1->Timer4.SetEnabled(false);
    NewLevel();
    return;
  }
  TimeLeft -= kTicksPerUnit;
  if (TPlayer* player = CurrentPlayer()) AddScore(*player, kBonusPointsPerUnit);
}

}  // namespace game
