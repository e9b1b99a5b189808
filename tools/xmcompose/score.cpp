/*
 * Turns text notation into pattern cells: note and chord names parse to MIDI numbers, and Note,
 * Line and Steps write them into an XmPattern as XM notes (MIDI minus 11) with a volume-column
 * byte. Line and Steps both go through Note, which throws on a row outside the pattern or a note
 * outside XM's 1..96, while KeyOff quietly ignores rows outside and never overwrites a note. Parse
 * errors throw std::invalid_argument.
 */
#include "tools/xmcompose/score.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace tools {

namespace {

int PitchClass(std::string_view name, size_t& pos) {
  // Semitones above C for the letters A to G, indexed by the letter minus 'A'.
  static const int kLetters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (name.empty() || name[0] < 'A' || name[0] > 'G')
    throw std::invalid_argument("bad note name: " + std::string(name));
  int pc = kLetters[name[0] - 'A'];
  pos = 1;
  // Each '#' or 'b' moves one semitone, so "Cb" gives -1 and "B#" gives 12; pos ends just after
  // the accidentals.
  while (pos < name.size() && (name[pos] == '#' || name[pos] == 'b')) {
    pc += name[pos] == '#' ? 1 : -1;
    ++pos;
  }
  return pc;
}

// Splits on spaces only; runs of spaces yield no empty tokens.
std::vector<std::string_view> Tokens(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ')
      ++i;
    const size_t start = i;
    while (i < s.size() && s[i] != ' ')
      ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

// Accepts decimal digits only, with no sign, so a negative octave or volume cannot be written.
int ToInt(std::string_view s) {
  if (s.empty()) throw std::invalid_argument("missing number");
  int v = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c)))
      throw std::invalid_argument("bad number: " + std::string(s));
    v = v * 10 + (c - '0');
  }
  return v;
}

uint8_t VolumeColumn(int volume) {
  // Volume 0..64 becomes column byte 0x10..0x50, and values outside are clamped, so 70 gives 0x50.
  return uint8_t(0x10 + std::clamp(volume, 0, 64));
}

}  // namespace

int ParseNote(std::string_view name) {
  size_t pos = 0;
  const int pc = PitchClass(name, pos);
  if (pos >= name.size()) throw std::invalid_argument("note without octave: " + std::string(name));
  const int octave = ToInt(name.substr(pos));
  // Octave -1 starts at MIDI 0: "C4" is 12*5+0 = 60, and "Bb4" is 60+10 = 70.
  return 12 * (octave + 1) + pc;
}

Chord ParseChord(std::string_view name) {
  std::string_view slashBass;
  // The part after '/' changes only the bass, so "D/F#" keeps D's tones.
  if (const size_t slash = name.find('/'); slash != std::string_view::npos) {
    slashBass = name.substr(slash + 1);
    name = name.substr(0, slash);
  }
  size_t pos = 0;
  // The root sits in octave 3 at MIDI 48 plus the pitch class, so "Bb" gives 58.
  const int root = 48 + PitchClass(name, pos);
  const std::string_view quality = name.substr(pos);
  std::vector<int> intervals;
  if (quality.empty())
    intervals = {0, 4, 7};
  else if (quality == "m")
    intervals = {0, 3, 7};
  else if (quality == "7")
    intervals = {0, 4, 7, 10};
  else if (quality == "m7")
    intervals = {0, 3, 7, 10};
  else if (quality == "maj7")
    intervals = {0, 4, 7, 11};
  else if (quality == "sus4")
    intervals = {0, 5, 7};
  else if (quality == "add9")
    intervals = {0, 4, 7, 14};
  else
    throw std::invalid_argument("unknown chord: " + std::string(name));
  Chord c;
  for (int i : intervals)
    c.tones.push_back(root + i);
  int bassPc = root % 12;
  if (!slashBass.empty()) {
    size_t p = 0;
    // Adding 12 before the modulo folds a flat below C into range: "Cb" gives -1, which becomes
    // 11.
    bassPc = (PitchClass(slashBass, p) + 12) % 12;
  }
  c.bass = 36 + bassPc;
  return c;
}

void Note(XmPattern& p, const Voice& v, int row, int midi, int volume) {
  if (row < 0 || row >= p.rows) throw std::invalid_argument("note outside the pattern");
  // MIDI 60 becomes XM note 49 (C-4); the accepted range 1..96 is MIDI 12..107.
  const int note = midi - 11;
  if (note < 1 || note > 96) throw std::invalid_argument("note out of the XM range");
  XmCell& c = p.At(row, v.channel);
  c.note = uint8_t(note);
  c.instrument = uint8_t(v.instrument);
  // The default volume of -1 means the voice's own volume.
  c.volume = VolumeColumn(volume < 0 ? v.volume : volume);
}

void KeyOff(XmPattern& p, int channel, int row) {
  if (row < 0 || row >= p.rows) return;
  XmCell& c = p.At(row, channel);
  // Only an empty note field takes the release, so a note already at that row wins.
  if (!c.note) c.note = kXmKeyOff;
}

void Effect(XmPattern& p, int channel, int row, uint8_t effect, uint8_t param) {
  XmCell& c = p.At(row, channel);
  c.effect = effect;
  c.param = param;
}

int Line(XmPattern& p, const Voice& v, std::string_view tokens, int startRow, bool keyOff,
         int transpose) {
  int row = startRow;
  // Lengths are sticky: a token without ":rows" reuses the previous length, starting at 2.
  int length = 2;
  for (std::string_view tok : Tokens(tokens)) {
    std::string_view body = tok;
    if (const size_t colon = tok.find(':'); colon != std::string_view::npos) {
      length = ToInt(tok.substr(colon + 1));
      body = tok.substr(0, colon);
    }
    int volume = -1;
    // The colon is split off first and '!' then taken from what is left, so the volume goes before
    // the length, as in "C5!50:4".
    if (const size_t bang = body.find('!'); bang != std::string_view::npos) {
      volume = ToInt(body.substr(bang + 1));
      body = body.substr(0, bang);
    }
    // Checked token by token, so tokens before an overrun have already been written when this
    // throws.
    if (row + length > p.rows) throw std::invalid_argument("line runs past the pattern");
    if (body == "r") {
      if (keyOff) KeyOff(p, v.channel, row);
    } else if (body != "~") {
      Note(p, v, row, ParseNote(body) + transpose, volume);
    }
    row += length;
  }
  return row;
}

void Steps(XmPattern& p, const Voice& v, std::string_view steps, int startRow) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const int row = startRow + int(i);
    switch (steps[i]) {
      case 'x':
        Note(p, v, row, 60, v.volume);
        break;
      case 'o':
        // Integer arithmetic: a voice volume of 28 gives 16.
        Note(p, v, row, 60, v.volume * 6 / 10);
        break;
      case 'X':
        Note(p, v, row, 60, 64);
        break;
      case '.':
      case ' ':
        break;
      default:
        throw std::invalid_argument("bad drum step");
    }
  }
}

}  // namespace tools
