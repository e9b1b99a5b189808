// Birds cross the sky and now and then drop something. A dropping that meets
// the angler's head sticks there and stuns him; one that misses lies on the
// floor for a while. Neither can be hooked.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace game {

class TPlayer;

class TPtc : public engine::TImageSprite {
 public:
  // A bird entering at a random edge and height with a random speed.
  explicit TPtc(engine::TSprite* parent);

  void MoveSelf(int32_t moveCount) override;

  // Frames per step (1 to 4); the sign is the direction (negative flies left).
  int8_t Speed = 0;
  bool Entering = true;  // has not yet stepped inside the kill bounds
  uint16_t LevelNo = 0;
};

class TKakashka : public engine::TImageSprite {
 public:
  // A dropping falling from (x, y).
  TKakashka(engine::TSprite* parent, int32_t x, int32_t y);

  void MoveSelf(int32_t moveCount) override;

  // Frames stuck on the angler, or steps lying on the floor.
  uint8_t GroundTime = 0;
  uint16_t LevelNo = 0;

 private:
  // Whether its top-left point is in the open box over the angler's head.
  bool HitsAngler(const TPlayer& angler) const;
  void StickTo(TPlayer& angler);
  void FallOrLie(int32_t moveCount);
};

}  // namespace game
