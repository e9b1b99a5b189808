#include "game/objects.h"

#include <algorithm>
#include <string>

#include "core/random.h"
#include "game/components.h"
#include "game/creature.h"
#include "game/game_state.h"
#include "game/level.h"
#include "game/player.h"
#include "game/scenery.h"

namespace game {
namespace {

// Things lie at the bottom this long (kind 1 gives up earlier, see LieAtBottom).
constexpr uint8_t kGroundFrames = 128;
// Kind 1 sinks this far into the floor when it arrives and animates every third frame.
constexpr int32_t kSinkDepth = 5;
constexpr int32_t kSinkingFrameStep = 3;

struct TObjectKind {
  int32_t points;
  int32_t timeSign;  // the time effect is this times the level's limit div 10
};
constexpr TObjectKind kObjectKinds[] = {{100, 0}, {-50, -1}, {70, 0}, {0, 1}, {-50, 0}};

}  // namespace

TObjcts::TObjcts(engine::TSprite* parent) : engine::TImageSprite(parent) {
  Kind = uint8_t(core::Random(5) + 1);
  ShowPicture(*this, GamePicture("Obj" + std::to_string(Kind)));
  AnimFrame = 0;
  SetZ(5);
  LevelNo = Level;
  const TObjectKind& kind = kObjectKinds[Kind - 1];
  TimeEffect = kind.timeSign * (TimeLimit / 10);
  Points = kind.points;
  Hooked = false;
  FallDiv = uint8_t(core::Random(4) + 1);
  GroundTime = 0;
  const TWindowPlace place = ChooseWindowPlace();
  X = place.X;
  Y = place.Y;
}

void TObjcts::MoveSelf(int32_t moveCount) {
  if (!BeginStep(*this, LevelNo)) return;
  if (Hooked) {
    Ride();
    return;
  }
  if (Y + Height + 10 < kBottomY)
    Y += 20 / std::max<int32_t>(FallDiv, 1);  // 20, 10, 6 or 5 pixels
  else if (!LieAtBottom(moveCount))
    return;
  CheckCollisions();
}

void TObjcts::Ride() {
  if (!HangOnHook(*this, Owner) || Y >= kLandingY) return;
  LandObject(Points, TimeEffect);
  MarkDead();
}

bool TObjcts::LieAtBottom(int32_t moveCount) {
  if (GroundTime >= kGroundFrames) {
    DecreaseCount(ObjectCount);
    MarkDead();
    return false;
  }
  if (Kind != 1) {
    ++GroundTime;
    return true;
  }
  // Kind 1 sinks once, plays its animation once at a third of the frame rate
  // and vanishes; lying there it cannot be hooked.
  Collides = false;
  if (GroundTime == 0 && !sunk_) {
    Y += kSinkDepth;
    sunk_ = true;
  }
  if (moveCount % kSinkingFrameStep != 0) return false;
  if (AnimFrame < AnimFrames - 1) {
    ++AnimFrame;
    ++GroundTime;
    return true;
  }
  DecreaseCount(ObjectCount);
  MarkDead();
  return false;
}

void TObjcts::HandleCollision(engine::TSprite* other, bool&) {
  if (Kind == 1 && Y + Height >= kBottomY) return;
  auto* hook = dynamic_cast<TKruk*>(other);
  if (!hook || Hooked) return;
  // The hook takes it whatever it is doing: rising, going down or at rest.
  if (TPlayer* angler = AnglerAt(hook->Owner)) angler->Caught = true;
  Hooked = true;
  CatchPoints += Points;
  Owner = hook->Owner;
}

}  // namespace game
