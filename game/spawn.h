// The creatures the spawner adds during play, one call per kind. Each creates
// the sprite on the engine root; the spawner has already counted it.
#pragma once

namespace game {

class TFish;
class TAnimals;
class TObjcts;
class TPtc;

TFish* CreateFish();
TAnimals* CreateAnimal();
TObjcts* CreateObject();
TPtc* CreateBird();

}  // namespace game
