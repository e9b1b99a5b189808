// Writing music into XM patterns the way a composer thinks: melody lines of
// note names with lengths, chords by name, drum steps as strings.
#pragma once

#include <string_view>
#include <vector>

#include "tools/xmcompose/xm_module.h"

namespace tools {

// "C4" = MIDI 60; sharps '#', flats 'b': "F#3", "Bb4". Throws on a bad name.
int ParseNote(std::string_view name);

// Chord tones (MIDI, root in octave 3) of a name like "F", "Dm7", "Bbmaj7",
// "C7", "Csus4", "Am", "D/F#" (slash: that bass note, tones unchanged).
struct Chord {
  int bass;                // the bass note, octave 2
  std::vector<int> tones;  // root position from octave 3
};
Chord ParseChord(std::string_view name);

// Where and how notes go.
struct Voice {
  int channel;
  int instrument;  // 1-based
  int volume;      // 0..64
};

// A melody line from startRow. Tokens, space separated:
//   <note>[:rows]  plays the note (rows sticky, default 2)
//   r[:rows]       a rest; with keyOff the sounding note is released
//   ~[:rows]       holds the note on
//   <note>!<vol>   plays at that volume instead of the voice's
// Returns the row after the line. Throws if the line leaves the pattern.
int Line(XmPattern& p, const Voice& v, std::string_view tokens, int startRow = 0,
         bool keyOff = true, int transpose = 0);

void Note(XmPattern& p, const Voice& v, int row, int midi, int volume = -1);
void KeyOff(XmPattern& p, int channel, int row);
void Effect(XmPattern& p, int channel, int row, uint8_t effect, uint8_t param);

// Drum steps: one character per row from startRow; '.' nothing, 'x' the
// voice's volume, 'o' softer (60 %), 'X' accented (full 64).
void Steps(XmPattern& p, const Voice& v, std::string_view steps, int startRow = 0);

}  // namespace tools
