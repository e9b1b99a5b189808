#include "game/animals.h"

#include <string>

#include "core/random.h"
#include "game/components.h"
#include "game/creature.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/player.h"

namespace game {

TAnimals::TAnimals(engine::TSprite* parent) : engine::TImageSprite(parent) {
  IsDog = core::Random(2) != 0;
  const std::string name = IsDog ? "Sobaka" : "Kotik";
  EnterOnFloor(*this, Speed, FromRight, name + "R", name + "L");
  Hooked = false;
  Entering = true;
  LevelNo = Level;
  SetZ(-1);
}

const char* TAnimals::Cry() const {
  return IsDog ? "Sobaka" : "Kot";
}

void TAnimals::MoveSelf(int32_t moveCount) {
  if (!BeginStep(*this, LevelNo)) return;
  if (Hooked) {
    Ride();
    return;
  }
  if (IsStepFrame(moveCount, Speed)) {
    const bool inside = !OutsideKillBounds(*this);
    if (!inside && !Entering) {
      DecreaseCount(AnimalCount);
      StopSound(Cry());  // its cry must not outlive it
      MarkDead();
      return;
    }
    if (inside) Entering = false;
    X += Stride(Speed);
    TPlayer* angler = CurrentPlayer();
    if (angler && angler->Hook && angler->Hook->Rising) CheckCollisions();
  }
  // Unlike a fish, a walker is repaired after its step: one of speed 1 takes a
  // single long stride in and then turns back.
  RepairSpeed(Speed, FromRight);
  if (IsStepFrame(moveCount, Speed)) NextAnimFrame(*this);
}

void TAnimals::Ride() {
  if (!HangOnHook(*this, Owner) || Y >= kLandingY) return;
  // No score: half a time unit lost, and its sound waits for the next catch text.
  LandAnimal();
  MarkDead();
}

void TAnimals::HandleCollision(engine::TSprite* other, bool&) {
  auto* hook = dynamic_cast<TKruk*>(other);
  if (!hook || Hooked || !hook->Rising) return;
  if (TPlayer* angler = AnglerAt(hook->Owner)) angler->Caught = true;
  Hooked = true;
  Owner = hook->Owner;
  PlaySound(Cry());
}

}  // namespace game
