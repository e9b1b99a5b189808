/*
 * Tests for the fake platform. Constructing a FakePlatform installs its clock, window and message
 * boxes as the current services, and destroying it puts the earlier ones back. Its event queue
 * moves the fake clock forward to the next event's time or to the deadline, whichever is sooner.
 * It updates key and foreground state only as events are taken, and counts a wait for a moment
 * already past as an empty wait. Its window enters full screen only after Create, and only in a
 * mode that is listed and not refused.
 */
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::fake::FakePlatform;

TEST(FakePlatform, InstallsItselfAndPutsThePreviousServicesBack) {
  platform::Services before = platform::Current();
  {
    FakePlatform fake;
    EXPECT_EQ(platform::Current().clock, &fake.clock);
    EXPECT_EQ(platform::Current().window, &fake.window);
    EXPECT_EQ(platform::Current().messageBoxes, &fake.messageBoxes);
  }
  EXPECT_EQ(platform::Current().clock, before.clock);
}

// PushAfter(30, key) queues the key 30 ms ahead, 30'000 on the microsecond clock. The first wait,
// with a 10'000 deadline, ends first and sets the clock to exactly that deadline. The key counts
// as down only once the event has been taken.
TEST(FakeEvents, WaitingJumpsTheClockToTheNextEventOrTheDeadline) {
  FakePlatform fake;
  uint64_t start = fake.clock.Microseconds();
  Event key;
  key.kind = EventKind::KeyDown;
  key.key = platform::kVkLeft;
  fake.events.PushAfter(30, key);

  Event event;
  EXPECT_FALSE(fake.events.WaitEventUntil(event, start + 10'000));
  EXPECT_EQ(fake.clock.Microseconds(), start + 10'000);
  EXPECT_FALSE(fake.events.IsKeyDown(platform::kVkLeft));

  ASSERT_TRUE(fake.events.WaitEventUntil(event, start + 100'000));
  EXPECT_EQ(event.kind, EventKind::KeyDown);
  EXPECT_EQ(fake.clock.Microseconds(), start + 30'000);
  EXPECT_TRUE(fake.events.IsKeyDown(platform::kVkLeft));

  fake.events.PushKey(EventKind::KeyUp, platform::kVkLeft);
  ASSERT_TRUE(fake.events.PollEvent(event));
  EXPECT_FALSE(fake.events.IsKeyDown(platform::kVkLeft));
  EXPECT_EQ(fake.events.EmptyWaits(), 0u);
  // A wait for a moment already past is a spin, and is counted as one.
  EXPECT_FALSE(fake.events.WaitEventUntil(event, start));
  EXPECT_EQ(fake.events.EmptyWaits(), 1u);
}

// The fake starts in the foreground. Deactivate and Activate change that only when they are
// polled, not when they are pushed.
TEST(FakeEvents, ActivationEventsMoveTheForeground) {
  FakePlatform fake;
  Event event;
  EXPECT_TRUE(fake.events.HasForeground());
  fake.events.Push(EventKind::Deactivate);
  fake.events.PollEvent(event);
  EXPECT_FALSE(fake.events.HasForeground());
  fake.events.Push(EventKind::Activate);
  fake.events.PollEvent(event);
  EXPECT_TRUE(fake.events.HasForeground());
}

// 800x600 is listed only at 16 bits, so asking for 32 fails. Refusing 800x600x16 leaves no 800x600
// choice at all, while 1024x768x32 is listed, not refused, and is reported back afterwards.
TEST(FakeWindow, SetsOnlyListedModesThatAreNotRefused) {
  FakePlatform fake;
  fake.window.SetDisplayModes({{1024, 768, 32}, {800, 600, 16}});
  EXPECT_FALSE(fake.window.EnterFullscreen({1024, 768, 32}));  // no window yet
  ASSERT_TRUE(fake.window.Create("Reedwater", 800, 600));
  EXPECT_FALSE(fake.window.EnterFullscreen({800, 600, 32}));
  fake.window.RefuseMode({800, 600, 16});
  EXPECT_FALSE(fake.window.EnterFullscreen({800, 600, 16}));
  EXPECT_TRUE(fake.window.EnterFullscreen({1024, 768, 32}));
  EXPECT_EQ(fake.window.FullscreenMode(), (platform::DisplayMode{1024, 768, 32}));
}

}  // namespace
