// Fish swim along the canal floor. The rising hook strips a fish of its dress:
// the fish swims on undressed and the dress rides up on the hook, where it is
// landed against the level's catch task.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace engine {
class TPictureCollectionItem;
}

namespace game {

class TFish : public engine::TImageSprite {
 public:
  // A fish of a kind drawn from the catch task, entering at a random edge with
  // a random speed. The spawner has already counted it in FishCount.
  explicit TFish(engine::TSprite* parent);

  void HandleCollision(engine::TSprite* other, bool& done) override;
  void MoveSelf(int32_t moveCount) override;

  uint8_t Kind = 0;
  // Frames per step; the sign is the direction (negative swims left).
  int8_t Speed = 0;
  bool FromRight = true;
  bool Hooked = false;  // its dress has been taken
  uint8_t Points = 0;
  uint16_t LevelNo = 0;

 private:
  // The undressed pictures, found once when the dress is taken.
  engine::TPictureCollectionItem* undressedL_ = nullptr;
  engine::TPictureCollectionItem* undressedR_ = nullptr;
};

class TDress : public engine::TImageSprite {
 public:
  // A dress of kind hanging on the current angler's hook; right chooses the
  // picture of a fish that swam left.
  TDress(engine::TSprite* parent, bool right, uint8_t kind);

  void MoveSelf(int32_t moveCount) override;

  uint8_t Kind = 0;
  uint8_t Points = 0;
  uint16_t LevelNo = 0;
};

// Draws the kind of a new fish from the catch task: an entry at random; when
// that is entry 6, a coin toss may draw the entry once more, so entry 6 comes
// about half as often as each other entry.
uint8_t DrawFishKind();

}  // namespace game
