// Birds and droppings: where birds enter, how they fly and climb, how often
// they drop, the dropping's hit box over the angler's head, the stun and its
// renewal, the fall and the time on the ground.
#include "game/birds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "creature_fixture.h"
#include "engine/dxinput.h"
#include "game/components.h"

namespace {

using creaturetest::CreatureTest;
using game::TKakashka;
using game::TPtc;

class BirdsTest : public CreatureTest {
 protected:
  TPtc& NewBird(int8_t speed, int32_t x, int32_t y) {
    auto* bird = new TPtc(&Root());
    bird->Speed = speed;
    bird->X = x;
    bird->Y = y;
    return *bird;
  }
  TKakashka& DropAt(int32_t x, int32_t y) { return *new TKakashka(&Root(), x, y); }
  // Places the tackle would have if it followed the angler now.
  struct Tackle {
    int32_t rodX, floatX, floatY, lineX, lineY, hookX, hookY;
    bool operator==(const Tackle&) const = default;
  };
  Tackle TacklePlace() {
    return {angler->Rod->X,  angler->Float->X, angler->Float->Y, angler->Line->X,
            angler->Line->Y, angler->Hook->X,  angler->Hook->Y};
  }
};

TEST_F(BirdsTest, EntersAtEitherEdgeInTheSkyWithTheSizeOfTheLeftwardBird) {
  std::set<int> speeds;
  int lowestY = 1000, highestY = -1;
  for (int i = 0; i < 400; ++i) {
    auto* bird = new TPtc(&Root());
    if (bird->Speed > 0) {
      EXPECT_EQ(bird->Image, Item("PtcL"));
      EXPECT_EQ(bird->X, -Width("PtcL") - 5);
    } else {
      EXPECT_EQ(bird->Image, Item("PtcR"));
      EXPECT_EQ(bird->X, 805);
    }
    EXPECT_EQ(bird->Width, Width("PtcR"));
    EXPECT_EQ(bird->Height, Height("PtcR"));
    EXPECT_EQ(bird->AnimFrames, bird->Image->PatternTotal());
    EXPECT_EQ(bird->Z(), -2);
    EXPECT_TRUE(bird->Entering);
    EXPECT_EQ(bird->LevelNo, game::Level);
    speeds.insert(bird->Speed);
    lowestY = std::min(lowestY, bird->Y);
    highestY = std::max(highestY, bird->Y);
    bird->MarkDead();
  }
  Root().FreeDead();
  EXPECT_EQ(speeds, (std::set<int>{-4, -3, -2, -1, 1, 2, 3, 4}));
  EXPECT_GE(lowestY, 0);
  EXPECT_LE(highestY, 149);
  EXPECT_LT(lowestY, 10);
  EXPECT_GT(highestY, 139);
}

TEST_F(BirdsTest, FliesFortyDivSpeedAStepAndOnlySpeedOneClimbs) {
  struct Case {
    int8_t speed;
    int32_t pixels, climb;
  };
  const Case cases[] = {{1, 40, 10},   {2, 20, 0},   {3, 13, 0},   {4, 10, 0},
                        {-1, -40, 10}, {-2, -20, 0}, {-3, -13, 0}, {-4, -10, 0}};
  for (const Case& c : cases) {
    TPtc& bird = NewBird(c.speed, 400, 100);
    for (int32_t count = 1; count <= 8; ++count) {
      const int32_t x = bird.X, y = bird.Y, frame = bird.AnimFrame;
      bird.MoveSelf(count);
      const bool step = count % std::abs(c.speed) == 0;
      EXPECT_EQ(bird.X, x + (step ? c.pixels : 0)) << int(c.speed) << " at " << count;
      EXPECT_EQ(bird.Y, y - c.climb);
      EXPECT_EQ(bird.AnimFrame, step ? (frame + 1) % bird.AnimFrames : frame);
    }
    bird.MarkDead();
  }
}

TEST_F(BirdsTest, ASpeedOneBirdClimbsOutAndGoesOncePastTheSideEdge) {
  TPtc& bird = NewBird(-1, 805, 120);
  const int32_t width = bird.Width;
  int32_t lastX = bird.X;
  int frames = 0;
  while (LiveCount<TPtc>() > 0 && frames < 100) {
    lastX = bird.X;
    Frame();
    ++frames;
  }
  ASSERT_EQ(LiveCount<TPtc>(), 0);
  // Removed at the first step that found it beyond the left kill bound.
  EXPECT_LE(lastX + width + 20, 0);
  EXPECT_GT(lastX + 40 + width + 20, 0);
  EXPECT_EQ(frames, (805 - lastX) / 40 + 1);
}

TEST_F(BirdsTest, ABirdFromTheRightIsSeenOnlyAfterItsFirstStep) {
  TPtc& bird = NewBird(-2, 805, 60);
  const engine::TRect screen = engine::Bounds(0, 0, 800, 600);
  EXPECT_FALSE(engine::OverlapRect(bird.GetBounds(), screen));
  EXPECT_LT(bird.X, 820);  // inside the kill bounds all the same
  Frame();                 // frame 1: no step for speed 2
  EXPECT_EQ(bird.X, 805);
  Frame();
  EXPECT_EQ(bird.X, 785);
  EXPECT_FALSE(bird.Entering);
  // Drawn now: its current pattern shows at the screen's right edge.
  const engine::TPictureCollectionItem* picture = Item("PtcR");
  const engine::TRect cell = picture->PatternRect(bird.DrawIndex());
  EXPECT_EQ(Screen().Pixel(790, 65),
            picture->PatternSurface(bird.DrawIndex())->Pixel(cell.Left + 5, cell.Top + 5));
}

TEST_F(BirdsTest, DropsOnAboutOneStepInAHundredFromItsBelly) {
  TPtc& bird = NewBird(-2, 400, 50);
  constexpr int kSteps = 20000;
  int drops = 0;
  for (int i = 0; i < kSteps; ++i) {
    bird.X = 400;
    bird.Entering = false;
    bird.MoveSelf(2);
    for (TKakashka* dropping : Live<TKakashka>()) {
      ++drops;
      EXPECT_EQ(dropping->X, 380 + 17);
      EXPECT_EQ(dropping->Y, 50 + 23);
      dropping->MarkDead();
    }
    Root().FreeDead();
  }
  // 200 expected; the bound is some four standard deviations.
  EXPECT_NEAR(drops, kSteps / 100, 56);
  EXPECT_EQ(Plays("bird"), drops);
}

TEST_F(BirdsTest, ADroppingHitsOnlyInsideTheOpenBoxOverTheHead) {
  const int32_t ax = angler->X, ay = angler->Y;
  for (int32_t dx : {40, 41, 64, 65})
    for (int32_t dy : {-3, -2, 19, 20}) {
      const bool hit = (dx == 41 || dx == 64) && (dy == -2 || dy == 19);
      angler->Stun = 128;
      game::PlaySound("Up");
      TKakashka& dropping = DropAt(ax + dx, ay + dy);
      dropping.MoveSelf(1);  // not a falling frame: a miss stays put
      EXPECT_EQ(angler->Stun, hit ? 0 : 128) << dx << "," << dy;
      EXPECT_EQ(dropping.X, hit ? ax + 51 : ax + dx);
      EXPECT_EQ(dropping.Y, hit ? ay - 2 : ay + dy);
      EXPECT_EQ(dropping.AnimFrame, hit ? 1 : 0);
      EXPECT_EQ(dropping.GroundTime, hit ? 1 : 0);
      EXPECT_EQ(Sounding("kakashka"), hit);
      EXPECT_EQ(Sounding("Up"), !hit);  // a hit silences every effect first
      dropping.MarkDead();
      Root().FreeDead();
      game::StopAllEffects();
    }
}

TEST_F(BirdsTest, TheStunnedAnglerAndHisTackleStayPutWithTheDroppingOnHisHead) {
  Hold(engine::isDown, true);
  Frames(5);  // the hook goes down a little
  Hold(engine::isLeft, true);
  TKakashka& dropping = DropAt(angler->X + 50, angler->Y + 5);
  Frame();
  ASSERT_EQ(angler->Stun, 0);
  const int32_t x = angler->X;
  const Tackle tackle = TacklePlace();
  for (int frame = 1; frame <= 127; ++frame) {
    Frame();
    ASSERT_EQ(LiveCount<TKakashka>(), 1) << frame;
    EXPECT_EQ(angler->X, x);
    EXPECT_EQ(TacklePlace(), tackle);
    EXPECT_EQ(dropping.X, x + 51);
    EXPECT_EQ(dropping.Y, angler->Y - 2);
    if (frame == 60) angler->Visible = false;
    if (frame == 61) {
      EXPECT_FALSE(angler->Hook->Visible || angler->Rod->Visible || angler->Float->Visible ||
                   angler->Line->Visible);
      angler->Visible = true;
    }
  }
  EXPECT_EQ(angler->Stun, 127);
  Frame();  // the stun's last frame; the dropping's 128 frames on the head are up
  EXPECT_EQ(angler->Stun, 128);
  EXPECT_EQ(angler->X, x);
  EXPECT_EQ(LiveCount<TKakashka>(), 0);
  Frame();
  EXPECT_EQ(angler->X, x - 6);  // free to walk again
}

TEST_F(BirdsTest, ASecondHitWhileStunnedStartsTheStunAgain) {
  DropAt(angler->X + 50, angler->Y + 5);
  Frame();
  ASSERT_EQ(angler->Stun, 0);
  Frames(60);
  ASSERT_EQ(angler->Stun, 60);
  DropAt(angler->X + 45, angler->Y + 10);
  Frame();
  EXPECT_EQ(angler->Stun, 0);
  EXPECT_EQ(Plays("kakashka"), 2);
  Frames(127);
  EXPECT_EQ(angler->Stun, 127);
}

TEST_F(BirdsTest, AMissFallsFourPixelsEveryFifthFrameAndLiesOnTheGround) {
  TKakashka& dropping = DropAt(100, 500);
  const int32_t h = dropping.Height;
  int32_t expectedY = 500;
  int frames = 0;
  // Falling.
  while (dropping.Y + h + 10 < 550) {
    Frame();
    ++frames;
    if (game::FrameCount % 5 == 0) expectedY += 4;
    ASSERT_EQ(dropping.Y, expectedY);
    ASSERT_EQ(dropping.AnimFrame, 0);
  }
  // Lying: one step every fifth frame, 128 of them, then gone.
  int steps = 0;
  while (LiveCount<TKakashka>() > 0 && frames < 2000) {
    Frame();
    ++frames;
    if (LiveCount<TKakashka>() == 0) break;
    if (dropping.GroundTime > 0) {
      EXPECT_EQ(dropping.Y, 542 - h);
      EXPECT_EQ(dropping.AnimFrame, 1);
    }
    if (game::FrameCount % 5 == 0) {
      ++steps;
      EXPECT_EQ(dropping.GroundTime, steps);
    }
  }
  EXPECT_EQ(steps, 128);
  EXPECT_EQ(game::FrameCount % 5, 0);  // it goes on the step after its 128th
  EXPECT_EQ(angler->Stun, 128);
}

}  // namespace
