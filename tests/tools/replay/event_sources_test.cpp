// The recording and the playback event sources: a recording stamps each event
// after every moment the game has seen and before its deadline, and a playback
// of it gives the game the same clock readings, events and answers for the same
// calls.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <vector>

#include "platform/fake/fake_clock.h"
#include "platform/keys.h"
#include "tools/replay/playback_events.h"
#include "tools/replay/recording_events.h"
#include "tools/replay/virtual_clock.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::JoystickState;

// An inner source that has events ready at once, Caps Lock and a joystick
// that change when the test says so.
class ReadyEvents : public platform::EventSource {
 public:
  // Events are handed out front first by both PollEvent and WaitEventUntil.
  std::deque<Event> ready;
  bool caps = false;
  JoystickState stick;
  bool PollEvent(Event& e) override {
    if (ready.empty()) return false;
    e = ready.front();
    ready.pop_front();
    return true;
  }
  // The deadline is ignored and the call returns at once, so any time that passes during a wait
  // comes from the wrapping source's clock.
  bool WaitEventUntil(Event& e, uint64_t) override { return PollEvent(e); }
  bool IsKeyDown(uint16_t) override { return true; }  // never asked through the recorder
  bool CapsLockOn() override { return caps; }
  // The recorder reports focus from the events it takes, so this false value never shows through
  // it.
  bool HasForeground() override { return false; }
  JoystickState Joystick(int) override { return stick; }
};

Event Make(EventKind kind, uint16_t key = 0) {
  Event e;
  e.kind = kind;
  e.key = key;
  return e;
}

// What the game saw at one call.
struct Seen {
  bool got;
  EventKind kind;
  uint64_t clockUs;
  bool keyDown;
  bool caps;
  bool foreground;
  int stickX;
  bool operator==(const Seen&) const = default;
};

// Google Test uses this to print a Seen in failure messages.
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{got " << s.got << " kind " << int(s.kind) << " at " << s.clockUs << " down " << s.keyDown
      << " caps " << s.caps << " fg " << s.foreground << " x " << s.stickX << "}";
}

// The calls a message loop makes: a poll, then waits with deadlines, and a
// joystick read each frame.
template <typename Source, typename Clock>
std::vector<Seen> Drive(Source& source, Clock& clock, int steps) {
  // Each step polls first and, if nothing came, waits up to 16 ms past the current clock. It then
  // reads the joystick and notes the clock and state queries after the call. Wake stands for a
  // step that got nothing.
  std::vector<Seen> seen;
  for (int step = 0; step < steps; ++step) {
    Event e;
    bool got = source.PollEvent(e);
    if (!got) got = source.WaitEventUntil(e, clock.Microseconds() + 16'000);
    const int x = source.Joystick(0).x;
    seen.push_back({got, got ? e.kind : EventKind::Wake, clock.Microseconds(),
                    source.IsKeyDown(platform::kVkDown), source.CapsLockOn(),
                    source.HasForeground(), x});
  }
  return seen;
}

// With no real clock the virtual clock moves only as waits decide. Taken events are stamped 1 µs
// after the last moment, here 1'000'001 and 1'000'002. A wake-up is neither returned nor recorded.
// A wait that finds nothing jumps to its deadline, which Finish records as the end.
TEST(RecordingEventsTest, EventsComeFromWaitsStampedAfterTheLastMomentAndNotPastTheDeadline) {
  tools::VirtualClock clock(1'000'000, nullptr);
  ReadyEvents inner;
  tools::Recording out;
  tools::RecordingEventSource source(clock, inner, out);
  inner.ready = {Make(EventKind::KeyDown, platform::kVkDown), Make(EventKind::Wake),
                 Make(EventKind::KeyUp, platform::kVkDown)};
  Event e;
  EXPECT_FALSE(source.PollEvent(e)) << "a poll never takes a new event";
  EXPECT_FALSE(source.WaitEventUntil(e, 1'000'000)) << "a deadline already reached";
  ASSERT_TRUE(source.WaitEventUntil(e, 1'016'000));
  EXPECT_EQ(e.kind, EventKind::KeyDown);
  EXPECT_EQ(clock.Microseconds(), 1'000'001u);
  EXPECT_TRUE(source.IsKeyDown(platform::kVkDown));
  ASSERT_TRUE(source.WaitEventUntil(e, 1'016'000));
  EXPECT_EQ(e.kind, EventKind::KeyUp) << "wake-ups are passed over";
  EXPECT_EQ(clock.Microseconds(), 1'000'002u);
  EXPECT_FALSE(source.IsKeyDown(platform::kVkDown));
  EXPECT_FALSE(source.WaitEventUntil(e, 1'016'000));
  EXPECT_EQ(clock.Microseconds(), 1'016'000u) << "a wait with nothing moves to its deadline";
  source.Finish();
  ASSERT_EQ(out.events.size(), 2u);
  EXPECT_EQ(out.events[0].atUs, 1'000'001u);
  EXPECT_EQ(out.events[1].atUs, 1'000'002u);
  EXPECT_EQ(out.endUs, 1'016'000u);
  EXPECT_TRUE(source.HasForeground()) << "focus follows the events taken, not the inner source";
}

// The virtual clock starts at 1'000'000 against a real 50'000'000, so the 1'016'000 deadline
// reaches the inner source as 50'016'000. Advance and Sleep take milliseconds here: 5 moves the
// stamp to 1'005'000. After the real clock moves 20 more, Sleep(10) advances the virtual clock by
// 10 ms without blocking.
TEST(RecordingEventsTest, AnEventArrivingLateInARealWaitIsStampedWhenItArrived) {
  platform::fake::ManualClock real(50'000'000);
  tools::VirtualClock clock(1'000'000, &real);
  // An inner source on the real clock: its event arrives 5 ms into the wait.
  class Late : public ReadyEvents {
   public:
    explicit Late(platform::fake::ManualClock& c) : real_(c) {}
    bool WaitEventUntil(Event& e, uint64_t deadline) override {
      EXPECT_EQ(deadline, 50'016'000u) << "the deadline is given on the real clock";
      real_.Advance(5);
      e = Make(EventKind::MouseMove);
      return true;
    }
    platform::fake::ManualClock& real_;
  } inner(real);
  tools::Recording out;
  tools::RecordingEventSource source(clock, inner, out);
  Event e;
  ASSERT_TRUE(source.WaitEventUntil(e, 1'016'000));
  EXPECT_EQ(clock.Microseconds(), 1'005'000u);
  // Sleeping waits for the real clock to catch up (it already has here).
  real.Advance(20);
  clock.Sleep(10);
  EXPECT_EQ(clock.Microseconds(), 1'015'000u);
}

// Caps Lock is taken only with a key event. The joystick log keeps one entry for the second read,
// where x first became 500; the unchanged third read adds nothing.
TEST(RecordingEventsTest, CapsLockAndJoystickChangesAreWrittenDownAsTheGameSawThem) {
  tools::VirtualClock clock(0, nullptr);
  ReadyEvents inner;
  tools::Recording out;
  tools::RecordingEventSource source(clock, inner, out);
  inner.caps = true;
  EXPECT_FALSE(source.CapsLockOn()) << "Caps Lock is taken with key events only";
  inner.ready = {Make(EventKind::KeyUp, platform::kVkA)};
  Event e;
  ASSERT_TRUE(source.WaitEventUntil(e, 100));
  EXPECT_TRUE(source.CapsLockOn());
  EXPECT_TRUE(out.events[0].capsLock);

  EXPECT_EQ(source.Joystick(0).x, 0);
  inner.stick = {true, 500, 0, 0};
  EXPECT_EQ(source.Joystick(0).x, 500);
  EXPECT_EQ(source.Joystick(0).x, 500);
  EXPECT_FALSE(source.Joystick(1).present) << "only the first joystick is read";
  ASSERT_EQ(out.joystick.size(), 1u);
  EXPECT_EQ(out.joystick[0].read, 2u);
}

TEST(PlaybackEventsTest, APlaybackGivesTheSameAnswersAsTheRecording) {
  tools::VirtualClock clock(2'000'000, nullptr);
  tools::Recording recording;
  recording.startUs = 2'000'000;
  // Events trickle in between the loop's calls, as a player's would.
  class Trickle : public ReadyEvents {
   public:
    // Counts PollEvent calls, which come through the recorder's waits, because the base
    // WaitEventUntil calls PollEvent.
    int calls = 0;
    bool PollEvent(Event& e) override {
      ++calls;
      // Caps Lock turns on at call 4, when no event arrives, so the game sees it only with the
      // KeyUp taken at call 5.
      if (calls == 4) caps = true;
      if (calls == 5) stick = {true, -900, 0, 0};
      switch (calls) {
        case 2:
          e = Make(EventKind::KeyDown, platform::kVkDown);
          return true;
        case 3:
          e = Make(EventKind::Deactivate);
          return true;
        case 5:
          e = Make(EventKind::KeyUp, platform::kVkDown);
          return true;
        case 7:
          e = Make(EventKind::Activate);
          return true;
        default:
          return false;
      }
    }
  } trickle;
  tools::RecordingEventSource source(clock, trickle, recording);
  const std::vector<Seen> recorded = Drive(source, clock, 12);
  source.Finish();

  // Starting the manual clock at the recording's start makes the playback's clock readings line up
  // with the recorded ones.
  platform::fake::ManualClock manual(recording.startUs);
  tools::PlaybackEventSource playback(manual, recording);
  const std::vector<Seen> played = Drive(playback, manual, 12);
  EXPECT_EQ(recording.events.size(), 4u);
  EXPECT_EQ(playback.Delivered(), recording.events.size());
  // The recording stopped after the game's last wait; there the playback asks
  // the program to end.
  ASSERT_EQ(played.size(), recorded.size());
  // Every step but the last must match exactly. The last one, past the recording's end, instead
  // receives Terminate at the same clock reading.
  EXPECT_EQ(std::vector<Seen>(played.begin(), played.end() - 1),
            std::vector<Seen>(recorded.begin(), recorded.end() - 1));
  EXPECT_EQ(played.back().kind, EventKind::Terminate);
  EXPECT_EQ(played.back().clockUs, recorded.back().clockUs);
}

// Before the event is due, a wait returns nothing and moves the clock to its deadline, 1400. The
// next wait jumps to the event's stamp, 1500. A wait that ends before endUs gets nothing, one past
// it gets Terminate at 9000, and after that Terminate is not given again.
TEST(PlaybackEventsTest, AfterTheLastEventTheEndOfTheRecordingEndsTheProgram) {
  tools::Recording recording;
  recording.startUs = 1000;
  recording.events.push_back({1500, Make(EventKind::KeyDown, platform::kVkSpace), false});
  recording.endUs = 9000;
  platform::fake::ManualClock clock(1000);
  tools::PlaybackEventSource source(clock, recording);
  Event e;
  EXPECT_FALSE(source.PollEvent(e)) << "nothing is due yet";
  EXPECT_FALSE(source.WaitEventUntil(e, 1400));
  EXPECT_EQ(clock.Microseconds(), 1400u);
  ASSERT_TRUE(source.WaitEventUntil(e, 5000));
  EXPECT_EQ(clock.Microseconds(), 1500u);
  EXPECT_TRUE(source.IsKeyDown(platform::kVkSpace));
  EXPECT_FALSE(source.WaitEventUntil(e, 8000));
  ASSERT_TRUE(source.WaitEventUntil(e, 20000));
  EXPECT_EQ(e.kind, EventKind::Terminate);
  EXPECT_EQ(clock.Microseconds(), 9000u);
  EXPECT_TRUE(source.EndReached());
  EXPECT_FALSE(source.WaitEventUntil(e, 30000)) << "the end is given once";
}

}  // namespace
