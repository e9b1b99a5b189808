#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/xmcompose/instruments.h"
#include "tools/xmcompose/score.h"
#include "tools/xmcompose/songs.h"

namespace tools {

namespace {

enum MenuInstrument { kFlute = 1, kVibes, kGuitar, kPad, kBass, kKick, kBrush, kShaker, kRim };
enum MenuChannel {
  kChFlute,
  kChVibes,
  kChGuitarA,
  kChGuitarB,
  kChPad0,
  kChPad1,
  kChPad2,
  kChBass,
  kChDrum,
  kChShaker,
  kMenuChannels
};

constexpr int kBar = 16;  // rows: sixteenth notes

// Two chords per bar (first and second half); repeat a name for a whole bar.
using HalfBars = std::vector<std::string>;

// Five strings' worth of chord tones rising from the bass, leaving out any
// tone a semitone from one already chosen (a major seventh against the octave
// would grind while both ring).
std::vector<int> GuitarVoicing(const Chord& c) {
  std::vector<int> ladder = {c.bass + 12};
  for (int octave = 0; ladder.size() < 5; octave += 12)
    for (int t : c.tones) {
      const int note = t + octave;
      const bool clashes = std::any_of(ladder.begin(), ladder.end(),
                                       [note](int n) { return std::abs(n - note) <= 1; });
      if (note > ladder.front() && ladder.size() < 5 && !clashes) ladder.push_back(note);
    }
  std::sort(ladder.begin() + 1, ladder.end());
  return ladder;
}

// Nylon guitar picking eighths over each chord, alternating two channels so
// each string rings on under the next.
void Guitar(XmPattern& p, const HalfBars& chords, int volume) {
  static const int kFigure[] = {0, 2, 3, 4, 1, 3, 2, 4};
  for (size_t h = 0; h < chords.size(); ++h) {
    const std::vector<int> ladder = GuitarVoicing(ParseChord(chords[h]));
    for (int step = 0; step < 4; ++step) {
      const int row = int(h) * 8 + step * 2;
      const int index = kFigure[(h % 2) * 4 + size_t(step)];
      const Voice v{step % 2 ? kChGuitarB : kChGuitarA, kGuitar, step == 0 ? volume : volume - 6};
      Note(p, v, row, ladder[size_t(index)]);
    }
  }
}

// The pad holds three chord tones around middle C, changing only with the chord.
void Pad(XmPattern& p, const HalfBars& chords, int volume) {
  std::string previous;
  for (size_t h = 0; h < chords.size(); ++h) {
    if (chords[h] == previous && h % 2 == 1) continue;
    previous = chords[h];
    const Chord c = ParseChord(chords[h]);
    std::vector<int> tones(c.tones.begin() + 1, c.tones.end());
    if (tones.size() < 3) tones.push_back(c.tones.front() + 12);
    for (int& t : tones) {
      while (t < 57)
        t += 12;
      while (t > 70)
        t -= 12;
    }
    std::sort(tones.begin(), tones.end());
    for (int i = 0; i < 3; ++i)
      Note(p, {kChPad0 + i, kPad, volume}, int(h) * 8, tones[size_t(i)]);
  }
}

// Upright bass: root, fifth, then the second chord's root and a passing note.
void Bass(XmPattern& p, const HalfBars& chords, int volume) {
  for (size_t bar = 0; bar * 2 < chords.size(); ++bar) {
    const Chord a = ParseChord(chords[bar * 2]);
    const Chord b = ParseChord(chords[bar * 2 + 1]);
    const int row = int(bar) * kBar;
    const Voice v{kChBass, kBass, volume};
    Note(p, v, row, a.bass);
    Note(p, v, row + 6, a.bass + 7, volume - 10);
    Note(p, v, row + 8, b.bass);
    // Same chord: its fifth; a new chord: its third, walking on.
    const int third = b.tones[1] - b.tones[0];
    Note(p, v, row + 12, b.bass + (chords[bar * 2] == chords[bar * 2 + 1] ? 7 : third), volume - 8);
  }
}

// Brushes and a soft kick, with a shaker on the eighths.
void Kit(XmPattern& p, int bars, bool full) {
  for (int bar = 0; bar < bars; ++bar) {
    const int row = bar * kBar;
    Note(p, {kChDrum, kKick, 40}, row, 60);
    if (full) {
      Note(p, {kChDrum, kBrush, 26}, row + 4, 60);
      Note(p, {kChDrum, kKick, 30}, row + 10, 60);
      Note(p, {kChDrum, kBrush, 30}, row + 12, 60);
    }
    Steps(p, {kChShaker, kShaker, 20}, "o.x.o.x.o.x.o.xx", row);
  }
}

struct Section {
  HalfBars chords;
  const char* flute;  // nullptr: the flute rests
  const char* vibes;  // nullptr: the vibes rest
  bool fullKit;
};

XmPattern Build(const Section& s) {
  const int bars = int(s.chords.size()) / 2;
  XmPattern p(bars * kBar, kMenuChannels);
  Guitar(p, s.chords, 36);
  Pad(p, s.chords, 18);
  Bass(p, s.chords, 50);
  Kit(p, bars, s.fullKit);
  // A part that sits a section out is released at its start, so a note held
  // to the end of the previous section does not hang on under the next.
  if (s.flute)
    Line(p, {kChFlute, kFlute, 40}, s.flute);
  else
    KeyOff(p, kChFlute, 0);
  if (s.vibes)
    Line(p, {kChVibes, kVibes, 34}, s.vibes);
  else
    KeyOff(p, kChVibes, 0);
  return p;
}

}  // namespace

XmModule ComposeMenuSong() {
  XmModule m;
  m.name = "Reedwater: Still Water";
  m.channels = kMenuChannels;
  m.speed = 6;
  m.bpm = 84;
  m.instruments = {MakeFlute(),    MakeVibes(), MakeNylonGuitar(), MakeWarmPad(), MakeUprightBass(),
                   MakeKick(true), MakeBrush(), MakeShaker(),      MakeRim()};

  const Section intro{{"F", "F", "C", "C"}, nullptr, nullptr, false};
  const Section a1{{"F", "F", "Dm7", "Dm7", "Bbmaj7", "Bbmaj7", "C", "C"},
                   "r:4 A4:2 C5:2 F5:6 E5:2 "
                   "D5:6 C5:2 A4:8 "
                   "r:2 Bb4:2 D5:2 F5:2 A5:6 G5:2 "
                   "G5:4 F5:2 E5:2 C5:8",
                   nullptr,
                   true};
  const Section a2{{"F", "F", "Dm7", "Dm7", "Bbmaj7", "C", "F", "F"},
                   "r:4 A4:2 C5:2 F5:6 G5:2 "
                   "A5:6 G5:2 F5:4 D5:4 "
                   "D5:4 C5:2 Bb4:2 C5:4 E5:4 "
                   "F5:12 r:4",
                   nullptr,
                   true};
  const Section b1{{"Bbmaj7", "Bbmaj7", "Am7", "Am7", "Gm7", "Gm7", "C7", "C7"},
                   "D5:2 F5:2 A5:4 A5:2 G5:2 F5:4 "
                   "E5:6 C5:2 E5:4 G5:4 "
                   "F5:6 D5:2 Bb4:4 D5:4 "
                   "C5:4 E5:4 G5:4 Bb5:4",
                   "r:16 r:16 r:16 r:8 E5:4 G5:4",
                   true};
  const Section b2{{"Bbmaj7", "Bbmaj7", "Am7", "Am7", "Gm7", "Gm7", "Csus4", "C"},
                   "A5:6 G5:2 F5:4 D5:4 "
                   "C5:6 E5:2 G5:4 A5:4 "
                   "Bb5:4 A5:2 G5:2 F5:4 D5:4 "
                   "F5:8 E5:8",
                   "F4:16 E4:16 D4:16 C4:8 E4:8",
                   true};
  const Section a3{{"F", "F", "Dm7", "Dm7", "Bbmaj7", "Bbmaj7", "C", "C"},
                   "r:2 C5:2 A4:2 C5:2 F5:6 E5:2 "
                   "D5:4 E5:2 D5:2 C5:2 A4:6 "
                   "r:2 Bb4:2 D5:2 F5:2 A5:4 C6:2 A5:2 "
                   "G5:6 F5:2 E5:2 D5:2 C5:4",
                   "r:8 C5:8 r:8 F4:8 r:8 D5:8 r:8 E5:8",
                   true};
  const Section a4{{"F", "F", "Dm7", "Dm7", "Bbmaj7", "C", "F", "F"},
                   "r:4 A4:2 C5:2 F5:6 G5:2 "
                   "A5:4 C6:4 A5:2 G5:2 F5:4 "
                   "G5:4 F5:2 D5:2 E5:4 G5:4 "
                   "F5:16",
                   "r:8 C5:8 r:8 A4:8 r:8 Bb4:4 C5:4 A4:16",
                   true};
  // Interlude: the flute rests and the vibes sing, then the song turns home.
  const Section c{{"Dm7", "Dm7", "Gm7", "Gm7", "Bbmaj7", "Bbmaj7", "C7", "C7"},
                  nullptr,
                  "r:2 A4:2 C5:2 F5:2 E5:4 D5:4 "
                  "r:2 Bb4:2 D5:2 F5:2 A5:4 G5:4 "
                  "F5:4 D5:2 C5:2 D5:8 "
                  "E5:4 G5:4 Bb5:2 A5:2 G5:4",
                  false};

  for (const Section* s : {&intro, &a1, &a2, &b1, &b2, &a3, &a4, &c})
    m.patterns.push_back(Build(*s));
  // Intro once, then the song loops from the first verse.
  m.order = {0, 1, 2, 3, 4, 5, 6, 7};
  m.restartPosition = 1;
  return m;
}

}  // namespace tools
