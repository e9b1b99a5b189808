// Levels and the catch task: setting up a level, scoring, and completing it.
#pragma once

#include <cstdint>

namespace game {

class TPlayer;

// Sets up the next level: its catch task, time limit and intro freeze.
void NewLevel();
// Adds points to an angler's masked score (unmask, add, mask).
void AddScore(TPlayer& player, int32_t points);
// Runs the level completion when the task is done (TasksDone >= TaskCount):
// stops the effects, plays "Level" to its end, freezes play for the bonus count
// and puts the tackle back. Returns whether the level was complete.
bool CompleteLevelIfDone();

}  // namespace game
