/*
 * Tests a frame timer that is driven by a hand-stepped fake clock. The fixture sets the timer up
 * between BeginLoading and Loaded with a 16 ms interval. Its callbacks record each tick's LagCount
 * and count activations and deactivations, and ApplicationActive reads the fixture's active flag.
 * IdleFor steps the clock one millisecond at a time and calls DoIdle after each step, so a tick
 * fires at the first idle on or after its due time.
 */
#include "engine/dxtimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fake_clock.h"

namespace {

using engine::TDXTimer;

class DXTimerTest : public ::testing::Test {
 protected:
  // Setters called before Loaded only store their values; Loaded is what hooks the timer, as the
  // last test checks with a second timer.
  DXTimerTest() {
    timer.BeginLoading();
    timer.SetInterval(16);
    // The timer asks this lambda about activity, so each test sets active before it calls
    // AppActivated or AppDeactivated.
    timer.ApplicationActive = [this] { return active; };
    timer.OnTimer = [this](engine::TCustomDXTimer&, uint32_t lag) { lags.push_back(lag); };
    timer.OnActivate = [this](engine::TCustomDXTimer&) { ++activations; };
    timer.OnDeactivate = [this](engine::TCustomDXTimer&) { ++deactivations; };
    timer.Loaded();
  }
  // Lets ms pass, with the message loop going idle every millisecond.
  void IdleFor(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
      clock.Advance(1);
      timer.DoIdle();
    }
  }

  platform::fake::ManualClock clock;
  TDXTimer timer{clock};
  bool active = true;
  std::vector<uint32_t> lags;
  int activations = 0, deactivations = 0;
};

TEST_F(DXTimerTest, LagCountIsTheElapsedTimeInIntervals) {
  struct Case {
    uint32_t interval, elapsed;
    std::vector<uint32_t> lags;
  };
  // LagCount is the elapsed time divided by the interval, truncated: 40 / 16 = 2.5 gives 2, and 15
  // ms gives no tick at all. With interval 0, each millisecond counts, and a tick still comes with
  // nothing elapsed, carrying lag 1.
  const Case cases[] = {
      {16, 15, {}},  {16, 16, {1}}, {16, 20, {1}}, {16, 40, {2}},
      {16, 48, {3}}, {0, 0, {1}},   {0, 5, {5}},   {1, 7, {7}},
  };
  for (const Case& c : cases) {
    lags.clear();
    timer.SetInterval(c.interval);
    // Disabling and then enabling again resets the start point, so cases do not carry time over
    // from each other.
    timer.SetEnabled(false);
    timer.SetEnabled(true);  // starts counting from now
    clock.Advance(c.elapsed);
    timer.DoIdle();
    EXPECT_EQ(lags, c.lags) << "interval " << c.interval << ", elapsed " << c.elapsed;
  }
}

TEST_F(DXTimerTest, TicksComeOncePerIntervalAndSayWhenTheNextIsDue) {
  uint32_t start = clock.Milliseconds();
  // Right after Loaded, the first tick is one interval away from the current clock.
  EXPECT_EQ(timer.NextDue(), start + 16);
  IdleFor(100);
  // One tick every 16 ms: 100 ms gives six ticks, the last at 96, and the next falls due at 96 +
  // 16 = 112.
  EXPECT_EQ(lags, (std::vector<uint32_t>(6, 1)));  // at 16, 32, ... 96
  EXPECT_EQ(timer.NextDue(), start + 112);
  // A frame that took 40 ms shows in the next tick's LagCount.
  clock.Advance(40);
  timer.DoIdle();
  // 40 / 16 = 2.5, truncated to 2.
  EXPECT_EQ(lags.back(), 2u);
}

TEST_F(DXTimerTest, FramesPerSecondRoundsHalvesToEven) {
  IdleFor(1008);  // 63 ticks in 1008 ms: 62.5 per second
  EXPECT_EQ(lags.size(), 63u);
  // 63 ticks / 1.008 s = 62.5, and the half goes to the even neighbour, 62.
  EXPECT_EQ(timer.FramesPerSecond(), 62u);
}

TEST_F(DXTimerTest, DeactivationStopsTicksAndActivationRestartsThem) {
  IdleFor(32);
  ASSERT_EQ(lags.size(), 2u);
  active = false;
  timer.AppDeactivated();
  EXPECT_EQ(deactivations, 1);
  EXPECT_FALSE(timer.Hooked());
  // An unhooked timer has no due time at all, not merely a late one.
  EXPECT_EQ(timer.NextDue(), std::nullopt);
  IdleFor(500);
  EXPECT_EQ(lags.size(), 2u);

  active = true;
  timer.AppActivated();
  EXPECT_EQ(activations, 1);
  IdleFor(15);
  // The 500 inactive milliseconds are not added to the lag, so the first tick after activation
  // still carries lag 1.
  EXPECT_EQ(lags.size(), 2u);  // counting starts again at activation
  IdleFor(1);
  EXPECT_EQ(lags, (std::vector<uint32_t>{1, 1, 1}));
}

TEST_F(DXTimerTest, WithoutActiveOnlyTicksGoOnInTheBackground) {
  // With ActiveOnly off, the deactivation event still fires but the timer keeps ticking.
  timer.ActiveOnly = false;
  active = false;
  timer.AppDeactivated();
  EXPECT_EQ(deactivations, 1);
  IdleFor(32);
  EXPECT_EQ(lags.size(), 2u);
}

TEST_F(DXTimerTest, StartingWhileInactiveWaitsForActivation) {
  timer.SetEnabled(false);
  active = false;
  // Enabling while ApplicationActive reports false does not start the count; activation starts it,
  // and one interval later the first tick comes.
  timer.SetEnabled(true);
  IdleFor(100);
  EXPECT_TRUE(lags.empty());
  active = true;
  timer.AppActivated();
  IdleFor(16);
  EXPECT_EQ(lags.size(), 1u);
}

TEST_F(DXTimerTest, DisabledTimersDoNotTickAndLoadingOnlyStores) {
  timer.SetEnabled(false);
  IdleFor(100);
  EXPECT_TRUE(lags.empty());
  EXPECT_FALSE(timer.Hooked());

  TDXTimer loading(clock);
  loading.BeginLoading();
  loading.SetEnabled(false);
  loading.SetEnabled(true);
  EXPECT_FALSE(loading.Hooked());
  loading.Loaded();
  EXPECT_TRUE(loading.Hooked());
  // 1000 is the interval a timer has when none is set.
  EXPECT_EQ(loading.Interval(), 1000u);
}

}  // namespace
