#include "game/spawn.h"

#include "game/components.h"
#include "game/fish.h"

namespace game {

TFish* CreateFish() {
  return new TFish(Form1->Root());
}

// Filled as each kind's class lands; until then the spawner's slot stays empty.

TAnimals* CreateAnimal() {
  return nullptr;
}

TObjcts* CreateObject() {
  return nullptr;
}

TPtc* CreateBird() {
  return nullptr;
}

}  // namespace game
