// Levels and the catch task: setting up a level, scoring, landing catches,
// completing a level and the steps the frame loop and the timers run for it.
#pragma once

#include <cstdint>
#include <functional>

#include "game/spawn.h"

namespace game {

class TPlayer;

// The creature constructors the spawner calls; tests put their own in.
struct TSpawnCalls {
  std::function<TFish*()> Fish = CreateFish;
  std::function<TAnimals*()> Animal = CreateAnimal;
  std::function<TObjcts*()> Object = CreateObject;
  std::function<TPtc*()> Bird = CreateBird;
};

// Sets up the next level: its catch task, time limit and intro freeze.
void NewLevel();
// Adds points to an angler's masked score (unmask, add, mask).
void AddScore(TPlayer& player, int32_t points);
// The angler's score as a plain number.
int32_t PlainScore(const TPlayer& player);
// Runs the level completion when the task is done (TasksDone >= TaskCount):
// stops the effects, plays "Level" to its end, freezes play for the bonus count
// and puts the tackle back. Returns whether the level was complete.
bool CompleteLevelIfDone();

// --- What a landed catch does (the hook brought it to the top) ---
// Starts the rising catch text at the float with its sound pending.
void StartCatchText();
// Counts a landed dress of kind against every task entry of that kind; an
// entry reaching 0 adds to TasksDone.
void CountDownTasks(uint8_t kind);
// A fish's dress: catch text, score, 50 ticks (never past the limit), the
// task count-down, then the level completion when the task is done.
void LandDress(uint8_t kind, int32_t points);
// An object: catch text, score, its time effect in units (capped at the limit,
// no lower bound), one object fewer.
void LandObject(int32_t points, int32_t timeEffect);
// A cat or dog: half a time unit lost (never below 0), one animal fewer; its
// sound waits for the next catch text.
void LandAnimal();

// --- Steps the frame loop and the timers run during play ---
// The catch text's step for this frame; true when it is to be drawn (at the
// float's X and CatchTextY). Call only while play is not frozen.
bool AdvanceCatchText();
// Plays "Poimal" when a catch sound is pending; it is consumed either way.
void PlayPendingCatchSound();
// The four spawn draws of a frame, each made before its count is tested; a
// new creature goes into its slot at the raised count.
void PopulationStep(const TSpawnCalls& calls = {});
// One tick of the level-end countdown: 100 ticks become 5 points, or the next
// level starts when less than 100 are left.
void LevelEndTick();

}  // namespace game
