#include "game/player.h"

#include "engine/dxinput.h"
#include "engine/image_list.h"
#include "game/components.h"
#include "game/game_state.h"
#include "game/shell_state.h"
#include "records/config_rec.h"

namespace game {
namespace {

constexpr int32_t kRodY = 233;
constexpr int32_t kRodOffsetX = 52;    // rod X from the angler's X
constexpr int32_t kFloatOffsetX = 47;  // float, line and hook X from the angler's X
constexpr int32_t kLineStartY = 303;
constexpr int32_t kWalkLeftLimit = 50;    // steps left only while X is above it
constexpr int32_t kWalkRightLimit = 667;  // steps right only while X is below it
constexpr int32_t kHookLowerLimit = 520;  // lowers only while the hook is above it

// The rod bends further the more it carries, and the float hangs higher.
int32_t FloatDrop(int32_t rodPattern) {
  switch (rodPattern) {
    case 1:
      return 12;
    case 2:
      return 2;
    default:
      return 18;
  }
}

}  // namespace

TUdochka::TUdochka(engine::TSprite* parent) : engine::TImageSprite(parent) {
  SetPicture(*this, Form1->GameImgs, "Udochka");
  AnimFrames = Image ? Image->PatternTotal() : 0;
  Y = kRodY;
}

void TUdochka::DrawSelf() {
  if (!Image || !Engine()->Surface) return;
  Image->Draw(*Engine()->Surface, X, Y, AnimFrame);
}

TLeska::TLeska(engine::TSprite* parent) : engine::TImageSprite(parent) {
  SetPicture(*this, Form1->GameImgs, "Leska");
  Height = 1;
  Y = kLineStartY;
  SetZ(1);
}

void TLeska::DrawSelf() {
  if (!Image || !Engine()->Surface) return;
  Image->DrawStretched(*Engine()->Surface, {X, Y, X + Width, Bottom}, 0);
}

TKruk::TKruk(engine::TSprite* parent) : engine::TImageSprite(parent) {
  SetPicture(*this, Form1->GameImgs, "Kruk");
  Y = kHookRestY;
  SetZ(1);
}

TPlayer::TPlayer(engine::TSprite* parent)
    : engine::TImageSprite(parent), Score(int32_t(records::ScoreMask)) {
  SetPicture(*this, Form1->GameImgs, "Player");
  X = kPlayerStartX;
  Y = kPlayerY;
  SetZ(-1);

  Rod = new TUdochka(parent);
  Rod->X = 269;
  Float = new engine::TImageSprite(parent);
  SetPicture(*Float, Form1->GameImgs, "Poplavok");
  Float->X = Rod->X - 7;
  Float->Y = Rod->Y + 54;
  Float->SetZ(1);
  Line = new TLeska(parent);
  Line->X = Float->X;
  Hook = new TKruk(parent);
  Hook->X = Line->X;
  Hook->Owner = Index;

  for (engine::TSprite* tackle :
       {static_cast<engine::TSprite*>(Rod), static_cast<engine::TSprite*>(Float),
        static_cast<engine::TSprite*>(Line), static_cast<engine::TSprite*>(Hook)})
    tackle->Visible = false;
  ResetTackle();
}

void TPlayer::Remove() {
  Rod->MarkDead();
  Float->MarkDead();
  Line->MarkDead();
  Hook->MarkDead();
  MarkDead();
}

void TPlayer::ResetTackle() {
  Rod->X = X + kRodOffsetX;
  Float->X = Rod->X - 5;
  Float->Y = Rod->Y + FloatDrop(0);
  Hook->X = Float->X;
  Hook->Y = kHookRestY;
  Line->X = Hook->X;
  Line->Y = Float->Y + Float->Height;
  Line->Bottom = Hook->Y;
  Rod->AnimFrame = 0;
  Caught = false;
  Reeling = false;
  Hook->Rising = false;
}

void TPlayer::MoveSelf(int32_t) {
  // Back on the menu the game is over: the angler goes, but this step still runs.
  if (CurScreen == "Menu") Remove();

  Rod->Visible = Visible;
  Float->Visible = Visible;
  Hook->Visible = Visible;
  Line->Visible = Visible;

  if (PlayFrozen()) return;
  // A dropping on the head freezes him until the count is back at 128.
  if (Stun < 128) {
    ++Stun;
    return;
  }

  const engine::TDXInputStates& held = Form1->DXInput1.States;
  if ((held[engine::isLeft] || MovedLeft) && X > kWalkLeftLimit) {
    X -= kWalkStep;
    MovedLeft = false;
  }
  if ((held[engine::isRight] || MovedRight) && X < kWalkRightLimit) {
    X += kWalkStep;
    MovedRight = false;
  }

  if (held[engine::isDown] || LeftDown) {
    // Lowering; during an ascent this only holds the hook where it is.
    Hook->Rising = false;
    StopSound("Up");
    if (Hook->Y < kHookLowerLimit && !Reeling) Hook->Y += kHookStep;
  } else if (Hook->Y > kHookRestY) {
    Rod->AnimFrame = Caught ? 2 : 1;
    if (!Hook->Rising) PlaySound("Up");
    Hook->Y -= kHookStep;
    Hook->Rising = true;
    Reeling = true;
    if (Hook->Y <= kHookRestY) {
      Rod->AnimFrame = 0;
      Caught = false;
      Reeling = false;
      Hook->Rising = false;
      StopSound("Up");
    }
  }

  Rod->X = X + kRodOffsetX;
  Float->X = X + kFloatOffsetX;
  Float->Y = Rod->Y + FloatDrop(Rod->AnimFrame);
  Hook->X = Float->X;
  Line->X = Float->X;
  Line->Y = Float->Y + Float->Height;
  Line->Bottom = Hook->Y;
}

TPlayer* CurrentPlayer() {
  if (CurPlayer >= Players.size()) return nullptr;
  return Players[CurPlayer].get();
}

}  // namespace game
