/*
 * Shared helpers for the play-screen creatures: whether a sprite may still live, how its speed and
 * step frames work, how pictures are found and sized, and how it enters on the floor or rides a
 * hook. A creature's MoveSelf calls BeginStep first, then RepairSpeed, IsStepFrame, Stride and
 * NextAnimFrame as it needs. Constructors call EnterOnFloor, which sets the sprite's size through
 * ShowPicture. Everything here reads the shared globals CurScreen, Level, Players and Form1's game
 * image list.
 */
#include "game/creature.h"

#include <cstdlib>

#include "core/random.h"
#include "engine/image_list.h"
#include "game/components.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/shell_state.h"

namespace game {

namespace {

// A rider hangs 10 pixels above the hook's top.
constexpr int32_t kRiderAboveHook = 10;

}  // namespace

bool OnPlayScreen() {
  return CurScreen == "Game" || CurScreen == "ExitGame?";
}

bool OutOfPlay(uint16_t levelNo) {
  return !OnPlayScreen() || levelNo != Level;
}

bool BeginStep(engine::TSprite& sprite, uint16_t levelNo) {
  if (OutOfPlay(levelNo)) {
    sprite.MarkDead();
    return false;
  }
  // The out-of-play test runs before the freeze test, so a stale sprite is marked dead even while
  // play is frozen.
  return !PlayFrozen();
}

bool OutsideKillBounds(const engine::TSprite& sprite) {
  // Example: a sprite 60 wide at X -80 gives -80 + 60 + 20 = 0, so it is out.
  return sprite.X >= kKillRight || sprite.X + sprite.Width + kKillLeftMargin <= 0;
}

void RepairSpeed(int8_t& speed, bool fromRight) {
  // Example: speed 0 with fromRight true becomes 4; speed -7 with fromRight false becomes -5.
  if (speed >= -1 && speed <= 1)
    speed = fromRight ? 4 : -4;
  else if (std::abs(speed) > 5)
    speed = fromRight ? 5 : -5;
}

bool IsStepFrame(int32_t moveCount, int8_t speed) {
  const int32_t magnitude = std::abs(int32_t(speed));
  // Example: speed -3 steps at moveCount 9 but not at 10.
  return magnitude == 0 || moveCount % magnitude == 0;
}

int32_t Stride(int8_t speed) {
  constexpr double kStepPixels = 40.0;
  // Example: 40 / 3 = 13.33 rounds to 13, and 40 / -4 gives -10.
  return speed == 0 ? 0 : core::RoundHalfEven(kStepPixels / speed);
}

void NextAnimFrame(engine::TImageSprite& sprite) {
  // With AnimFrames 0, for a missing picture, the frame stays at 0.
  sprite.AnimFrame = sprite.AnimFrame + 1 < sprite.AnimFrames ? sprite.AnimFrame + 1 : 0;
}

void DecreaseCount(uint8_t& count) {
  if (count > 0) --count;
}

engine::TPictureCollectionItem* GamePicture(std::string_view name) {
  return FindPicture(Form1->GameImgs, name);
}

int32_t PictureWidth(const engine::TPictureCollectionItem* picture) {
  return picture ? picture->Width() : 0;
}

int32_t PictureHeight(const engine::TPictureCollectionItem* picture) {
  return picture ? picture->Height() : 0;
}

void ShowPicture(engine::TImageSprite& sprite, engine::TPictureCollectionItem* picture) {
  sprite.Image = picture;
  sprite.Width = PictureWidth(picture);
  sprite.Height = PictureHeight(picture);
  // A null picture leaves the sprite 0 by 0 with no frames.
  sprite.AnimFrames = picture ? picture->PatternTotal() : 0;
}

TPlayer* AnglerAt(uint8_t index) {
  return index < Players.size() ? Players[index].get() : nullptr;
}

void EnterOnFloor(engine::TImageSprite& sprite, int8_t& speed, bool& fromRight,
                  std::string_view fromRightPicture, std::string_view fromLeftPicture) {
  engine::TPictureCollectionItem* leftward = GamePicture(fromRightPicture);
  const int8_t magnitude = int8_t(core::Random(4) + 1);
  fromRight = core::Random(2) != 1;
  if (fromRight) {
    speed = int8_t(-magnitude);
    sprite.X = kEnterRightX;
  } else {
    speed = magnitude;
    // Example: a picture 60 wide starts at X -65, its right edge 5 pixels off screen.
    sprite.X = -PictureWidth(leftward) - kEnterMargin;
  }
  // Example: a picture 40 high gives Y 502, so its bottom rests on 542.
  sprite.Y = kFloorY - PictureHeight(leftward);
  ShowPicture(sprite, fromRight ? leftward : GamePicture(fromLeftPicture));
}

bool HangOnHook(engine::TSprite& rider, uint8_t owner) {
  TPlayer* angler = AnglerAt(owner);
  if (!angler || !angler->Hook) {
    rider.MarkDead();
    return false;
  }
  // Example: hook X 300 and rider width 40 give X 280.
  rider.X = angler->Hook->X - rider.Width / 2;
  // Example: hook Y 520 and rider height 50 give 510 + 50 = 560, not below 550, so Y stays put
  // until the hook rises.
  if (angler->Hook->Y - kRiderAboveHook + rider.Height < kBottomY)
    rider.Y = angler->Hook->Y - kRiderAboveHook;
  return true;
}

}  // namespace game
