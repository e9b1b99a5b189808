/*
 * Defines the shared gameplay globals and puts them back to their start values. ResetGameState
 * zeroes the level, task, clock, counts and catch-text fields. It also resets every sprite
 * reference in Players, TaskPanel, the spawn slots and Bird.
 */
#include "game/game_state.h"

namespace game {

uint16_t Level = 0;
std::array<engine::TSpriteRef<TPlayer>, 1> Players;
uint8_t CurPlayer = 0;
core::OneBasedArray<TTask, 6> Tasks;
uint8_t TaskCount = 0;
uint8_t TasksDone = 0;
int32_t TimeLimit = 0;
int32_t TimeLeft = 0;
core::OneBasedArray<engine::TSpriteRef<TToDoFish>, 6> TaskPanel;
core::OneBasedArray<int32_t, 6> CountTextX;
uint8_t FishCount = 0;
uint8_t AnimalCount = 0;
uint8_t ObjectCount = 0;
int32_t CatchPoints = 0;
uint16_t CatchTextY = 0;
bool CatchTextOn = false;
bool CatchSound = false;

core::OneBasedArray<engine::TSpriteRef<TFish>, 7> Fishes;
core::OneBasedArray<engine::TSpriteRef<TAnimals>, 6> Animals;
core::OneBasedArray<engine::TSpriteRef<TObjcts>, 10> Objects;
engine::TSpriteRef<TPtc> Bird;

void ResetGameState() {
  Level = 0;
  for (auto& player : Players)
    player.Reset();
  CurPlayer = 0;
  // Each entry becomes Kind 0 with Left 0, which matches no fish kind from 1 to 6.
  Tasks.Fill({});
  TaskCount = 0;
  TasksDone = 0;
  TimeLimit = 0;
  TimeLeft = 0;
  for (auto& picture : TaskPanel)
    picture.Reset();
  CountTextX.Fill(0);
  FishCount = 0;
  AnimalCount = 0;
  ObjectCount = 0;
  CatchPoints = 0;
  CatchTextY = 0;
  CatchTextOn = false;
  CatchSound = false;
  for (auto& fish : Fishes)
    fish.Reset();
  for (auto& animal : Animals)
    animal.Reset();
  for (auto& object : Objects)
    object.Reset();
  Bird.Reset();
}

}  // namespace game
