/*
 * Builds the play screen's still pictures: each shows the first pattern of its picture with
 * animation off, and the window cat also takes a random place from the eight-way window table.
 */
#include "game/scenery.h"

#include "core/random.h"
#include "game/creature.h"
#include "game/shell_state.h"

namespace game {
namespace {

// Shows the first pattern of a picture for good: no animation runs.
void ShowStill(engine::TImageSprite& sprite, const char* name) {
  ShowPicture(sprite, GamePicture(name));
  sprite.AnimLoop = false;
  sprite.AnimRate = 0;
}

}  // namespace

TWindowPlace ChooseWindowPlace() {
  switch (core::Random(8)) {
    case 0:
      return {316, 132};
    case 1:
      return {429, 146};
    case 2:
      return {315, 399};
    case 3:
      return {422, 366};
    case 4:
      return {325, 475};
    case 5:
      return {428, 476};
    case 6: {
      // Cases 6 and 7 draw a column (530, 610 or 690) before their row; for example, if Random(3)
      // gives 2 and then Random(2) gives 1, case 6 returns (690, 212).
      const int32_t x = 530 + 80 * core::Random(3);
      return {x, 150 + 62 * core::Random(2)};
    }
    default: {
      const int32_t x = 530 + 80 * core::Random(3);
      return {x, 340 + 85 * core::Random(2)};
    }
  }
}

TKotVOkne::TKotVOkne(engine::TSprite* parent) : engine::TImageSprite(parent) {
  ShowStill(*this, "KotVOkne");
  const TWindowPlace place = ChooseWindowPlace();
  X = place.X;
  Y = place.Y;
  LastMouseX = -1;
}

TVolna::TVolna(engine::TSprite* parent) : engine::TImageSprite(parent) {
  ShowStill(*this, "Volna");
  LastMouseX = -1;
}

}  // namespace game
