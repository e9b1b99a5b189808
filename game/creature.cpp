#include "game/creature.h"

#include <cstdlib>

#include "engine/image_list.h"
#include "game/components.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/shell_state.h"

namespace game {

bool OnPlayScreen() {
  return CurScreen == "Game" || CurScreen == "ExitGame?";
}

bool OutOfPlay(uint16_t levelNo) {
  return !OnPlayScreen() || levelNo != Level;
}

bool OutsideKillBounds(const engine::TSprite& sprite) {
  return sprite.X >= kKillRight || sprite.X + sprite.Width + kKillLeftMargin <= 0;
}

void RepairSpeed(int8_t& speed, bool fromRight) {
  if (speed >= -1 && speed <= 1)
    speed = fromRight ? 4 : -4;
  else if (std::abs(speed) > 5)
    speed = fromRight ? 5 : -5;
}

bool IsStepFrame(int32_t moveCount, int8_t speed) {
  const int32_t magnitude = std::abs(int32_t(speed));
  return magnitude == 0 || moveCount % magnitude == 0;
}

void NextAnimFrame(engine::TImageSprite& sprite) {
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
  sprite.AnimFrames = picture ? picture->PatternTotal() : 0;
}

TPlayer* AnglerAt(uint8_t index) {
  return index < Players.size() ? Players[index].get() : nullptr;
}

}  // namespace game
