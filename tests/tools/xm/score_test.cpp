// Writing music into patterns: note and chord names, melody lines, drum steps.
#include "tools/xmcompose/score.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// ParseNote gives C4 the MIDI number 60, so a C in octave n is 12 × (n + 1) and the other letters
// count up from it. For example, A4 = 60 + 9 = 69, F#3 = 48 + 6 = 54, Bb4 = 60 + 11 − 1 = 70, C0 =
// 12 and B7 = 96 + 11 = 107.
TEST(ParseNote, ReadsNamesWithSharpsFlatsAndOctaves) {
  const struct {
    const char* name;
    int midi;
  } cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb4", 70}, {"C0", 12}, {"B7", 107}};
  for (const auto& c : cases)
    EXPECT_EQ(tools::ParseNote(c.name), c.midi) << c.name;
  // Each of these must throw: a letter outside A–G, a missing octave, an empty name, a lower-case
  // letter and trailing characters.
  for (const char* bad : {"H4", "C", "", "c4", "C4x"})
    EXPECT_THROW(tools::ParseNote(bad), std::invalid_argument) << bad;
}

// The bass is the root in octave 2, and the tones stack on the root in octave 3. For Dm7, D2 = 38
// and D3 = 50, and 50 + 3, + 7 and + 10 give 53, 57 and 60. For D/F#, the slash note F#2 = 42
// replaces the bass while the tones stay those of D.
TEST(ParseChord, SpellsTheTonesAboveTheRootAndTakesASlashBass) {
  const struct {
    const char* name;
    int bass;
    std::vector<int> tones;
  } cases[] = {
      {"F", 41, {53, 57, 60}},      {"Dm7", 38, {50, 53, 57, 60}}, {"Bbmaj7", 46, {58, 62, 65, 69}},
      {"C7", 36, {48, 52, 55, 58}}, {"Csus4", 36, {48, 53, 55}},   {"D/F#", 42, {50, 54, 57}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const tools::Chord chord = tools::ParseChord(c.name);
    EXPECT_EQ(chord.bass, c.bass);
    EXPECT_EQ(chord.tones, c.tones);
  }
  // A chord quality outside the known set is refused rather than guessed.
  EXPECT_THROW(tools::ParseChord("Cdim9"), std::invalid_argument);
}

TEST(Line, PlacesNotesRestsAndHoldsAtTheirRows) {
  tools::XmPattern p(16, 2);
  // The voice writes to channel 1 with instrument 3 and volume 40, starting at row 2. C5:4 fills
  // rows 2–5, ~:2 holds through 6–7, r:2 is a key-off at 8, and E5!20:2 at 10 overrides the
  // volume. G5 reuses length 2, so the line ends at 14.
  const int end = tools::Line(p, {1, 3, 40}, "C5:4 ~:2 r:2 E5!20:2 G5", 2);
  EXPECT_EQ(end, 14);
  EXPECT_EQ(p.At(2, 1).note, tools::XmNoteFromMidi(72));
  EXPECT_EQ(p.At(2, 1).instrument, 3);
  // The volume column stores 0x10 plus the volume.
  EXPECT_EQ(p.At(2, 1).volume, 0x10 + 40);
  EXPECT_TRUE(p.At(6, 1).Empty());  // held
  EXPECT_EQ(p.At(8, 1).note, tools::kXmKeyOff);
  EXPECT_EQ(p.At(10, 1).note, tools::XmNoteFromMidi(76));
  EXPECT_EQ(p.At(10, 1).volume, 0x10 + 20);
  EXPECT_EQ(p.At(12, 1).note, tools::XmNoteFromMidi(79));  // length 2 carried on
  // Only the voice's own channel is written.
  for (int row = 0; row < 16; ++row)
    EXPECT_TRUE(p.At(row, 0).Empty());
}

TEST(Line, RefusesALineLongerThanThePattern) {
  tools::XmPattern p(8, 1);
  // The lengths add up to 4 + 4 + 2 = 10 rows, which cannot fit in an 8-row pattern.
  EXPECT_THROW(tools::Line(p, {0, 1, 40}, "C5:4 D5:4 E5:2"), std::invalid_argument);
}

TEST(Steps, PlaysMiddleCAtTheMarkedRowsAndLevels) {
  tools::XmPattern p(8, 1);
  // Each character is one row: 'x' plays at the voice volume (50), 'o' at 30, 'X' at 64, and '.'
  // leaves the row empty.
  tools::Steps(p, {0, 2, 50}, "x.o.X..x");
  EXPECT_EQ(p.At(0, 0).volume, 0x10 + 50);
  EXPECT_EQ(p.At(2, 0).volume, 0x10 + 30);
  EXPECT_EQ(p.At(4, 0).volume, 0x10 + 64);
  EXPECT_EQ(p.At(7, 0).note, tools::kXmMiddleC);
  EXPECT_TRUE(p.At(1, 0).Empty());
  // An unknown step character makes the whole call throw.
  EXPECT_THROW(tools::Steps(p, {0, 2, 50}, "x?"), std::invalid_argument);
}

}  // namespace
