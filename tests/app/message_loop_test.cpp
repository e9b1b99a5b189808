// The message loop's pacing on the manual clock: frames and window timers at
// their intervals, sleeping in between.
#include <gtest/gtest.h>

#include "form_fixture.h"
#include "platform/keys.h"

namespace {

using apptest::FormTest;

TEST_F(FormTest, FramesComeEvery16MsAndTheLoopSleepsBetweenThem) {
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  std::vector<uint32_t> tickTimes;
  form.DXTimer1.OnTimer = [&](engine::TCustomDXTimer&, uint32_t lag) {
    EXPECT_EQ(lag, 1u);
    tickTimes.push_back(fake.clock.Milliseconds());
    form.DXTimer1Timer(lag);
  };
  uint64_t waitsBefore = fake.events.Waits();
  loop->RunFor(1000);
  ASSERT_EQ(tickTimes.size(), 62u);
  for (size_t i = 1; i < tickTimes.size(); ++i)
    EXPECT_EQ(tickTimes[i] - tickTimes[i - 1], 16u);
  EXPECT_EQ(fake.window.Presents(), 62);
  EXPECT_EQ(game::FrameCount, 62);
  // One wait per frame, none of them for a moment already past.
  EXPECT_LE(fake.events.Waits() - waitsBefore, 63u);
  EXPECT_EQ(fake.events.EmptyWaits(), 0u);
}

TEST_F(FormTest, WindowTimersFireAtTheirIntervalsBesideTheFrames) {
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  std::vector<uint32_t> bonus, clock10;
  uint32_t start = fake.clock.Milliseconds();
  form.Timer4.OnTimer = [&](engine::TTimer&) {
    bonus.push_back(fake.clock.Milliseconds() - start);
  };
  form.Timer1.OnTimer = [&](engine::TTimer&) { clock10.push_back(fake.clock.Milliseconds()); };
  form.Timer4.SetEnabled(true);
  form.Timer1.SetEnabled(true);
  loop->RunFor(1000);
  EXPECT_EQ(bonus, (std::vector<uint32_t>{128, 256, 384, 512, 640, 768, 896}));
  // 10, 20, ... 990: the firing due at the very end belongs to the next run.
  EXPECT_EQ(clock10.size(), 99u);
}

TEST_F(FormTest, AHandlersErrorIsShownAndTheGameGoesOn) {
  WriteSettings(1, 0);
  app::TForm1& form = Start();
  fake.messageBoxes.Clear();
  int calls = 0;
  form.Timer3.OnTimer = [&](engine::TTimer&) {
    ++calls;
    throw std::runtime_error("Image 'Kruk' not found");
  };
  form.Timer3.SetEnabled(true);
  loop->RunFor(4100);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"Image 'Kruk' not found", "Image 'Kruk' not found"}));
  EXPECT_GT(fake.window.Presents(), 200);
}

TEST_F(FormTest, ClickIsALeftPressAndReleaseOverThePicture) {
  WriteSettings(1, 0);
  Start();
  // Both presses of a double click and a press dragged off the picture come
  // through without ending anything; the loop keeps running.
  fake.events.PushMouse(platform::EventKind::MouseDown, 100, 100);
  fake.events.PushMouse(platform::EventKind::MouseUp, 100, 100);
  fake.events.PushMouse(platform::EventKind::MouseDown, 100, 100, platform::MouseButton::Left,
                        platform::kShiftDouble);
  fake.events.PushMouse(platform::EventKind::MouseUp, 100, 100);
  loop->RunFor(20);
  EXPECT_TRUE(fake.events.Idle());
  EXPECT_FALSE(app::Application.Terminated);
}

}  // namespace
