// Fish and their dresses: the kind drawn from the task, where a fish enters, how
// it steps, when the hook takes its dress, and the dress's ride and landing.
#include "game/fish.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/random.h"
#include "creature_fixture.h"
#include "game/level.h"

namespace {

using creaturetest::CreatureTest;
using engine::isDown;
using game::TDress;
using game::TFish;

class FishTest : public CreatureTest {
 protected:
  // A fish of the task's first kind, made to swim as asked from x.
  TFish& NewFish(bool fromRight, int8_t speed, int32_t x) {
    auto* fish = new TFish(&Root());
    fish->FromRight = fromRight;
    fish->Speed = speed;
    fish->X = x;
    return *fish;
  }
  int32_t HookCentre() { return angler->Hook->X + angler->Hook->Width / 2; }
  // X that puts a sprite of width w centred under the hook, shifted by dx.
  int32_t UnderHook(int32_t w, int32_t dx = 0) { return HookCentre() - w / 2 + dx; }
  bool Overlaps(const engine::TSprite& a, const engine::TSprite& b) {
    return engine::OverlapRect(Rect(a), Rect(b));
  }
  int Screams() {
    int n = 0;
    for (const char* name : {"Scream1", "Scream2", "Scream3", "Scream4", "Scream5"})
      n += Plays(name);
    return n;
  }
};

TEST_F(FishTest, WithOneTaskEntryEveryFishHasItsKind) {
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    SetTask({{kind, 3}});
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(game::DrawFishKind(), kind) << "kind " << int(kind);
  }
}

TEST_F(FishTest, EntrySixIsDrawnHalfAsOftenAsEachOther) {
  // Kinds run opposite to the entries, so the count shows entries, not kinds.
  SetTask({{6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}});
  core::Randomize(20240611);
  constexpr int kDraws = 72000;
  std::array<int, 7> perKind{};
  for (int i = 0; i < kDraws; ++i)
    ++perKind[game::DrawFishKind()];
  for (int entry = 1; entry <= 6; ++entry) {
    const double expected = entry == 6 ? 7.0 / 72 : 13.0 / 72;
    const double seen = double(perKind[size_t(7 - entry)]) / kDraws;
    // About four standard deviations of a binomial count of this size.
    EXPECT_NEAR(seen, expected, 0.006) << "entry " << entry;
  }
}

TEST_F(FishTest, EntersJustOutsideEitherEdgeOnTheFloorWithASpeedOfOneToFour) {
  SetTask({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}});
  std::set<int> seen;  // side and speed
  for (int i = 0; i < 300; ++i) {
    auto* fish = new TFish(&Root());
    const std::string kind = std::to_string(fish->Kind);
    const std::string leftward = "Fish" + kind + "R";
    ASSERT_GE(fish->Kind, 1);
    ASSERT_LE(fish->Kind, 6);
    EXPECT_EQ(fish->Points, game::kFishPoints[fish->Kind]);
    if (fish->FromRight) {
      EXPECT_EQ(fish->X, 805);
      EXPECT_GE(fish->Speed, -4);
      EXPECT_LE(fish->Speed, -1);
      EXPECT_EQ(fish->Image, Item(leftward));
    } else {
      EXPECT_EQ(fish->X, -Width(leftward) - 5);
      EXPECT_GE(fish->Speed, 1);
      EXPECT_LE(fish->Speed, 4);
      EXPECT_EQ(fish->Image, Item("Fish" + kind + "L"));
    }
    EXPECT_EQ(fish->Y, 542 - Height(leftward));
    EXPECT_EQ(fish->Width, fish->Image->Width());
    EXPECT_EQ(fish->Height, fish->Image->Height());
    EXPECT_EQ(fish->AnimFrames, fish->Image->PatternTotal());
    EXPECT_EQ(fish->Z(), -1);
    EXPECT_EQ(fish->LevelNo, game::Level);
    EXPECT_FALSE(fish->Hooked);
    // Inside the kill bounds, so its first step does not remove it.
    EXPECT_LT(fish->X, 820);
    EXPECT_GT(fish->X + fish->Width + 20, 0);
    seen.insert(fish->Speed);
    fish->MarkDead();
  }
  Root().FreeDead();
  EXPECT_EQ(seen, (std::set<int>{-4, -3, -2, -1, 1, 2, 3, 4}));
}

TEST_F(FishTest, StepsEveryFewFramesByTwoAndAHalfPixelsAFrame) {
  struct Case {
    int8_t speed;
    int32_t pixels;
  };
  const Case cases[] = {{2, 5}, {3, 8}, {4, 10}, {-2, -5}, {-3, -8}, {-4, -10}};
  for (const Case& c : cases) {
    TFish& fish = NewFish(c.speed < 0, c.speed, 400);
    for (int32_t count = 1; count <= 12; ++count) {
      const int32_t x = fish.X, frame = fish.AnimFrame;
      fish.MoveSelf(count);
      const bool step = count % std::abs(c.speed) == 0;
      EXPECT_EQ(fish.X, x + (step ? c.pixels : 0)) << int(c.speed) << " at " << count;
      EXPECT_EQ(fish.AnimFrame, step ? (frame + 1) % fish.AnimFrames : frame);
    }
    fish.MarkDead();
  }
}

TEST_F(FishTest, SpeedOneFishTurnsBackAndGoesOnItsThirdStepNeverSeen) {
  for (bool fromRight : {false, true}) {
    game::FishCount = 1;
    auto* fish = new TFish(&Root());
    fish->FromRight = fromRight;
    fish->Speed = fromRight ? -1 : 1;
    fish->X = fromRight ? 805 : -fish->Width - 5;
    const int32_t width = fish->Width;
    int steps = 0;
    for (int frame = 0; frame < 40 && LiveCount<TFish>() > 0; ++frame) {
      Frame();
      if (LiveCount<TFish>() > 0) {
        EXPECT_EQ(fish->Speed, fromRight ? 4 : -4);
        // Never on the 800-pixel screen.
        EXPECT_TRUE(fish->X >= 800 || fish->X + width <= 0) << fish->X;
      }
      if (game::FrameCount % 4 == 0) ++steps;
    }
    EXPECT_EQ(LiveCount<TFish>(), 0);
    EXPECT_EQ(steps, 3) << (fromRight ? "from the right" : "from the left");
    EXPECT_EQ(game::FishCount, 0);
  }
}

TEST_F(FishTest, HookedOnlyOnTheWayUpNotWhileLoweredOrPaused) {
  SetTask({{6, 3}});
  LowerHookFully();
  ASSERT_EQ(angler->Hook->Y, 522);
  TFish& fish = NewFish(false, 2, 0);
  fish.X = UnderHook(fish.Width, -20);
  // Down still held: the hook stays at the bottom and does not rise.
  Hold(isDown, true);
  Frames(6);
  ASSERT_TRUE(Overlaps(fish, *angler->Hook));
  EXPECT_FALSE(fish.Hooked);
  // One frame up (not a step of the fish), then held again: the ascent pauses
  // and still takes nothing.
  ASSERT_NE((game::FrameCount + 1) % 2, 0);
  Hold(isDown, false);
  Frame();
  Hold(isDown, true);
  Frames(4);
  ASSERT_TRUE(angler->Reeling);
  ASSERT_TRUE(Overlaps(fish, *angler->Hook));
  EXPECT_FALSE(fish.Hooked);
  EXPECT_EQ(LiveCount<TDress>(), 0);
  // Let go: the next step on the way up takes the dress.
  Hold(isDown, false);
  Frames(2);
  EXPECT_TRUE(fish.Hooked);
  EXPECT_EQ(LiveCount<TDress>(), 1);
}

TEST_F(FishTest, TheRisingHookTakesTheDressOnce) {
  for (bool fromRight : {false, true}) {
    SetTask({{4, 3}});
    game::CatchPoints = 7;
    audio.ClearEvents();
    TFish& fish = NewFish(fromRight, fromRight ? -4 : 4, 0);
    fish.X = UnderHook(fish.Width, fromRight ? 10 : -10);
    angler->Hook->Y = fish.Y + 2;
    angler->Hook->Rising = true;
    fish.MoveSelf(4);
    ASSERT_TRUE(fish.Hooked);
    EXPECT_TRUE(angler->Caught);
    EXPECT_EQ(game::CatchPoints, 7 + 40);
    const std::string side = fromRight ? "R" : "L";
    EXPECT_EQ(fish.Image, Item("FishG4" + side));
    ASSERT_EQ(LiveCount<TDress>(), 1);
    TDress& dress = *Live<TDress>()[0];
    EXPECT_EQ(dress.Image, Item("Dress" + side + "4"));
    EXPECT_EQ(dress.Width, Width("Dress" + side + "4"));
    EXPECT_EQ(dress.X, angler->Hook->X - dress.Width / 2);
    EXPECT_EQ(dress.Y, angler->Hook->Y - 20);
    EXPECT_EQ(dress.Z(), 2);
    EXPECT_EQ(dress.Kind, 4);
    EXPECT_EQ(dress.Points, 40);
    EXPECT_EQ(Screams(), 1);
    // Still under the rising hook: no second dress, no more points or screams.
    fish.MoveSelf(8);
    EXPECT_EQ(LiveCount<TDress>(), 1);
    EXPECT_EQ(game::CatchPoints, 47);
    EXPECT_EQ(Screams(), 1);
    fish.MarkDead();
    dress.MarkDead();
    Root().FreeDead();
    angler->ResetTackle();
  }
}

TEST_F(FishTest, AHookedFishShowsTheUndressedPictureOfTheWayItSwims) {
  // A fish of speed 1 that entered at the left swims back left after its repair.
  TFish& fish = NewFish(false, 1, 300);
  angler->Hook->Y = fish.Y + 2;
  angler->Hook->X = 300 + fish.Width / 2;
  angler->Hook->Rising = true;
  bool done = false;
  fish.HandleCollision(angler->Hook, done);
  ASSERT_TRUE(fish.Hooked);
  EXPECT_EQ(fish.Image, Item("FishG1L"));  // chosen by the side it came from
  fish.MoveSelf(1);
  EXPECT_EQ(fish.Speed, -4);
  EXPECT_EQ(fish.Image, Item("FishG1R"));  // then by the way it swims
}

TEST_F(FishTest, WithoutSoundNoScreamIsDrawn) {
  records::Cfg.SoundOn = 0;
  TFish& fish = NewFish(false, 4, 0);
  fish.X = UnderHook(fish.Width);
  angler->Hook->Y = fish.Y + 2;
  angler->Hook->Rising = true;
  core::Randomize(99);
  const int expected = core::Random(1000);
  core::Randomize(99);
  fish.MoveSelf(4);
  ASSERT_TRUE(fish.Hooked);
  EXPECT_EQ(Screams(), 0);
  EXPECT_EQ(core::Random(1000), expected);
}

TEST_F(FishTest, TheDressRidesUpAndLandsWithEveryCatchEffect) {
  SetTask({{2, 1}, {3, 4}});
  game::TimeLimit = 13;
  game::TimeLeft = 1300 - 30;  // landing may add 50 but not beyond the limit
  TFish& fish = NewFish(false, 2, 0);
  fish.Kind = 3;
  fish.Points = 30;
  fish.X = UnderHook(fish.Width);
  // Just below the fish's top, on the hook's grid of 6 pixels above 330.
  angler->Hook->Y = 330 + 6 * ((fish.Y + 2 - 330) / 6);
  angler->Reeling = true;
  angler->Hook->Rising = true;
  fish.MoveSelf(2);
  ASSERT_TRUE(fish.Hooked);
  TDress& dress = *Live<TDress>()[0];
  // Rides with the hook until the hook is at 330 or above.
  while (angler->Hook->Y > 336) {
    Frame();
    ASSERT_EQ(LiveCount<TDress>(), 1);
    EXPECT_EQ(dress.Y, angler->Hook->Y - 20);
    EXPECT_EQ(dress.X, angler->Hook->X - dress.Width / 2);
    EXPECT_EQ(Score(), 0);
  }
  Frame();
  EXPECT_EQ(angler->Hook->Y, 330);
  EXPECT_EQ(LiveCount<TDress>(), 0);
  EXPECT_EQ(Score(), 30);
  EXPECT_EQ(game::TimeLeft, 1300);
  EXPECT_EQ(game::Tasks[1].Left, 1);
  EXPECT_EQ(game::Tasks[2].Left, 3);
  EXPECT_EQ(game::TasksDone, 0);
  EXPECT_TRUE(game::CatchTextOn);
  EXPECT_TRUE(game::CatchSound);
  EXPECT_EQ(game::CatchTextY, angler->Float->Y);
  EXPECT_FALSE(form->Timer2.Enabled());
}

TEST_F(FishTest, TwoDressesOnOneAscentLandTogether) {
  SetTask({{5, 4}});
  for (int i = 0; i < 2; ++i) {
    TFish& fish = NewFish(false, 2, 0);
    fish.X = UnderHook(fish.Width, 2 * i);
  }
  std::vector<TFish*> fish = Live<TFish>();
  angler->Hook->Y = fish[0]->Y + 2;
  angler->Reeling = true;
  angler->Hook->Rising = true;
  for (TFish* f : fish)
    f->MoveSelf(2);
  ASSERT_EQ(LiveCount<TDress>(), 2);
  ReelIn();
  EXPECT_EQ(LiveCount<TDress>(), 0);
  EXPECT_EQ(Score(), 100);
  EXPECT_EQ(game::Tasks[1].Left, 2);
}

TEST_F(FishTest, WhenTheFirstDressCompletesTheLevelTheSecondWaitsAndGoesUnscored) {
  SetTask({{5, 1}});
  for (int i = 0; i < 2; ++i)
    NewFish(false, 2, 0).X = UnderHook(Width("Fish5L"), 2 * i);
  std::vector<TFish*> fish = Live<TFish>();
  angler->Hook->Y = fish[0]->Y + 2;
  angler->Reeling = true;
  angler->Hook->Rising = true;
  for (TFish* f : fish)
    f->MoveSelf(2);
  ASSERT_EQ(LiveCount<TDress>(), 2);
  ReelIn();
  // The first landing completed the level: frozen, the bonus count running,
  // the tackle back at rest.
  EXPECT_EQ(Score(), 50);
  EXPECT_EQ(game::TasksDone, 1);
  EXPECT_TRUE(form->Timer2.Enabled());
  EXPECT_TRUE(form->Timer4.Enabled());
  EXPECT_EQ(Plays("Level"), 1);
  EXPECT_EQ(angler->Hook->Y, 306);
  ASSERT_EQ(LiveCount<TDress>(), 1);
  const int32_t waitingY = Live<TDress>()[0]->Y;
  Frames(10);
  ASSERT_EQ(LiveCount<TDress>(), 1);
  EXPECT_EQ(Live<TDress>()[0]->Y, waitingY);
  EXPECT_EQ(LiveCount<TFish>(), 2);

  // The next level: its intro still freezes play. The fish go on the first
  // frame, the dress only once play resumes, and it scores nothing.
  form->Timer4.SetEnabled(false);
  game::NewLevel();
  ASSERT_TRUE(form->Timer2.Enabled());
  Frame();
  EXPECT_EQ(LiveCount<TFish>(), 0);
  EXPECT_EQ(LiveCount<TDress>(), 1);
  Frames(5);
  EXPECT_EQ(LiveCount<TDress>(), 1);
  form->Timer2.SetEnabled(false);
  Frame();
  EXPECT_EQ(LiveCount<TDress>(), 0);
  EXPECT_EQ(Score(), 50);
}

TEST_F(FishTest, FrozenFishStayWhereTheyAre) {
  TFish& fish = NewFish(false, 2, 100);
  form->Timer2.SetEnabled(true);
  Frames(8);
  EXPECT_EQ(fish.X, 100);
  EXPECT_EQ(fish.AnimFrame, 0);
  EXPECT_EQ(fish.Speed, 2);
}

}  // namespace
