#include "game/spawn.h"

namespace game {

// Each kind's class fills its call; until then the spawner's slot stays empty.

TFish* CreateFish() { return nullptr; }

TAnimals* CreateAnimal() { return nullptr; }

TObjcts* CreateObject() { return nullptr; }

TPtc* CreateBird() { return nullptr; }

}  // namespace game
