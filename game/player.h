// The angler and his tackle: the rod, the float, the line and the hook. The
// angler's move step drives all four; the tackle has no moves of its own.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace game {

// The rod; its pattern shows the state: 0 at rest, 1 reeling, 2 reeling a catch.
class TUdochka : public engine::TImageSprite {
 public:
  explicit TUdochka(engine::TSprite* parent);
  void DrawSelf() override;
};

// The line, drawn stretched from its top (Y) down to Bottom.
class TLeska : public engine::TImageSprite {
 public:
  explicit TLeska(engine::TSprite* parent);
  void DrawSelf() override;
  int32_t Bottom = 0;
};

// The hook. Fish and animals are caught only while it rises.
class TKruk : public engine::TImageSprite {
 public:
  explicit TKruk(engine::TSprite* parent);
  bool Rising = false;
  uint8_t Owner = 0;  // index of its angler in Players
};

class TPlayer : public engine::TImageSprite {
 public:
  // Creates the angler at (320, 185) with his tackle at rest, all four invisible.
  explicit TPlayer(engine::TSprite* parent);
  void MoveSelf(int32_t moveCount) override;

  // Marks the rod, float, line, hook and the angler dead.
  void Remove();
  // The tackle back to its rest place (used when a level is complete).
  void ResetTackle();

  TUdochka* Rod = nullptr;
  engine::TImageSprite* Float = nullptr;
  TLeska* Line = nullptr;
  TKruk* Hook = nullptr;
  bool Caught = false;   // something is on the hook
  bool Reeling = false;  // the hook must reach the top before it can go down again
  uint8_t Index = 0;
  int32_t Score;       // the score XOR ScoreMask (0 XOR ScoreMask at creation)
  uint8_t Stun = 128;  // below 128 the angler is frozen
};

// The active angler (Players[CurPlayer]); null outside a game.
TPlayer* CurrentPlayer();

// Where the angler may stand and how far the hook goes.
inline constexpr int32_t kPlayerStartX = 320;
inline constexpr int32_t kPlayerY = 185;
inline constexpr int32_t kWalkStep = 6;
inline constexpr int32_t kHookRestY = 306;
inline constexpr int32_t kHookStep = 6;

}  // namespace game
