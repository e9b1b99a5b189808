// An XM module in memory and its writer (FastTracker 2 format, version 0x0104:
// packed patterns, instruments with 16-bit delta-coded samples and envelopes).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// XM note numbers: 1 = C-0 ... 96 = B-7; 97 releases the key.
constexpr uint8_t kXmKeyOff = 97;
// C-4, the note at which a sample plays at its tuned pitch (MIDI note 60).
constexpr uint8_t kXmMiddleC = 49;
inline uint8_t XmNoteFromMidi(int midi) {
  return uint8_t(midi - 11);
}

struct XmCell {
  uint8_t note = 0;        // 0 = none
  uint8_t instrument = 0;  // 1-based, 0 = none
  uint8_t volume = 0;      // volume column: 0x10..0x50 sets 0..64, 0 = none
  uint8_t effect = 0;
  uint8_t param = 0;
  bool Empty() const { return !note && !instrument && !volume && !effect && !param; }
};

struct XmPattern {
  XmPattern(int rowCount, int channelCount)
      : rows(rowCount), channels(channelCount), cells(size_t(rowCount * channelCount)) {}
  XmCell& At(int row, int channel) { return cells[size_t(row * channels + channel)]; }
  const XmCell& At(int row, int channel) const { return cells[size_t(row * channels + channel)]; }
  int rows;
  int channels;
  std::vector<XmCell> cells;
};

struct XmEnvelope {
  struct Point {
    uint16_t tick;
    uint16_t value;  // 0..64
  };
  std::vector<Point> points;  // at most 12; empty = off
  int sustain = -1;           // point held until the key is released, -1 = none
};

struct XmSample {
  enum class Loop : uint8_t { kNone = 0, kForward = 1, kPingPong = 2 };
  std::string name;
  std::vector<int16_t> data;
  uint32_t loopStart = 0;   // in samples
  uint32_t loopLength = 0;  // in samples
  Loop loop = Loop::kNone;
  uint8_t volume = 64;
  int8_t finetune = 0;  // 1/128 semitone
  uint8_t panning = 128;
  int8_t relativeNote = 0;
};

struct XmInstrument {
  std::string name;
  std::vector<XmSample> samples;
  std::array<uint8_t, 96> keymap{};  // sample index for each note
  XmEnvelope volumeEnvelope;
  XmEnvelope panningEnvelope;
  uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
  uint16_t fadeout = 0;  // volume lost per tick after key release, of 65536
};

struct XmModule {
  std::string name;
  int channels = 8;
  int speed = 6;  // ticks per row
  int bpm = 125;
  std::vector<uint8_t> order;  // pattern numbers, in play order
  int restartPosition = 0;     // order position the song jumps back to at its end
  std::vector<XmPattern> patterns;
  std::vector<XmInstrument> instruments;
};

// Sets the sample's relative note and finetune so that C-4 sounds at middle C
// (261.63 Hz) for a sample recorded at sampleRate whose pitch is hz.
void TuneSample(XmSample& sample, double sampleRate, double hz);

// Quantises float samples (about [-1, 1]) to 16 bits.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples, double gain = 1.0);

// The module as XM file bytes. Throws std::invalid_argument on a module the
// format cannot hold (too many channels, points, rows, a bad order entry).
std::vector<uint8_t> WriteXm(const XmModule& module);

}  // namespace tools
