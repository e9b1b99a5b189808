/*
 * Tests RoundHalfEven and the seeded generator. Exact halves must go to the even neighbour, and
 * values beyond int must clamp to INT_MAX or INT_MIN. Reseeding with the same value must repeat
 * the sequence, and Random(n) must stay in 0..n-1 and cover every value about equally.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int expected;
  };
  // Only exact halves are ties: 2.5 goes down to 2 and 3.5 up to 4, while 2.4 and 2.6 simply go to
  // the nearer integer. Negatives mirror this, so -2.5 gives -2.
  for (Case c : std::vector<Case>{{0.5, 0},
                                  {1.5, 2},
                                  {2.5, 2},
                                  {3.5, 4},
                                  {-0.5, 0},
                                  {-1.5, -2},
                                  {-2.5, -2},
                                  {2.4, 2},
                                  {2.6, 3},
                                  {-2.6, -3},
                                  {7.0, 7}})
    EXPECT_EQ(core::RoundHalfEven(c.value), c.expected) << c.value;
}

TEST(RoundHalfEven, ValuesOutsideTheIntRangeSaturate) {
  EXPECT_EQ(core::RoundHalfEven(1e30), INT_MAX);
  EXPECT_EQ(core::RoundHalfEven(-1e30), INT_MIN);
}

TEST(Random, SameSeedGivesSameSequence) {
  core::Randomize(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i)
    first.push_back(core::Random(1000));
  core::Randomize(42);
  for (int i = 0; i < 50; ++i)
    EXPECT_EQ(core::Random(1000), first[size_t(i)]);
}

// With seed 7, 6000 draws over six values should give about 1000 each. The ±150 margin allows
// ordinary spread without letting one value go missing.
TEST(Random, StaysInRangeAndReachesEveryValue) {
  core::Randomize(7);
  std::vector<int> seen(6, 0);
  for (int i = 0; i < 6000; ++i) {
    int v = core::Random(6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
    ++seen[size_t(v)];
  }
  for (int count : seen)
    EXPECT_NEAR(count, 1000, 150);
  // Random(0) and Random(1) both give 0, so a range of zero is not an error.
  EXPECT_EQ(core::Random(0), 0);
  EXPECT_EQ(core::Random(1), 0);
}

}  // namespace
