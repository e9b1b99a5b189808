// Cats and dogs: where they enter, their strides, the speed-1 walker's turn,
// hooking only on the way up with their cry, the landing penalty, and the cry
// stopped when one walks off.
#include "game/animals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "creature_fixture.h"
#include "game/components.h"

namespace {

using creaturetest::CreatureTest;
using game::TAnimals;

class AnimalsTest : public CreatureTest {
 protected:
  // Makes animals until one of the asked kind appears, at most 200 tries; each wrong one is only
  // marked dead and stays on the root until FreeDead. If none comes, it records a failure and
  // returns an animal of either kind so the test can still run.
  TAnimals& NewAnimal(bool dog) {
    for (int i = 0; i < 200; ++i) {
      auto* animal = new TAnimals(&Root());
      if (animal->IsDog == dog) return *animal;
      animal->MarkDead();
    }
    ADD_FAILURE() << "no " << (dog ? "dog" : "cat");
    return *new TAnimals(&Root());
  }
  // An animal on its way, walking as asked from x.
  TAnimals& Walking(bool dog, int8_t speed, int32_t x) {
    TAnimals& animal = NewAnimal(dog);
    // The side follows the sign of the speed, and Entering is cleared so the animal counts as
    // already inside.
    animal.FromRight = speed < 0;
    animal.Speed = speed;
    animal.X = x;
    animal.Entering = false;
    return animal;
  }
};

TEST_F(AnimalsTest, EntersJustOutsideEitherEdgeOnTheFloor) {
  std::set<int> speeds;
  std::set<bool> kinds;
  // 300 creations are enough to see both sides, all eight speeds and both kinds, checked after the
  // loop.
  for (int i = 0; i < 300; ++i) {
    auto* animal = new TAnimals(&Root());
    const std::string name = animal->IsDog ? "Sobaka" : "Kotik";
    if (animal->FromRight) {
      EXPECT_EQ(animal->X, 805);
      EXPECT_LT(animal->Speed, 0);
      EXPECT_EQ(animal->Image, Item(name + "R"));
    } else {
      // The left start uses the width of the R picture. The fixture gives both sides of each kind
      // the same size.
      EXPECT_EQ(animal->X, -Width(name + "R") - 5);
      EXPECT_GT(animal->Speed, 0);
      EXPECT_EQ(animal->Image, Item(name + "L"));
    }
    EXPECT_LE(std::abs(animal->Speed), 4);
    EXPECT_EQ(animal->Y, 542 - Height(name + "R"));
    EXPECT_EQ(animal->Width, animal->Image->Width());
    EXPECT_EQ(animal->AnimFrames, animal->Image->PatternTotal());
    EXPECT_EQ(animal->Z(), -1);
    EXPECT_TRUE(animal->Entering);
    EXPECT_FALSE(animal->Hooked);
    EXPECT_EQ(animal->LevelNo, game::Level);
    speeds.insert(animal->Speed);
    kinds.insert(animal->IsDog);
    animal->MarkDead();
  }
  // Frees the 300 animals marked dead inside the loop.
  Root().FreeDead();
  EXPECT_EQ(speeds, (std::set<int>{-4, -3, -2, -1, 1, 2, 3, 4}));
  EXPECT_EQ(kinds.size(), 2u);
}

TEST_F(AnimalsTest, StridesOf40DivSpeedEveryFewFrames) {
  struct Case {
    int8_t speed;
    int32_t pixels;
  };
  // The stride is 40 / speed, truncated toward zero: 40 / 3 = 13 and -40 / 3 = -13. A step comes
  // only on counts divisible by |speed|, so speed 3 steps at counts 3, 6, 9 and 12.
  const Case cases[] = {{2, 20}, {3, 13}, {4, 10}, {-2, -20}, {-3, -13}, {-4, -10}};
  for (const Case& c : cases) {
    // Speeds 3 and 4 use a dog and speed 2 a cat, so both kinds are walked.
    TAnimals& animal = Walking(c.speed > 2, c.speed, 400);
    for (int32_t count = 1; count <= 12; ++count) {
      const int32_t x = animal.X, frame = animal.AnimFrame;
      animal.MoveSelf(count);
      const bool step = count % std::abs(c.speed) == 0;
      EXPECT_EQ(animal.X, x + (step ? c.pixels : 0)) << int(c.speed) << " at " << count;
      // The picture advances only on a step and wraps at AnimFrames: with 4 patterns, frame 3
      // becomes 0.
      EXPECT_EQ(animal.AnimFrame, step ? (frame + 1) % animal.AnimFrames : frame);
    }
    animal.MarkDead();
  }
}

TEST_F(AnimalsTest, SpeedOneTakesOneLongStrideInThenTurnsBackAndLeaves) {
  for (bool fromRight : {false, true}) {
    // Starting the count at 1 lets the walk-off show its decrement by reaching 0.
    game::AnimalCount = 1;
    audio.ClearEvents();
    TAnimals& animal = NewAnimal(fromRight);
    animal.FromRight = fromRight;
    animal.Speed = fromRight ? -1 : 1;
    animal.X = fromRight ? 805 : -animal.Width - 5;
    const int32_t start = animal.X;
    // Both cries sound (the manual clock never lets them end by themselves).
    game::PlaySound("Kot");
    game::PlaySound("Sobaka");
    // Speed 1 steps on every count, so this first frame moves it the full 40 pixels inward.
    Frame();
    EXPECT_FALSE(animal.Entering);
    EXPECT_EQ(animal.X, start + (fromRight ? -40 : 40));
    EXPECT_EQ(animal.Speed, fromRight ? 4 : -4);  // repaired after the step
    int frames = 0;
    // The 100-frame cap turns an animal that never leaves into a failure instead of a hang.
    while (LiveCount<TAnimals>() > 0 && frames < 100) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(LiveCount<TAnimals>(), 0);
    EXPECT_EQ(game::AnimalCount, 0);
    // It walked off by itself, so it silenced its own cry and only that.
    EXPECT_FALSE(Sounding(fromRight ? "Sobaka" : "Kot"));
    EXPECT_TRUE(Sounding(fromRight ? "Kot" : "Sobaka"));
    // Silences the cry that is still sounding so it cannot carry into the other side's round.
    game::StopAllEffects();
  }
}

TEST_F(AnimalsTest, LeavesOnlyAfterHavingBeenInside) {
  game::AnimalCount = 1;
  TAnimals& animal = NewAnimal(false);
  animal.FromRight = false;
  animal.Speed = 4;
  // Speed 4 steps 10 pixels on each count divisible by 4, so X goes -W-30, -W-20, -W-10, -W over
  // counts 4, 8 and 12. Entering clears only at -W.
  animal.X = -animal.Width - 30;  // beyond the kill bounds, still entering
  animal.MoveSelf(4);
  EXPECT_FALSE(animal.IsDead());
  EXPECT_TRUE(animal.Entering);
  EXPECT_EQ(animal.X, -animal.Width - 20);
  animal.MoveSelf(8);  // its right edge + 20 at 0: still outside
  EXPECT_FALSE(animal.IsDead());
  EXPECT_TRUE(animal.Entering);
  animal.MoveSelf(12);
  EXPECT_FALSE(animal.Entering);
  EXPECT_EQ(animal.X, -animal.Width);
  // The count is unchanged, so no step removed or counted it while it was outside.
  EXPECT_EQ(game::AnimalCount, 1);
}

TEST_F(AnimalsTest, HookedOnlyWhileTheHookRisesAndCriesOut) {
  struct Case {
    bool dog;
    const char* cry;
  };
  for (const Case& c : {Case{false, "Kot"}, Case{true, "Sobaka"}}) {
    audio.ClearEvents();
    TAnimals& animal = Walking(c.dog, 4, 0);
    // Ten pixels left of centre, so the step at count 4 lands it centred on the hook, with the
    // hook just inside its top edge.
    animal.X = angler->Hook->X - animal.Width / 2 - 10;
    angler->Hook->Y = animal.Y + 2;
    angler->Hook->Rising = false;
    animal.MoveSelf(4);
    EXPECT_FALSE(animal.Hooked);
    bool done = false;
    animal.HandleCollision(angler->Hook, done);  // even when asked directly
    EXPECT_FALSE(animal.Hooked);
    angler->Hook->Rising = true;
    animal.MoveSelf(8);
    ASSERT_TRUE(animal.Hooked);
    EXPECT_TRUE(angler->Caught);
    EXPECT_EQ(animal.Owner, angler->Hook->Owner);
    EXPECT_EQ(Plays(c.cry), 1);
    // An animal brings no catch points.
    EXPECT_EQ(game::CatchPoints, 0);
    animal.MarkDead();
    Root().FreeDead();
    // Puts the tackle back at rest and clears Caught before the other kind's round.
    angler->ResetTackle();
  }
}

TEST_F(AnimalsTest, LandingCostsHalfATimeUnitNeverBelowZero) {
  // TimeLeft drops by 50 and is floored at 0: 40 and 50 give 0, 51 gives 1, 1000 gives 950.
  const std::pair<int32_t, int32_t> cases[] = {{40, 0}, {50, 0}, {51, 1}, {1000, 950}};
  for (auto [before, after] : cases) {
    game::TimeLeft = before;
    game::AnimalCount = 2;
    // Cleared first so the test can see the landing set it.
    game::CatchSound = false;
    TAnimals& animal = Walking(true, 2, 300);
    animal.Hooked = true;
    angler->Hook->Y = 318;
    animal.MoveSelf(1);
    EXPECT_TRUE(animal.IsDead());
    EXPECT_EQ(game::TimeLeft, after) << before;
    EXPECT_EQ(game::AnimalCount, 1);
    EXPECT_TRUE(game::CatchSound);
    EXPECT_FALSE(game::CatchTextOn);  // its sound waits for the next catch text
    EXPECT_EQ(Score(), 0);
    Root().FreeDead();
  }
}

TEST_F(AnimalsTest, ARiderFollowsTheHookAndKeepsItsYNearTheBottom) {
  TAnimals& animal = Walking(true, 2, 300);
  animal.Hooked = true;
  animal.Height = 60;  // tall enough to touch the floor from the lowest hook
  const int32_t y = animal.Y;
  angler->Hook->Y = 510;
  animal.MoveSelf(1);
  EXPECT_EQ(animal.X, angler->Hook->X - animal.Width / 2);
  EXPECT_EQ(animal.Y, y);
  angler->Hook->Y = 498;
  animal.MoveSelf(2);
  // With the hook at 498 the animal hangs 10 pixels below it (488). At 510 its Y stayed as it was.
  EXPECT_EQ(animal.Y, 488);
  angler->Hook->Y = 324;
  animal.MoveSelf(3);
  EXPECT_FALSE(animal.IsDead());  // lands only with the hook at 318
  angler->Hook->Y = 318;
  animal.MoveSelf(4);
  EXPECT_TRUE(animal.IsDead());
}

}  // namespace
