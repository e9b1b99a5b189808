#include "game/fish.h"

#include <cstdlib>
#include <string>

#include "core/random.h"
#include "game/components.h"
#include "game/creature.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/player.h"
#include "records/config.h"

namespace game {
namespace {

// The dress hangs by its straps 20 pixels above the hook's top.
constexpr int32_t kDressAboveHook = 20;
constexpr const char* kScreams[] = {"Scream1", "Scream2", "Scream3", "Scream4", "Scream5"};

uint8_t PointsOf(uint8_t kind) {
  return kind < kFishPoints.size() ? uint8_t(kFishPoints[kind]) : 0;
}

std::string FishName(const char* base, uint8_t kind, char letter) {
  return base + std::to_string(kind) + letter;
}

uint8_t DrawTaskEntry() {
  return uint8_t(core::Random(TaskCount) + 1);
}

}  // namespace

uint8_t DrawFishKind() {
  uint8_t entry = DrawTaskEntry();
  if (entry == 6 && core::Random(2) == 0) entry = DrawTaskEntry();
  return Tasks[entry].Kind;
}

// ---------------------------------------------------------------- TFish

TFish::TFish(engine::TSprite* parent) : engine::TImageSprite(parent) {
  Kind = DrawFishKind();
  EnterOnFloor(*this, Speed, FromRight, FishName("Fish", Kind, 'R'), FishName("Fish", Kind, 'L'));
  Hooked = false;
  LevelNo = Level;
  SetZ(-1);
  Points = PointsOf(Kind);
}

void TFish::MoveSelf(int32_t moveCount) {
  // The level check comes before the freeze check: fish of a finished level
  // vanish on the first frame of the next one, while its intro still freezes play.
  if (!BeginStep(*this, LevelNo)) return;
  RepairSpeed(Speed, FromRight);
  if (Hooked) Image = Speed > 0 ? undressedL_ : undressedR_;
  if (!IsStepFrame(moveCount, Speed)) return;
  if (OutsideKillBounds(*this)) {
    DecreaseCount(FishCount);
    MarkDead();
    return;
  }
  // About 2.5 pixels a frame whatever the speed: 5, 8 or 10 pixels a step.
  X += core::RoundHalfEven(Speed * 2.5);
  TPlayer* angler = CurrentPlayer();
  if (angler && angler->Hook && angler->Hook->Rising) CheckCollisions();
  NextAnimFrame(*this);
}

void TFish::HandleCollision(engine::TSprite* other, bool&) {
  auto* hook = dynamic_cast<TKruk*>(other);
  if (!hook || Hooked || !hook->Rising) return;
  if (TPlayer* angler = AnglerAt(hook->Owner)) angler->Caught = true;
  Hooked = true;
  CatchPoints += Points;
  undressedL_ = GamePicture(FishName("FishG", Kind, 'L'));
  undressedR_ = GamePicture(FishName("FishG", Kind, 'R'));
  Image = FromRight ? undressedR_ : undressedL_;
  new TDress(Engine(), FromRight, Kind);
  // The scream is drawn only when it will sound.
  if (records::Cfg.SoundOn) PlaySound(kScreams[core::Random(5)]);
}

// ---------------------------------------------------------------- TDress

TDress::TDress(engine::TSprite* parent, bool right, uint8_t kind) : engine::TImageSprite(parent) {
  ShowPicture(*this, GamePicture((right ? "DressR" : "DressL") + std::to_string(kind)));
  if (TPlayer* angler = CurrentPlayer(); angler && angler->Hook) {
    X = angler->Hook->X - Width / 2;
    Y = angler->Hook->Y - kDressAboveHook;
  }
  SetZ(2);
  LevelNo = Level;
  Points = PointsOf(kind);
  Kind = kind;
}

void TDress::MoveSelf(int32_t) {
  // The freeze check comes first: a second dress on a hook whose first dress
  // completed the level waits, frozen, and goes unscored with the old level.
  if (PlayFrozen()) return;
  TPlayer* angler = CurrentPlayer();
  if (OutOfPlay(LevelNo) || !angler || !angler->Hook) {
    MarkDead();
    return;
  }
  X = angler->Hook->X - Width / 2;
  Y = angler->Hook->Y - kDressAboveHook;
  if (Y >= kLandingY) return;  // still on its way up
  // Scores, adds time, counts down the task and completes the level when done.
  LandDress(Kind, Points);
  MarkDead();
}

}  // namespace game
