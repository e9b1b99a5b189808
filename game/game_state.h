// The game state the gameplay sprites share: the level and its catch task, the
// clock, the live counts, the rising catch text and the spawn slots.
#pragma once

#include <array>
#include <cstdint>

#include "core/one_based.h"
#include "engine/sprite.h"

namespace game {

class TPlayer;
class TToDoFish;
class TFish;
class TAnimals;
class TObjcts;
class TPtc;

struct TTask {
  uint8_t Kind = 0;   // fish kind 1..6
  uint16_t Left = 0;  // fish of that kind still to catch
};

extern uint16_t Level;
// The anglers; only element 0 is ever used.
extern std::array<engine::TSpriteRef<TPlayer>, 1> Players;
extern uint8_t CurPlayer;
extern core::OneBasedArray<TTask, 6> Tasks;
extern uint8_t TaskCount;
extern uint8_t TasksDone;
// Time limit of the level in time units (one unit = 100 ticks of the 10 ms clock).
extern int32_t TimeLimit;
// The level clock in ticks of the 10 ms clock.
extern int32_t TimeLeft;
// One task-panel picture per fish kind, for the whole run.
extern core::OneBasedArray<engine::TSpriteRef<TToDoFish>, 6> TaskPanel;
// X of the count text of each fish kind, set at start-up.
extern core::OneBasedArray<int32_t, 6> CountTextX;
extern uint8_t FishCount;
extern uint8_t AnimalCount;
extern uint8_t ObjectCount;
// The rising catch text.
extern int32_t CatchPoints;
extern uint16_t CatchTextY;
extern bool CatchTextOn;
extern bool CatchSound;

// Spawn slots: a new creature goes in at the index equal to its count.
extern core::OneBasedArray<engine::TSpriteRef<TFish>, 7> Fishes;
extern core::OneBasedArray<engine::TSpriteRef<TAnimals>, 6> Animals;
extern core::OneBasedArray<engine::TSpriteRef<TObjcts>, 10> Objects;
extern engine::TSpriteRef<TPtc> Bird;  // the last bird created

// Points of a fish of each kind.
inline constexpr std::array<int32_t, 7> kFishPoints = {0, 10, 20, 30, 40, 50, 100};

// Every variable above back to its start value.
void ResetGameState();

}  // namespace game
