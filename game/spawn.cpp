/*
 * Each factory constructs one creature with Form1's root sprite as parent and returns it, so each
 * creature's constructor sets its own place and kind.
 */
#include "game/spawn.h"

#include "game/animals.h"
#include "game/birds.h"
#include "game/components.h"
#include "game/fish.h"
#include "game/objects.h"

namespace game {

TFish* CreateFish() {
  return new TFish(Form1->Root());
}

TAnimals* CreateAnimal() {
  return new TAnimals(Form1->Root());
}

TObjcts* CreateObject() {
  return new TObjcts(Form1->Root());
}

TPtc* CreateBird() {
  return new TPtc(Form1->Root());
}

}  // namespace game
