/*
 * Composes the play-screen module. ComposePlaySong describes seven sections, and Build turns each
 * one into a pattern 16 rows per bar with two half-bar chords per bar, layering lead and echo,
 * bass, marimba and organ (both left out in the break) and drums. Each helper writes only its own
 * channels. After building, the break pattern gets a marimba melody on the channel Build left
 * empty there, and the order list replays sections with the restart position skipping the intro.
 */
#include <string>
#include <vector>

#include "tools/xmcompose/instruments.h"
#include "tools/xmcompose/score.h"
#include "tools/xmcompose/songs.h"

namespace tools {

namespace {

// These are 1-based instrument numbers that must match the order of m.instruments in
// ComposePlaySong; changing one list without the other swaps sounds.
enum PlayInstrument {
  kLead = 1,
  kMarimba,
  kOrgan,
  kSynthBass,
  kKick,
  kSnare,
  kClosedHat,
  kOpenHat,
  kClap,
  kShaker
};
// kPlayChannels counts the channels and sizes every pattern; WriteXm rejects a pattern whose
// channel count differs from the module's.
enum PlayChannel {
  kChLead,
  kChEcho,
  kChMarimba,
  kChOrgan0,
  kChOrgan1,
  kChOrgan2,
  kChBass,
  kChKick,
  kChSnare,
  kChHats,
  kChShaker,
  kChClap,
  kPlayChannels
};

constexpr int kBar = 16;
constexpr int kEchoDelay = 3;  // rows: a dotted sixteenth behind the lead

using HalfBars = std::vector<std::string>;

// Selects the bass, organ and drum patterns; kBreak also makes Build leave out marimba and organ.
enum class Groove { kIntro, kVerse, kChorus, kBreak };

// The lead, and a quiet copy a dotted sixteenth later for space.
void Lead(XmPattern& p, const char* line) {
  // Line's default keyOff writes releases on rests, and the loop below copies those to the echo
  // too.
  Line(p, {kChLead, kLead, 46}, line);
  uint8_t lastLead = 0;
  for (int row = 0; row < p.rows; ++row) {
    const XmCell& src = p.At(row, kChLead);
    if (!src.note) continue;
    lastLead = src.note;
    // A lead note within three rows of the end gets no echo, because the echo would fall past the
    // pattern.
    if (row + kEchoDelay >= p.rows) continue;
    XmCell& dst = p.At(row + kEchoDelay, kChEcho);
    dst.note = src.note;
    // A key-off is copied as a bare release; only real notes get the instrument and the column
    // byte 0x10+13, volume 13 of 64.
    if (src.note != kXmKeyOff) {
      dst.instrument = src.instrument;
      dst.volume = uint8_t(0x10 + 13);
    }
  }
  // A lead that ends released must not leave its echo ringing into the next
  // section when the echo's own release would fall past the pattern: the last
  // row releases it, even in place of a late echo.
  if (lastLead == kXmKeyOff) p.At(p.rows - 1, kChEcho) = XmCell{kXmKeyOff, 0, 0, 0, 0};
}

// Organ: off-beat stabs in the verses, a pushed 3+3+2 rhythm in the chorus.
void Organ(XmPattern& p, const HalfBars& chords, Groove g) {
  for (size_t h = 0; h < chords.size(); ++h) {
    const Chord c = ParseChord(chords[h]);
    // Only the first three chord tones are voiced, so sevenths are dropped; tones below 55 go up
    // an octave, turning C's 48, 52, 55 into 60, 64, 55.
    std::vector<int> tones(c.tones.begin(), c.tones.begin() + 3);
    for (int& t : tones)
      if (t < 55) t += 12;
    const int base = int(h) * 8;
    std::vector<std::pair<int, int>> hits;  // row offset, length
    // In the chorus, the first half-bar hits rows 0, 3 and 6 and the second rows 0 and 6;
    // elsewhere the stabs fall on rows 2 and 6, the off-beats.
    if (g == Groove::kChorus)
      hits = h % 2 ? std::vector<std::pair<int, int>>{{0, 2}, {6, 1}}
                   : std::vector<std::pair<int, int>>{{0, 2}, {3, 2}, {6, 1}};
    else
      hits = {{2, 1}, {6, 1}};
    for (auto [offset, length] : hits)
      for (int i = 0; i < 3; ++i) {
        Note(p, {kChOrgan0 + i, kOrgan, 13}, base + offset, tones[size_t(i)]);
        // A stab of length 1 at offset 6 is released at offset 7, still inside its half bar.
        KeyOff(p, kChOrgan0 + i, base + offset + length);
      }
  }
}

// Marimba: a syncopated 3+3+2 arpeggio over each chord.
void Marimba(XmPattern& p, const HalfBars& chords, int volume) {
  for (size_t h = 0; h < chords.size(); ++h) {
    const Chord c = ParseChord(chords[h]);
    const int base = int(h) * 8;
    // Arpeggiates on rows 0, 3 and 6 of each half bar, with the chord's first three tones an
    // octave up.
    Note(p, {kChMarimba, kMarimba, volume}, base, c.tones[0] + 12);
    Note(p, {kChMarimba, kMarimba, volume - 6}, base + 3, c.tones[1] + 12);
    Note(p, {kChMarimba, kMarimba, volume - 4}, base + 6, c.tones[2] + 12);
  }
}

// Octave-bouncing bass, or long roots in the break.
void Bass(XmPattern& p, const HalfBars& chords, Groove g) {
  for (size_t h = 0; h < chords.size(); ++h) {
    const Chord c = ParseChord(chords[h]);
    const int base = int(h) * 8;
    const Voice v{kChBass, kSynthBass, 50};
    if (g == Groove::kBreak) {
      // In the break, each bar has one root on its first half and a softer fifth at row 6 of its
      // second half.
      if (h % 2 == 0) Note(p, v, base, c.bass);
      if (h % 2 == 1) Note(p, v, base + 6, c.bass + 7, 40);
      continue;
    }
    // Otherwise eighths: root, octave, root, then the octave on a first half or the fifth on a
    // second half.
    Note(p, v, base, c.bass);
    Note(p, v, base + 2, c.bass + 12, 40);
    Note(p, v, base + 4, c.bass, 46);
    Note(p, v, base + 6, h % 2 ? c.bass + 7 : c.bass + 12, 40);
  }
}

void Drums(XmPattern& p, Groove g, bool fill) {
  // Eight half-bar chords give 64 rows, so four bars.
  const int bars = p.rows / kBar;
  for (int bar = 0; bar < bars; ++bar) {
    const int row = bar * kBar;
    const bool last = bar == bars - 1;
    if (g == Groove::kBreak) {
      Steps(p, {kChKick, kKick, 48}, "x...............", row);
      Steps(p, {kChClap, kClap, 28}, "........x.......", row);
      Steps(p, {kChHats, kClosedHat, 16}, "..x...x...x...x.", row);
    } else {
      // Odd bars add a kick on row 10.
      Steps(p, {kChKick, kKick, 52}, bar % 2 ? "x.......x.x....." : "x.......x.......", row);
      // In the intro, the snare waits until the third bar.
      if (g != Groove::kIntro || bar >= 2)
        Steps(p, {kChSnare, kSnare, 48}, "....x.......x...", row);
      Steps(p, {kChHats, kClosedHat, 28}, "o.x.o.x.o.x.o.x.", row);
      // The open hat shares the hat channel and replaces the closed hat already on row 14.
      if (last) Steps(p, {kChHats, kOpenHat, 22}, "..............x.", row);
      if (g == Groove::kChorus) {
        Steps(p, {kChClap, kClap, 30}, "....x.......x...", row);
        Steps(p, {kChShaker, kShaker, 16}, "oxoxoxoxoxoxoxox", row);
      }
    }
    // The run writes over the snare channel, so its row-12 hit replaces the backbeat there at
    // volume 34.
    if (last && fill) {
      // A snare run into the next section.
      Steps(p, {kChSnare, kSnare, 34}, "........o.x.xoxX", row);
    }
  }
}

struct Section {
  HalfBars chords;
  const char* lead;
  Groove groove;
  bool fill;
};

XmPattern Build(const Section& s) {
  // Eight chords give 4 bars of 16 rows, so 64 rows.
  XmPattern p(int(s.chords.size()) / 2 * kBar, kPlayChannels);
  if (s.lead) Lead(p, s.lead);
  Bass(p, s.chords, s.groove);
  if (s.groove != Groove::kBreak) {
    Marimba(p, s.chords, s.groove == Groove::kIntro ? 30 : 24);
    Organ(p, s.chords, s.groove);
  }
  Drums(p, s.groove, s.fill);
  return p;
}

}  // namespace

XmModule ComposePlaySong() {
  XmModule m;
  m.name = "Reedwater: Catch of the Day";
  m.channels = kPlayChannels;
  m.speed = 6;
  m.bpm = 126;
  // The list position sets the instrument number: MakePluckLead is 1 and MakeShaker is 10,
  // matching PlayInstrument.
  m.instruments = {MakePluckLead(), MakeMarimba(), MakeOrgan(),     MakeSynthBass(),
                   MakeKick(false), MakeSnare(),   MakeClosedHat(), MakeOpenHat(),
                   MakeClap(),      MakeShaker()};

  const HalfBars verse = {"G", "G", "Em", "Em", "C", "C", "D", "D"};
  // Moves D into the C bar's second half so that the last two bars rest on G.
  const HalfBars verseEnd = {"G", "G", "Em", "Em", "C", "D", "G", "G"};
  const Section intro{verse, nullptr, Groove::kIntro, true};
  const Section a1{verse,
                   "G5:2 G5:2 D5:2 G5:2 r:2 A5:2 B5:4 "
                   "B5:2 A5:2 G5:2 E5:4 r:2 E5:2 G5:2 "
                   "A5:3 G5:3 E5:2 C5:2 E5:2 G5:4 "
                   "F#5:4 E5:2 D5:2 r:4 D5:2 E5:2",
                   Groove::kVerse, false};
  const Section a2{verseEnd,
                   "G5:2 G5:2 D5:2 G5:2 r:2 A5:2 B5:4 "
                   "D6:2 B5:2 G5:2 E5:4 r:2 G5:2 B5:2 "
                   "C6:3 B5:3 A5:2 A5:3 G5:3 F#5:2 "
                   "G5:8 r:4 D5:2 F#5:2",
                   Groove::kVerse, true};
  const Section a3{verse,
                   "G5:2 G5:2 D5:2 G5:2 r:2 A5:2 B5:2 D6:2 "
                   "E6:2 D6:2 B5:2 G5:4 r:2 E5:2 G5:2 "
                   "A5:2 C6:2 B5:2 A5:2 G5:2 E5:2 G5:4 "
                   "A5:4 F#5:2 D5:2 r:4 A5:2 B5:2",
                   Groove::kVerse, false};
  const Section b1{{"C", "C", "D", "D", "Bm", "Bm", "Em", "Em"},
                   "E5:4 G5:4 C6:6 B5:2 "
                   "A5:4 F#5:4 D5:6 E5:2 "
                   "F#5:4 B5:4 D6:4 B5:4 "
                   "B5:6 A5:2 G5:8",
                   Groove::kChorus,
                   false};
  const Section b2{{"C", "C", "D", "D", "G", "Em", "Am", "D"},
                   "E5:4 G5:4 C6:6 D6:2 "
                   "E6:4 D6:4 A5:6 F#5:2 "
                   "G5:4 B5:4 E6:4 D6:4 "
                   "C6:4 A5:4 F#5:4 A5:2 r:2",
                   Groove::kChorus,
                   true};
  const Section brk{{"Em", "Em", "C", "C", "G", "G", "D", "D"}, nullptr, Groove::kBreak, true};

  // Pattern indices follow this list (intro 0, a1 1, a2 2, a3 3, b1 4, b2 5, brk 6); the marimba
  // line and the order table below rely on them.
  for (const Section* s : {&intro, &a1, &a2, &a3, &b1, &b2, &brk})
    m.patterns.push_back(Build(*s));
  // In the break the marimba takes the tune alone.
  Line(m.patterns[6], {kChMarimba, kMarimba, 40},
       "E5:2 G5:2 B5:2 G5:2 E6:2 B5:2 G5:2 B5:2 "
       "C5:2 E5:2 G5:2 E5:2 C6:2 G5:2 E5:2 G5:2 "
       "D5:2 G5:2 B5:2 G5:2 D6:2 B5:2 G5:2 B5:2 "
       "D5:2 F#5:2 A5:2 F#5:2 D6:2 A5:2 F#5:2 A5:2",
       0, false);
  // Intro, then verses, chorus, break and the verses again; it loops to the
  // first verse.
  m.order = {0, 1, 2, 3, 2, 4, 5, 6, 1, 2};
  // Order entry 1 is pattern 1 (a1), so the intro plays only once; WriteXm rejects a position
  // outside the order list.
  m.restartPosition = 1;
  return m;
}

}  // namespace tools
