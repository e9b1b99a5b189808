#include "game/birds.h"

#include <cstdlib>

#include "core/random.h"
#include "game/components.h"
#include "game/creature.h"
#include "game/game_state.h"
#include "game/player.h"

namespace game {
namespace {

// Birds of speed 1 climb this much every frame, out of the picture.
constexpr int32_t kClimb = 10;
// Birds fly somewhere in the top 150 rows.
constexpr int kSkyRows = 150;
// Where a dropping leaves the bird: its belly.
constexpr int32_t kBellyX = 17;
constexpr int32_t kBellyY = 23;

// The hit box over the angler's head, all bounds open, relative to his top-left.
constexpr int32_t kHitLeft = 40;
constexpr int32_t kHitRight = 65;
constexpr int32_t kHitTop = -3;
constexpr int32_t kHitBottom = 20;
// Where a dropping sits on the hat.
constexpr int32_t kHatX = 51;
constexpr int32_t kHatY = -2;
// Stuck frames, or steps on the floor, before a dropping goes.
constexpr uint8_t kDroppingLife = 128;
// A dropping falls 4 pixels every fifth frame.
constexpr int32_t kFallFrameStep = 5;
constexpr int32_t kFallStep = 4;
constexpr int32_t kFallingPattern = 0;
constexpr int32_t kLandedPattern = 1;

}  // namespace

// ---------------------------------------------------------------- TPtc

TPtc::TPtc(engine::TSprite* parent) : engine::TImageSprite(parent) {
  // Whichever way it flies, its size is that of the bird flying left.
  engine::TPictureCollectionItem* leftward = GamePicture("PtcR");
  engine::TPictureCollectionItem* shown = leftward;
  const int8_t magnitude = int8_t(core::Random(4) + 1);
  if (core::Random(2) == 1) {
    shown = GamePicture("PtcL");
    X = -PictureWidth(shown) - kEnterMargin;
    Speed = magnitude;
  } else {
    X = kEnterRightX;
    Speed = int8_t(-magnitude);
  }
  Y = core::Random(kSkyRows);
  ShowPicture(*this, shown);
  Width = PictureWidth(leftward);
  Height = PictureHeight(leftward);
  SetZ(-2);
  LevelNo = Level;
  Entering = true;
}

void TPtc::MoveSelf(int32_t moveCount) {
  if (!BeginStep(*this, LevelNo)) return;
  if (std::abs(Speed) == 1) Y -= kClimb;
  if (!IsStepFrame(moveCount, Speed)) return;
  const bool inside = !OutsideKillBounds(*this);
  if (!inside && !Entering) {
    MarkDead();
    return;
  }
  if (inside) Entering = false;
  X += Stride(Speed);
  if (core::Random(100) == 99) {
    PlaySound("bird");
    new TKakashka(Engine(), X + kBellyX, Y + kBellyY);
  }
  NextAnimFrame(*this);
}

// ---------------------------------------------------------------- TKakashka

TKakashka::TKakashka(engine::TSprite* parent, int32_t x, int32_t y) : engine::TImageSprite(parent) {
  ShowPicture(*this, GamePicture("Kakashka"));
  X = x;
  Y = y;
  SetZ(6);
  GroundTime = 0;
  LevelNo = Level;
}

bool TKakashka::HitsAngler(const TPlayer& angler) const {
  return angler.X + kHitLeft < X && X < angler.X + kHitRight && angler.Y + kHitTop < Y &&
         Y < angler.Y + kHitBottom;
}

void TKakashka::MoveSelf(int32_t moveCount) {
  if (!BeginStep(*this, LevelNo)) return;
  TPlayer* angler = CurrentPlayer();
  if (angler && HitsAngler(*angler))
    StickTo(*angler);
  else
    FallOrLie(moveCount);
}

void TKakashka::StickTo(TPlayer& angler) {
  AnimFrame = kLandedPattern;
  if (GroundTime == 0) {
    // Every hit stuns afresh, so a second one while stunned prolongs the stun.
    angler.Stun = 0;
    StopAllEffects();
    PlaySound("kakashka");
  }
  X = angler.X + kHatX;
  Y = angler.Y + kHatY;
  if (GroundTime < kDroppingLife)
    ++GroundTime;
  else
    MarkDead();
}

void TKakashka::FallOrLie(int32_t moveCount) {
  const bool falling = Y + Height + 10 < kBottomY;
  if (falling) AnimFrame = kFallingPattern;
  if (moveCount % kFallFrameStep != 0) return;
  if (falling) {
    Y += kFallStep;
  } else if (GroundTime < kDroppingLife) {
    AnimFrame = kLandedPattern;
    ++GroundTime;
    Y = kFloorY - Height;
  } else {
    MarkDead();
  }
}

}  // namespace game
