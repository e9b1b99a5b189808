/*
 * Exercises TTimer against a manual clock that only moves when the test tells it to. The fixture
 * starts with the timer disabled and records each firing as milliseconds since construction.
 * RunFor steps the clock one millisecond at a time and calls FireIfDue after each step, as a
 * message loop would. The tests cover firing at the interval and a single catch-up firing after a
 * long hold. They also cover a late check that must not drift the schedule, restarts on enabling
 * or on a new interval, and interval zero.
 */
#include "engine/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/fake_clock.h"

namespace {

using engine::TTimer;

class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    start = clock.Milliseconds();
    timer.SetEnabled(false);
    timer.OnTimer = [this](TTimer&) { fired.push_back(clock.Milliseconds() - start); };
  }
  // Lets ms pass with the message loop looking at the timer every millisecond.
  void RunFor(uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
      clock.Advance(1);
      timer.FireIfDue();
    }
  }
  platform::fake::ManualClock clock;
  uint32_t start = 0;
  TTimer timer{clock};
  std::vector<uint32_t> fired;
};

TEST_F(TimerTest, FiresAtItsIntervalWhileEnabled) {
  timer.SetInterval(10);
  timer.SetEnabled(true);
  EXPECT_EQ(timer.NextDue(), start + 10);
  RunFor(55);
  EXPECT_EQ(fired, (std::vector<uint32_t>{10, 20, 30, 40, 50}));
  timer.SetEnabled(false);
  EXPECT_EQ(timer.NextDue(), std::nullopt);
  RunFor(50);
  EXPECT_EQ(fired.size(), 5u);
}

TEST_F(TimerTest, AHeldUpTimerFiresOnceThenKeepsItsRhythm) {
  timer.SetInterval(128);
  timer.SetEnabled(true);
  clock.Advance(1000);  // a message box held the loop
  timer.FireIfDue();
  timer.FireIfDue();
  EXPECT_EQ(fired, std::vector<uint32_t>{1000});
  // After the hold, the next due time counts from the firing at 1000 rather than from the start,
  // so the following firing lands at 1128 instead of 1024.
  RunFor(128);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1000, 1128}));
  // A slightly late check does not shift the rhythm.
  clock.Advance(130);
  // The firing due at 1128 + 128 = 1256 is only seen at 1258. The next one is still 1256 + 128 =
  // 1384, not 1258 + 128 = 1386.
  timer.FireIfDue();
  RunFor(126);
  EXPECT_EQ(fired, (std::vector<uint32_t>{1000, 1128, 1258, 1384}));
}

TEST_F(TimerTest, EnablingAndNewIntervalsStartAfresh) {
  timer.SetInterval(2000);
  timer.SetEnabled(true);
  RunFor(1500);
  timer.SetEnabled(true);  // already enabled: no restart
  RunFor(500);
  EXPECT_EQ(fired, std::vector<uint32_t>{2000});
  timer.SetEnabled(false);
  RunFor(700);
  timer.SetEnabled(true);  // at 2700
  RunFor(1999);
  EXPECT_EQ(fired.size(), 1u);
  RunFor(1);
  EXPECT_EQ(fired.back(), 4700u);
  timer.SetInterval(100);  // restarts from now
  RunFor(100);
  EXPECT_EQ(fired.back(), 4800u);
}

TEST_F(TimerTest, IntervalZeroNeverFiresAndAHandlerMayStopItsTimer) {
  timer.SetInterval(0);
  timer.SetEnabled(true);
  EXPECT_EQ(timer.NextDue(), std::nullopt);
  RunFor(100);
  EXPECT_TRUE(fired.empty());

  timer.SetInterval(10);
  // The handler disables its own timer from inside OnTimer, so 100 ms at a 10 ms interval yields
  // just one firing.
  timer.OnTimer = [this](TTimer& t) {
    fired.push_back(1);
    t.SetEnabled(false);
  };
  RunFor(100);
  EXPECT_EQ(fired.size(), 1u);
}

}  // namespace
