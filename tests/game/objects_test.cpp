// Things falling from the windows: kinds and places, the fall, the bottom rules
// (kind 1's sinking animation, 128 frames for the others), the hook taking them
// in any state, the ride up and the landing with its points and time.
#include "game/objects.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "creature_fixture.h"

namespace {

using creaturetest::CreatureTest;
using engine::isDown;
using game::TObjcts;

// Every place of the window table.
std::set<std::pair<int, int>> WindowPlaces() {
  std::set<std::pair<int, int>> places = {{316, 132}, {429, 146}, {315, 399},
                                          {422, 366}, {325, 475}, {428, 476}};
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 2; ++row) {
      places.insert({530 + 80 * column, 150 + 62 * row});
      places.insert({530 + 80 * column, 340 + 85 * row});
    }
  return places;
}

class ObjectsTest : public CreatureTest {
 protected:
  // An object of the given kind (others drawn on the way are removed).
  TObjcts& NewObject(uint8_t kind) {
    for (int i = 0; i < 500; ++i) {
      auto* object = new TObjcts(&Root());
      if (object->Kind == kind) return *object;
      object->MarkDead();
    }
    ADD_FAILURE() << "no object of kind " << int(kind);
    return *new TObjcts(&Root());
  }
  // The Y at which an object of height h lies once it has reached the bottom
  // falling 5 pixels a frame from y0.
  static int32_t RestingY(int32_t y0, int32_t h) {
    int32_t y = y0;
    while (y + h + 10 < 550)
      y += 5;
    return y;
  }
  // Puts a hooked object on the hook, ready for its ride.
  void PutOnHook(TObjcts& object, int32_t hookY) {
    object.Hooked = true;
    object.Owner = 0;
    angler->Hook->Y = hookY;
  }
};

TEST_F(ObjectsTest, KindsPointsTimeEffectsSpeedsAndPlaces) {
  game::TimeLimit = 46;
  struct Expected {
    int32_t points, timeEffect;
  };
  const Expected kinds[] = {{100, 0}, {-50, -4}, {70, 0}, {0, 4}, {-50, 0}};
  const std::set<std::pair<int, int>> places = WindowPlaces();
  std::set<int> kindsSeen, fallDivsSeen;
  std::set<std::pair<int, int>> placesSeen;
  for (int i = 0; i < 600; ++i) {
    auto* object = new TObjcts(&Root());
    ASSERT_GE(object->Kind, 1);
    ASSERT_LE(object->Kind, 5);
    const std::string name = "Obj" + std::to_string(object->Kind);
    EXPECT_EQ(object->Image, Item(name));
    EXPECT_EQ(object->Width, Width(name));
    EXPECT_EQ(object->Height, Height(name));
    EXPECT_EQ(object->AnimFrames, Patterns(name));
    EXPECT_EQ(object->AnimFrame, 0);
    EXPECT_EQ(object->Z(), 5);
    EXPECT_EQ(object->Points, kinds[object->Kind - 1].points);
    EXPECT_EQ(object->TimeEffect, kinds[object->Kind - 1].timeEffect);
    EXPECT_GE(object->FallDiv, 1);
    EXPECT_LE(object->FallDiv, 4);
    EXPECT_FALSE(object->Hooked);
    EXPECT_EQ(object->GroundTime, 0);
    EXPECT_EQ(object->LevelNo, game::Level);
    EXPECT_TRUE(places.count({object->X, object->Y})) << object->X << "," << object->Y;
    kindsSeen.insert(object->Kind);
    fallDivsSeen.insert(object->FallDiv);
    placesSeen.insert({object->X, object->Y});
    object->MarkDead();
  }
  Root().FreeDead();
  EXPECT_EQ(kindsSeen.size(), 5u);
  EXPECT_EQ(fallDivsSeen.size(), 4u);
  EXPECT_EQ(placesSeen, places);
}

TEST_F(ObjectsTest, FallsTwentyDivFallDivPixelsAFrameUntilNearTheBottom) {
  // A divider of 0 (never drawn, but a field anyone may set) falls as 1 does.
  const std::pair<uint8_t, int32_t> cases[] = {{0, 20}, {1, 20}, {2, 10}, {3, 6}, {4, 5}};
  for (auto [fallDiv, pixels] : cases) {
    TObjcts& object = NewObject(3);
    object.FallDiv = fallDiv;
    object.X = 100;
    object.Y = 200;
    object.MoveSelf(1);
    EXPECT_EQ(object.Y, 200 + pixels) << "FallDiv " << int(fallDiv);
    // The last fall starts while bottom + 10 is still above 550.
    object.Y = 550 - 10 - object.Height - 1;
    object.MoveSelf(2);
    EXPECT_EQ(object.Y, 550 - 10 - object.Height - 1 + pixels);
    EXPECT_EQ(object.GroundTime, 0);
    object.MoveSelf(3);
    EXPECT_EQ(object.Y, 550 - 10 - object.Height - 1 + pixels);
    EXPECT_EQ(object.GroundTime, 1);
    object.MarkDead();
  }
}

TEST_F(ObjectsTest, AThingFallingPastTheRestingHookIsTakenAndLanded) {
  game::ObjectCount = 1;
  TObjcts& object = NewObject(3);
  object.FallDiv = 1;
  object.X = angler->Hook->X - 3;
  object.Y = 250;
  ASSERT_EQ(angler->Hook->Y, 306);
  ASSERT_FALSE(angler->Hook->Rising);
  int frames = 0;
  while (!object.Hooked && frames < 10) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(object.Hooked);
  EXPECT_TRUE(angler->Caught);
  EXPECT_EQ(game::CatchPoints, 70);
  EXPECT_EQ(LiveCount<TObjcts>(), 1);
  Frame();
  EXPECT_EQ(LiveCount<TObjcts>(), 0);
  EXPECT_EQ(Score(), 70);
  EXPECT_EQ(game::ObjectCount, 0);
  EXPECT_TRUE(game::CatchTextOn);
  EXPECT_TRUE(game::CatchSound);
  EXPECT_EQ(game::CatchTextY, angler->Float->Y);
}

TEST_F(ObjectsTest, KindOneAtTheBottomSinksOnceAnimatesAndVanishesUnhookable) {
  game::ObjectCount = 2;
  TObjcts& object = NewObject(1);
  object.FallDiv = 4;
  object.X = angler->Hook->X - 3;
  object.Y = RestingY(400, object.Height) - 5;  // one fall above the bottom
  const int32_t restingY = RestingY(object.Y, object.Height);
  Frame();  // the last fall, far below the resting hook
  ASSERT_EQ(object.Y, restingY);
  ASSERT_FALSE(object.Hooked);
  int advances = 0;
  int frames = 0;
  while (LiveCount<TObjcts>() > 0 && frames < 100) {
    const int32_t pattern = object.AnimFrame;
    // The hook rises through it (the angler moves it up 6 before the object
    // moves), so only the kind-1 rule can refuse it.
    angler->Hook->Y = restingY + object.Height - 4;
    angler->Hook->Rising = true;
    Frame();
    ++frames;
    if (LiveCount<TObjcts>() == 0) break;
    EXPECT_FALSE(object.Collides);
    EXPECT_FALSE(object.Hooked);
    EXPECT_EQ(object.Y, restingY + 5);  // sunk once, not once per waiting frame
    if (object.AnimFrame != pattern) {
      EXPECT_EQ(game::FrameCount % 3, 0);
      EXPECT_EQ(object.AnimFrame, pattern + 1);
      EXPECT_EQ(object.GroundTime, object.AnimFrame);
      ++advances;
    }
  }
  EXPECT_EQ(LiveCount<TObjcts>(), 0);
  EXPECT_EQ(advances, Patterns("Obj1") - 1);
  EXPECT_EQ(game::FrameCount % 3, 0);  // it goes on the step after the last pattern
  EXPECT_EQ(game::ObjectCount, 1);
  EXPECT_EQ(Score(), 0);
  EXPECT_EQ(game::CatchPoints, 0);
}

TEST_F(ObjectsTest, KindOneTouchingTheFloorIgnoresTheHookEvenWhenAsked) {
  TObjcts& object = NewObject(1);
  object.X = angler->Hook->X;
  angler->Hook->Rising = true;
  bool done = false;
  object.Y = 550 - object.Height;
  angler->Hook->Y = object.Y;
  object.HandleCollision(angler->Hook, done);
  EXPECT_FALSE(object.Hooked);
  object.Y = 550 - object.Height - 1;  // still falling: any hook takes it
  object.HandleCollision(angler->Hook, done);
  EXPECT_TRUE(object.Hooked);
}

TEST_F(ObjectsTest, OtherKindsLieHookableFor128FramesThenGo) {
  for (bool hookIt : {false, true}) {
    game::ObjectCount = 1;
    TObjcts& object = NewObject(2);
    object.X = 100;  // away from the hook
    object.Y = RestingY(400, object.Height);
    for (int frame = 1; frame <= 128; ++frame) {
      Frame();
      ASSERT_EQ(LiveCount<TObjcts>(), 1) << frame;
      ASSERT_EQ(object.GroundTime, frame);
    }
    if (hookIt) {
      // On its last frame at the bottom the hook still takes it.
      object.GroundTime = 127;
      object.X = angler->Hook->X - 3;
      angler->Hook->Y = object.Y + 2;
      object.MoveSelf(1);
      EXPECT_TRUE(object.Hooked);
      object.MarkDead();
      Root().FreeDead();
      angler->ResetTackle();
      continue;
    }
    Frame();
    EXPECT_EQ(LiveCount<TObjcts>(), 0);
    EXPECT_EQ(game::ObjectCount, 0);
  }
}

TEST_F(ObjectsTest, TimeEffectsAtLimit46) {
  struct Case {
    uint8_t kind;
    int32_t timeLeft, expectedTime, expectedScore;
  };
  const Case cases[] = {
      {2, 2000, 1600, -50},  // four units off
      {2, 300, -100, -50},   // no lower bound: the clock ends the game
      {4, 2000, 2400, 0},    // four units on
      {4, 4500, 4600, 0},    // never beyond the limit
      {3, 4600, 4600, 70},  {5, 1000, 1000, -50}, {1, 1000, 1000, 100},
  };
  for (const Case& c : cases) {
    game::TimeLimit = 46;
    game::TimeLeft = c.timeLeft;
    angler->Score = int32_t(records::ScoreMask);
    game::ObjectCount = 3;
    TObjcts& object = NewObject(c.kind);
    PutOnHook(object, 318);
    object.MoveSelf(1);
    EXPECT_TRUE(object.IsDead()) << int(c.kind);
    EXPECT_EQ(game::TimeLeft, c.expectedTime) << int(c.kind) << " at " << c.timeLeft;
    EXPECT_EQ(Score(), c.expectedScore) << int(c.kind);
    EXPECT_EQ(game::ObjectCount, 2);
    Root().FreeDead();
  }
}

TEST_F(ObjectsTest, LandsOnceTheHookIsAt318) {
  for (int32_t hookY : {324, 318}) {
    TObjcts& object = NewObject(3);
    PutOnHook(object, hookY);
    object.MoveSelf(1);
    EXPECT_EQ(object.IsDead(), hookY == 318) << hookY;
    EXPECT_EQ(object.Y, hookY - 10);
    object.MarkDead();
    Root().FreeDead();
  }
}

TEST_F(ObjectsTest, AHookedThingKeepsItsYNearTheBottomButFollowsTheHooksX) {
  LowerHookFully();
  ASSERT_EQ(angler->Hook->Y, 522);
  Hold(isDown, true);  // the hook stays at the bottom
  TObjcts& object = NewObject(5);
  object.X = angler->Hook->X - 5;
  object.Y = RestingY(400, object.Height);
  const int32_t lyingY = object.Y;
  Frame();
  ASSERT_TRUE(object.Hooked);
  // Taken at the bottom: it must not be pulled through the floor.
  ASSERT_GE(522 - 10 + object.Height, 550);
  Hold(isDown, false);
  bool keptY = false, tookY = false;
  for (int frame = 0; frame < 60; ++frame) {
    const int32_t yBefore = object.Y;
    Frame();
    if (LiveCount<TObjcts>() == 0) break;
    EXPECT_EQ(object.X, angler->Hook->X - object.Width / 2);
    if (angler->Hook->Y - 10 + object.Height < 550) {
      EXPECT_EQ(object.Y, angler->Hook->Y - 10);
      tookY = true;
    } else {
      EXPECT_EQ(object.Y, yBefore);
      EXPECT_EQ(object.Y, lyingY);
      keptY = true;
    }
  }
  EXPECT_EQ(LiveCount<TObjcts>(), 0);
  EXPECT_TRUE(keptY);
  EXPECT_TRUE(tookY);
  EXPECT_EQ(Score(), -50);
}

TEST_F(ObjectsTest, FrozenThingsNeitherFallNorLie) {
  TObjcts& object = NewObject(2);
  object.Y = 100;
  form->Timer2.SetEnabled(true);
  Frames(5);
  EXPECT_EQ(object.Y, 100);
  object.Y = RestingY(400, object.Height);
  Frames(5);
  EXPECT_EQ(object.GroundTime, 0);
}

}  // namespace
