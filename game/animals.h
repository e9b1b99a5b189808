// Cats and dogs walk along the canal floor. The rising hook can take one; it
// cries out, and carrying it to the top costs half a time unit.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace game {

class TAnimals : public engine::TImageSprite {
 public:
  // A cat or a dog entering at a random edge with a random speed. The spawner
  // has already counted it in AnimalCount.
  explicit TAnimals(engine::TSprite* parent);

  void HandleCollision(engine::TSprite* other, bool& done) override;
  void MoveSelf(int32_t moveCount) override;

  bool IsDog = false;
  // Frames per step; the sign is the direction (negative walks left).
  int8_t Speed = 0;
  bool FromRight = true;
  bool Hooked = false;
  bool Entering = true;  // has not yet stepped inside the kill bounds
  uint8_t Owner = 0;     // the angler whose hook took it
  uint16_t LevelNo = 0;

 private:
  // Follows the hook up and lands at the top.
  void Ride();
  // Its cry: "Kot" for a cat, "Sobaka" for a dog.
  const char* Cry() const;
};

}  // namespace game
