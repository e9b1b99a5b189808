// Submissions per address: a burst, then the refill rate, and each address
// on its own.
#include <gtest/gtest.h>

#include <string>

#include "server/rate_limiter.h"

namespace {

using server::RateLimiter;

int AllowedInARow(RateLimiter& limiter, const std::string& address, double at, int tries) {
  int allowed = 0;
  for (int i = 0; i < tries; ++i)
    allowed += limiter.Allow(address, at);
  return allowed;
}

TEST(RateLimiter, LetsABurstThroughThenOneForEachRefill) {
  RateLimiter limiter(6, 3);  // one every ten seconds
  EXPECT_EQ(AllowedInARow(limiter, "10.0.0.1", 100.0, 10), 3);
  EXPECT_FALSE(limiter.Allow("10.0.0.1", 109.0));
  EXPECT_TRUE(limiter.Allow("10.0.0.1", 110.5));
  EXPECT_FALSE(limiter.Allow("10.0.0.1", 111.0));
  // A long pause refills no more than the burst.
  EXPECT_EQ(AllowedInARow(limiter, "10.0.0.1", 10000.0, 10), 3);
}

TEST(RateLimiter, EachAddressHasItsOwnBucket) {
  RateLimiter limiter(1, 2);
  EXPECT_EQ(AllowedInARow(limiter, "10.0.0.1", 5.0, 5), 2);
  EXPECT_EQ(AllowedInARow(limiter, "::1", 5.0, 5), 2);
  EXPECT_EQ(AllowedInARow(limiter, "10.0.0.2", 5.0, 5), 2);
}

TEST(RateLimiter, AClockGoingBackGivesNothingExtra) {
  RateLimiter limiter(60, 1);
  EXPECT_TRUE(limiter.Allow("a", 50.0));
  EXPECT_FALSE(limiter.Allow("a", 10.0));
  EXPECT_FALSE(limiter.Allow("a", 50.5));
  EXPECT_TRUE(limiter.Allow("a", 51.0));
}

TEST(RateLimiter, NoRateMeansNoLimit) {
  RateLimiter limiter(0, 1);
  EXPECT_EQ(AllowedInARow(limiter, "10.0.0.1", 1.0, 1000), 1000);
  EXPECT_EQ(limiter.TrackedAddresses(), 0u);
}

TEST(RateLimiter, ForgetsAddressesWhoseBucketsHaveRefilled) {
  RateLimiter limiter(60, 2);
  for (int i = 0; i < 10001; ++i)
    limiter.Allow("old" + std::to_string(i), 0.0);
  EXPECT_EQ(limiter.TrackedAddresses(), 10001u);
  // Two seconds later every old bucket is full again and may go.
  EXPECT_TRUE(limiter.Allow("new", 2.0));
  EXPECT_EQ(limiter.TrackedAddresses(), 1u);
}

}  // namespace
