// The text of a recording: what is written reads back the same, and a damaged
// text is refused with the line that is wrong.
#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "tools/replay/replay_file.h"

namespace {

using platform::EventKind;
using tools::ParseRecording;
using tools::Recording;
using tools::ReplayEvent;

// Only the time, kind, key, shift and caps state are set; button, position and overPicture keep
// the event's defaults.
ReplayEvent At(uint64_t us, EventKind kind, uint16_t key = 0, uint8_t shift = 0,
               bool caps = false) {
  ReplayEvent e;
  e.atUs = us;
  e.event.kind = kind;
  e.event.key = key;
  e.event.shift = shift;
  e.capsLock = caps;
  return e;
}

// Every part of a recording is filled in with unusual values, so a field the writer or reader
// drops shows up in ExpectSame.
Recording Sample() {
  Recording r;
  r.startUs = 1'234'567;
  r.settings = std::vector<uint8_t>(240);
  // i * 37 wraps in uint8_t, so the bytes vary across the full range; for example, i = 7 gives
  // 259, which is stored as 3.
  for (size_t i = 0; i < r.settings->size(); ++i)
    (*r.settings)[i] = uint8_t(i * 37);
  r.events.push_back(
      At(1'300'000, EventKind::KeyDown, platform::kVkA, platform::kShiftShift, true));
  r.events.push_back(At(1'300'001, EventKind::KeyUp, platform::kVkA, 0, true));
  // Right button at x = 799, y = 0, outside the picture, with two shift flags combined: edge
  // values that a narrow field would lose.
  ReplayEvent click = At(1'400'000, EventKind::MouseDown);
  click.event.button = platform::MouseButton::Right;
  click.event.x = 799;
  click.event.y = 0;
  click.event.overPicture = false;
  click.event.shift = platform::kShiftRight | platform::kShiftDouble;
  r.events.push_back(click);
  // All the remaining kinds share one time, which shows that equal times are accepted and only
  // earlier ones are refused.
  for (EventKind kind : {EventKind::MouseMove, EventKind::MouseUp, EventKind::Activate,
                         EventKind::Deactivate, EventKind::CloseRequest, EventKind::Maximize,
                         EventKind::Minimize, EventKind::TitleBarDoubleClick, EventKind::Terminate})
    r.events.push_back(At(1'500'000, kind));
  // The axes hold the extremes of a signed 16-bit value, and 0x81 sets both the lowest and highest
  // button bits; the second read is of an absent joystick.
  r.joystick.push_back({3, {true, -32768, 32767, 0x81}});
  r.joystick.push_back({9, {false, 0, 0, 0}});
  r.endUs = 2'000'000;
  r.sentScore = true;
  return r;
}

// Fields are compared one by one so a failure names the field, and SCOPED_TRACE names the event.
void ExpectSame(const Recording& a, const Recording& b) {
  EXPECT_EQ(a.startUs, b.startUs);
  EXPECT_EQ(a.settings, b.settings);
  EXPECT_EQ(a.endUs, b.endUs);
  EXPECT_EQ(a.sentScore, b.sentScore);
  // The sizes are asserted first so the loops below never index past the shorter list.
  ASSERT_EQ(a.events.size(), b.events.size());
  for (size_t i = 0; i < a.events.size(); ++i) {
    SCOPED_TRACE(i);
    const ReplayEvent &x = a.events[i], &y = b.events[i];
    EXPECT_EQ(x.atUs, y.atUs);
    EXPECT_EQ(x.event.kind, y.event.kind);
    EXPECT_EQ(x.event.key, y.event.key);
    EXPECT_EQ(x.event.shift, y.event.shift);
    EXPECT_EQ(x.event.button, y.event.button);
    EXPECT_EQ(x.event.x, y.event.x);
    EXPECT_EQ(x.event.y, y.event.y);
    EXPECT_EQ(x.event.overPicture, y.event.overPicture);
    EXPECT_EQ(x.capsLock, y.capsLock);
  }
  ASSERT_EQ(a.joystick.size(), b.joystick.size());
  for (size_t i = 0; i < a.joystick.size(); ++i) {
    EXPECT_EQ(a.joystick[i].read, b.joystick[i].read);
    EXPECT_EQ(a.joystick[i].state.present, b.joystick[i].state.present);
    EXPECT_EQ(a.joystick[i].state.x, b.joystick[i].state.x);
    EXPECT_EQ(a.joystick[i].state.y, b.joystick[i].state.y);
    EXPECT_EQ(a.joystick[i].state.buttons, b.joystick[i].state.buttons);
  }
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  const Recording written = Sample();
  Recording read;
  std::string error;
  ASSERT_TRUE(ParseRecording(tools::FormatRecording(written), read, error)) << error;
  ExpectSame(written, read);
}

// Covers a CRLF header line, a "#" comment, an empty line and a line of spaces; "settings none"
// leaves the optional empty.
TEST(ReplayFileTest, AFirstStartHasNoSettingsAndCommentsAndBlankLinesAreSkipped) {
  Recording read;
  std::string error;
  ASSERT_TRUE(
      ParseRecording("reedwater-replay 1\r\n# a note\n\nstart 5\nsettings none\n"
                     "  \nevent 7 keyup 13 0 left 0 0 1 0\nend 9\n",
                     read, error))
      << error;
  EXPECT_FALSE(read.settings.has_value());
  ASSERT_EQ(read.events.size(), 1u);
  EXPECT_EQ(read.events[0].event.kind, EventKind::KeyUp);
  EXPECT_EQ(read.endUs, 9u);
}

TEST(ReplayFileTest, DamagedTextsAreRefusedWithTheLineThatIsWrong) {
  const std::string head = "reedwater-replay 1\nstart 100\nsettings none\n";
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "line 1: empty file"},
      {"a saved game\n", "line 1: not a Reedwater recording"},
      {head, "no end line"},
      {head + "event 90 keyup 13 0 left 0 0 1 0\nend 200\n", "line 4: an event earlier"},
      {head + "event 150 keyup 13 0 left 0 0 1 0\nevent 140 keyup 13 0 left 0 0 1 0\nend 200\n",
       "line 5: an event earlier"},
      {head + "event 150 jump 13 0 left 0 0 1 0\nend 200\n", "line 4: unreadable event"},
      {head + "event 150 keyup 70000 0 left 0 0 1 0\nend 200\n", "line 4: unreadable event"},
      {head + "event 150 keyup 13 0 left 0 0 2 0\nend 200\n", "line 4: unreadable event"},
      {head + "event 150 keyup 13 0 left 0 0\nend 200\n", "line 4: an event line has 10 fields"},
      {head + "joystick 0 1 0 0 0\nend 200\n", "line 4: unreadable joystick"},
      {head + "joystick 5 1 0 0 0\njoystick 5 1 0 0 0\nend 200\n", "line 5: joystick reads"},
      {head + "end 50\n", "line 4: the end is earlier"},
      {head + "end 200\nevent 300 keyup 13 0 left 0 0 1 0\n", "line 5: text after the end"},
      {head + "pause 3\nend 200\n", "line 4: unknown line 'pause'"},
      {"reedwater-replay 1\nevent 1 keyup 13 0 left 0 0 1 0\n",
       "line 2: an event before the start"},
      {"reedwater-replay 1\nstart 1\nsettings 00ff\nend 2\n", "line 3: the settings are not 240"},
      {"reedwater-replay 1\nstart 1\nsettings " + std::string(480, 'g') + "\nend 2\n",
       "line 3: the settings are not 240"},
      {"reedwater-replay 1\nstart x\nend 2\n", "line 2: bad start line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh Recording and error for each case keep one case's leftovers out of the next.
    Recording read;
    std::string error;
    EXPECT_FALSE(ParseRecording(c.text, read, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(ReplayFileTest, EveryEventKindHasANameThatReadsBack) {
  // Goes through every value from 0 up to Wake, so each kind's name must map back to that same
  // kind.
  for (int k = 0; k <= int(EventKind::Wake); ++k) {
    const EventKind kind = EventKind(k);
    EXPECT_EQ(tools::EventKindFromName(tools::EventKindName(kind)), kind);
  }
  // Names in the file are the lowercase form seen in the texts above, so the enumerator spelling
  // "KeyDown" is refused.
  EXPECT_FALSE(tools::EventKindFromName("KeyDown").has_value());
}

}  // namespace
