// The 13 effects as the program carries them: table order and play settings,
// formats and lengths, headroom, fades, level balance, and that the built-in
// data are what the synthesiser makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/file_io.h"
#include "engine/embedded_waves.h"
#include "tests/tools/sfx/wav_probe.h"
#include "tools/sfxsynth/effects.h"
#include "tools/sfxsynth/mastering.h"

namespace {

struct Expected {
  const char* name;
  int maxPlayingCount;
  int sampleRate;
  int channels;
  int bits;
  double seconds;
};

// The wave list as the game expects it; none of the effects loops by itself.
constexpr Expected kTable[] = {
    {"Up", 0, 22050, 2, 16, 4.67},      {"Poimal", 1, 44100, 2, 16, 0.62},
    {"Level", 0, 22255, 1, 8, 1.48},    {"Over", 1, 22255, 1, 8, 2.80},
    {"Kot", 0, 22000, 1, 8, 1.00},      {"Sobaka", 0, 22000, 1, 8, 0.32},
    {"Scream1", 0, 36800, 1, 16, 0.81}, {"Scream2", 0, 22255, 1, 8, 0.52},
    {"Scream3", 0, 22255, 1, 8, 0.58},  {"Scream4", 0, 22255, 1, 8, 0.92},
    {"Scream5", 0, 22255, 1, 8, 0.70},  {"bird", 0, 22000, 1, 8, 3.62},
    {"kakashka", 0, 22255, 1, 8, 0.28},
};
constexpr size_t kCount = std::size(kTable);

const double kMinusOneDbfs = std::pow(10.0, -1.0 / 20.0);

std::span<const uint8_t> Bytes(const engine::EmbeddedWave& w) {
  return {w.data, w.size};
}

wavprobe::Wav Decoded(size_t index) {
  return wavprobe::Parse(Bytes(engine::EmbeddedWaves()[index]));
}

TEST(EmbeddedWaves, AreTheThirteenEffectsInTableOrderWithTheirPlaySettings) {
  const auto waves = engine::EmbeddedWaves();
  ASSERT_EQ(waves.size(), kCount);
  for (size_t i = 0; i < kCount; ++i) {
    SCOPED_TRACE(kTable[i].name);
    EXPECT_STREQ(waves[i].name, kTable[i].name);
    EXPECT_EQ(waves[i].maxPlayingCount, kTable[i].maxPlayingCount);
    EXPECT_FALSE(waves[i].looped);
    EXPECT_NE(waves[i].data, nullptr);
  }
}

class EmbeddedEffect : public ::testing::TestWithParam<size_t> {
 protected:
  const Expected& expected() const { return kTable[GetParam()]; }
  wavprobe::Wav wav_ = Decoded(GetParam());
};

TEST_P(EmbeddedEffect, HasTheTableFormatAndALengthWithinOnePercent) {
  EXPECT_EQ(wav_.formatTag, 1);  // PCM
  EXPECT_EQ(wav_.sampleRate, expected().sampleRate);
  EXPECT_EQ(wav_.channels, expected().channels);
  EXPECT_EQ(wav_.bitsPerSample, expected().bits);
  EXPECT_NEAR(wav_.Seconds(), expected().seconds, expected().seconds * 0.01);
  // The RIFF size covers exactly the file, so a strict reader walks it cleanly.
  EXPECT_EQ(size_t(wav_.riffSize) + 8, engine::EmbeddedWaves()[GetParam()].size);
}

TEST_P(EmbeddedEffect, PeaksAtOrBelowMinusOneDbfsAndNeverClips) {
  const double peak = wavprobe::Peak(wav_);
  EXPECT_LE(peak, kMinusOneDbfs);
  // Not so quiet that 8-bit steps would be heard: within 12 dB of the ceiling.
  EXPECT_GE(wavprobe::Db(peak), -13.0);
}

TEST_P(EmbeddedEffect, FadesInAndOutWithoutAClick) {
  const size_t ms = size_t(wav_.sampleRate / 1000);
  const double peak = wavprobe::Peak(wav_);
  const double step = wav_.bitsPerSample == 8 ? 1.0 / 128 : 1.0 / 32768;
  // The very ends are silent and the first and last moments still quiet.
  EXPECT_LE(wavprobe::Peak(wav_, 0, 1), step);
  EXPECT_LE(wavprobe::Peak(wav_, wav_.frames - 1), step);
  EXPECT_LE(wavprobe::Peak(wav_, 0, ms / 2), 0.25 * peak + step);
  EXPECT_LE(wavprobe::Peak(wav_, wav_.frames - 2 * ms), 0.25 * peak + step);
}

TEST_P(EmbeddedEffect, IsWhatTheSynthesiserMakes) {
  const tools::EffectEntry& effect = tools::EffectTable()[GetParam()];
  ASSERT_STREQ(effect.name, expected().name);
  const std::vector<uint8_t> made = tools::RenderEffectWav(effect);
  const auto built = Bytes(engine::EmbeddedWaves()[GetParam()]);
  EXPECT_TRUE(std::equal(made.begin(), made.end(), built.begin(), built.end()));
}

TEST_P(EmbeddedEffect, IsAlsoLeftInTheBuildsSfxFolder) {
  const std::string path = std::string(REEDWATER_SFX_DIR) + "/" + expected().name + ".wav";
  const auto file = core::ReadWholeFile(path);
  ASSERT_TRUE(file.has_value()) << path;
  const auto built = Bytes(engine::EmbeddedWaves()[GetParam()]);
  EXPECT_TRUE(std::equal(file->begin(), file->end(), built.begin(), built.end()));
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EmbeddedEffect, ::testing::Range<size_t>(0, kCount),
                         [](const auto& info) { return std::string(kTable[info.param].name); });

TEST(EmbeddedWaves, NoEffectJumpsOutAboveTheOthers) {
  std::vector<double> loudness;
  for (size_t i = 0; i < kCount; ++i) {
    const wavprobe::Wav w = Decoded(i);
    std::vector<tools::Signal> channels;
    for (const auto& ch : w.samples)
      channels.emplace_back(ch.begin(), ch.end());
    loudness.push_back(tools::MomentaryLoudnessDb(channels, w.sampleRate));
  }
  std::vector<double> sorted = loudness;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[kCount / 2];
  for (size_t i = 0; i < kCount; ++i) {
    SCOPED_TRACE(kTable[i].name);
    // Background sounds may sit lower; nothing stands far above the rest.
    EXPECT_LE(loudness[i], median + 3.0);
    EXPECT_GE(loudness[i], median - 8.0);
  }
}

TEST(EmbeddedWaves, TheReelWindsEvenlySoItCanRunAgainAndAgain) {
  const wavprobe::Wav up = Decoded(0);
  ASSERT_STREQ(kTable[0].name, "Up");
  // A whole crank turn at each end, just inside the fades, against the middle.
  const size_t turn = up.frames / 14;
  const size_t edge = size_t(up.sampleRate * 0.02);
  const double head = wavprobe::Rms(up, edge, edge + turn);
  const double tail = wavprobe::Rms(up, up.frames - edge - turn, up.frames - edge);
  const double middle = wavprobe::Rms(up, up.frames / 2, up.frames / 2 + turn);
  EXPECT_NEAR(wavprobe::Db(head), wavprobe::Db(middle), 1.5);
  EXPECT_NEAR(wavprobe::Db(tail), wavprobe::Db(middle), 1.5);
}

}  // namespace
