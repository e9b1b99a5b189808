// The synthesiser's own parts: the WAV writer and the mastering chain.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/tools/sfx/wav_probe.h"
#include "tools/sfxsynth/effects.h"
#include "tools/sfxsynth/mastering.h"
#include "tools/sfxsynth/wave_file.h"

namespace {

TEST(EncodeWav, WritesAStereo16BitFileByteForByte) {
  const std::vector<tools::Signal> channels = {{0.0f, 0.5f, -1.0f}, {0.25f, -0.5f, 1.0f}};
  const std::vector<uint8_t> bytes = tools::EncodeWav(channels, {8000, 2, 16});
  // The RIFF size is 36 + 12 data bytes = 48; 8000 Hz is 0x1F40; 8000 × 2 channels × 2 bytes =
  // 32000 = 0x7D00. Samples are little-endian and interleaved: 0.25 × 32768 = 0x2000, and -1
  // becomes 0x8000 while +1 is held at 0x7FFF.
  const std::vector<uint8_t> expected = {
      'R',  'I',  'F',  'F',  48,   0,    0,  0, 'W', 'A', 'V', 'E',  //
      'f',  'm',  't',  ' ',  16,   0,    0,  0,                      //
      1,    0,    2,    0,    0x40, 0x1F, 0,  0,                      // PCM, 2 channels, 8000 Hz
      0x00, 0x7D, 0,    0,    4,    0,    16, 0,  // 32000 bytes/s, align 4, 16 bits
      'd',  'a',  't',  'a',  12,   0,    0,  0,  //
      0x00, 0x00, 0x00, 0x20,                     // 0, +0.25
      0x00, 0x40, 0x00, 0xC0,                     // +0.5, -0.5
      0x00, 0x80, 0xFF, 0x7F,                     // -1 and +1 held at the limits
  };
  EXPECT_EQ(bytes, expected);
}

// Eight-bit samples are unsigned around 128: 0 becomes 128, +0.5 becomes 192 and -0.5 becomes 64.
// The odd data chunk gets a zero pad byte, so the RIFF size is 36 + 3 + 1 = 40, while the probe
// still finds three frames from the chunk's own size.
TEST(EncodeWav, PadsAnOddEightBitDataChunkAndCountsThePadInTheRiffSize) {
  const std::vector<tools::Signal> mono = {{0.0f, 0.5f, -0.5f}};
  const std::vector<uint8_t> bytes = tools::EncodeWav(mono, {22255, 1, 8});
  ASSERT_EQ(bytes.size(), 44u + 3u + 1u);
  EXPECT_EQ(bytes[4], 40);  // size of everything after the first 8 bytes
  EXPECT_EQ(bytes[40], 3);  // the data chunk itself says 3
  EXPECT_EQ((std::vector<uint8_t>(bytes.begin() + 44, bytes.end())),
            (std::vector<uint8_t>{128, 192, 64, 0}));
  const wavprobe::Wav w = wavprobe::Parse(bytes);
  EXPECT_EQ(w.frames, 3u);
  EXPECT_EQ(w.sampleRate, 22255);
}

TEST(EncodeWav, RefusesFormatsItCannotWrite) {
  const std::vector<tools::Signal> mono = {{0.0f}};
  // The first format is refused for its 24 bits; the second asks for two channels while only one
  // signal is given.
  EXPECT_THROW(tools::EncodeWav(mono, {8000, 1, 24}), std::invalid_argument);
  EXPECT_THROW(tools::EncodeWav(mono, {8000, 2, 16}), std::invalid_argument);
}

// A one-second 1 kHz tone at 0.01 amplitude lies far below -20 dB, so Master must add gain to land
// within half a dB.
TEST(Master, BringsAQuietToneToTheTargetLevel) {
  const double rate = 22050.0;
  tools::Signal tone(22050);
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = float(0.01 * std::sin(2 * std::numbers::pi * 1000.0 * i / rate));
  std::vector<tools::Signal> channels = {tone};
  tools::MasterSettings settings;
  settings.loudnessDb = -20.0;
  tools::Master(channels, rate, settings);
  EXPECT_NEAR(tools::MomentaryLoudnessDb(channels, rate), -20.0, 0.5);
}

TEST(Master, LimitsALoudBurstBelowTheCeilingAndFadesTheEnds) {
  const double rate = 22050.0;
  tools::Signal burst(4000, 0.0f);
  // Samples 1001 to 1099 are fifteen times louder than the rest, so reaching the requested
  // loudness would push that burst past the ceiling unless it is limited.
  for (size_t i = 0; i < burst.size(); ++i)
    burst[i] = float((i > 1000 && i < 1100 ? 3.0 : 0.2) *
                     std::sin(2 * std::numbers::pi * 300.0 * i / rate));
  std::vector<tools::Signal> channels = {burst, burst};
  tools::MasterSettings settings;
  settings.loudnessDb = -6.0;  // asks for far more gain than the ceiling allows
  tools::Master(channels, rate, settings);
  const float ceiling = float(std::pow(10.0, settings.peakDb / 20.0));
  for (const tools::Signal& s : channels) {
    EXPECT_LE(tools::Peak(s), ceiling);
    // The fades bring both ends exactly to zero, on each channel.
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
  }
}

TEST(EffectTable, EveryLengthGivesAnEvenDataChunk) {
  for (const tools::EffectEntry& effect : tools::EffectTable()) {
    SCOPED_TRACE(effect.name);
    // An even byte count means the data chunk never needs a pad byte; the frame count must also
    // stay within 0.1% of seconds × sample rate.
    const int bytes =
        tools::EffectFrames(effect) * effect.format.channels * effect.format.bitsPerSample / 8;
    EXPECT_EQ(bytes % 2, 0);
    EXPECT_NEAR(tools::EffectFrames(effect), effect.seconds * effect.format.sampleRate,
                effect.seconds * effect.format.sampleRate * 0.001);
  }
}

}  // namespace
