// What the creatures of the play screen (fish, dresses, objects, cats and dogs,
// birds and droppings) have in common: when they are allowed to live, how they
// step and animate, and where their pictures come from.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/sprite.h"

namespace engine {
class TPictureCollectionItem;
}

namespace game {

class TPlayer;

// Swimmers, walkers and birds leave the game once they are this far off the
// 800-pixel screen (X >= 820 or right edge + 20 <= 0).
inline constexpr int32_t kKillRight = 820;
inline constexpr int32_t kKillLeftMargin = 20;
// Where swimmers and walkers enter: 5 pixels beyond either edge.
inline constexpr int32_t kEnterRightX = 805;
inline constexpr int32_t kEnterMargin = 5;
// The canal floor: swimmers and walkers stand on it.
inline constexpr int32_t kFloorY = 542;
// Falling things stop when their bottom + 10 reaches it.
inline constexpr int32_t kBottomY = 550;
// A ride on the hook ends once the rider's Y is above this.
inline constexpr int32_t kLandingY = 311;

// The screens on which gameplay sprites live: "Game" and "ExitGame?".
bool OnPlayScreen();
// The sprite must go: it is off the play screen or belongs to an old level.
bool OutOfPlay(uint16_t levelNo);

// The start of every creature's step: one out of play is marked dead, and
// while play is frozen it stands still. True when the step goes on.
bool BeginStep(engine::TSprite& sprite, uint16_t levelNo);

// X >= 820 or X + Width + 20 <= 0.
bool OutsideKillBounds(const engine::TSprite& sprite);

// Speeds 0 and +-1 become 4 and magnitudes above 5 become 5, both pointing
// right (+) for a sprite that entered at the right edge and left (-) otherwise.
void RepairSpeed(int8_t& speed, bool fromRight);
// The sprite steps (and animates) on frames whose count is a multiple of its
// speed's magnitude. A speed of 0 steps on every frame rather than dividing by it.
bool IsStepFrame(int32_t moveCount, int8_t speed);
// The pixels of one step of a walker or bird: 40 / Speed rounded half to even
// (40, 20, 13 or 10, signed by its heading); 0 for a speed of 0.
int32_t Stride(int8_t speed);
// AnimFrame + 1, or 0 after the last pattern.
void NextAnimFrame(engine::TImageSprite& sprite);

// Lowers a live count by one, never below 0.
void DecreaseCount(uint8_t& count);

// The picture called name in the game image list, or null when it is missing
// (reported once by the image lookup; the sprite then draws nothing).
engine::TPictureCollectionItem* GamePicture(std::string_view name);
// Pattern width and height of a picture; 0 for a missing one.
int32_t PictureWidth(const engine::TPictureCollectionItem* picture);
int32_t PictureHeight(const engine::TPictureCollectionItem* picture);
// Shows picture on sprite: Image, Width, Height and AnimFrames from it.
void ShowPicture(engine::TImageSprite& sprite, engine::TPictureCollectionItem* picture);

// The angler at index of Players, or null when there is none.
TPlayer* AnglerAt(uint8_t index);

// A swimmer or walker enters on the canal floor at a random side with a speed
// of magnitude 1 to 4: from the right (fromRightPicture, moving left) or from
// the left (fromLeftPicture, moving right). Both sides start from the size of
// the picture that moves left.
void EnterOnFloor(engine::TImageSprite& sprite, int8_t& speed, bool& fromRight,
                  std::string_view fromRightPicture, std::string_view fromLeftPicture);

// Hangs a rider under its owner's hook: centred on it, 10 pixels above its top,
// but kept where it is near the bottom until the hook has lifted it clear.
// False, with the rider marked dead, when the owner has no hook.
bool HangOnHook(engine::TSprite& rider, uint8_t owner);

}  // namespace game
