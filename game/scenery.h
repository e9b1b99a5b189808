// The still pictures of the play screen: the cat sitting in a window and the
// wave over the swimmers. Both stay on their first pattern; the screens create
// and remove them with the game.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace game {

struct TWindowPlace {
  int32_t X = 0;
  int32_t Y = 0;
};

// One of the background's windows, chosen at random: Random(8) picks a row of
// the table; the last two rows draw their column before their row of windows.
TWindowPlace ChooseWindowPlace();

// The cat in a window, at a window place.
class TKotVOkne : public engine::TImageSprite {
 public:
  // Also sets LastMouseX to -1: the first mouse move of play is measured from there.
  explicit TKotVOkne(engine::TSprite* parent);
};

// The wave and weeds in front of the swimmers, over the whole screen.
class TVolna : public engine::TImageSprite {
 public:
  // Also sets LastMouseX to -1, as the window cat does.
  explicit TVolna(engine::TSprite* parent);
};

}  // namespace game
