// Things that fall from the background's windows, lie at the bottom for a
// while and are taken by the hook whenever they touch it, rising or not.
// Landed, they score their points (some negative) and may add or take time.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace game {

class TObjcts : public engine::TImageSprite {
 public:
  // A thing of random kind and fall speed at a random window. The spawner has
  // already counted it in ObjectCount.
  explicit TObjcts(engine::TSprite* parent);

  void HandleCollision(engine::TSprite* other, bool& done) override;
  void MoveSelf(int32_t moveCount) override;

  uint8_t Kind = 0;     // 1..5, picture "Obj" + kind
  uint8_t FallDiv = 1;  // falls 20 div FallDiv pixels a frame
  bool Hooked = false;
  uint8_t Owner = 0;       // the angler whose hook took it
  uint8_t GroundTime = 0;  // frames (kind 1: animation steps) at the bottom
  int32_t Points = 0;
  int32_t TimeEffect = 0;  // time units added when landed
  uint16_t LevelNo = 0;

 private:
  // Follows the hook up and lands at the top.
  void Ride();
  // One frame at the bottom; false when the thing has gone.
  bool LieAtBottom(int32_t moveCount);

  bool sunk_ = false;  // kind 1 has sunk into the floor
};

}  // namespace game
