// The SDL output on SDL's dummy, disk and missing drivers: effects keep their
// length through conversion, voices never steal each other's channel, modules
// load without a device and sound through it, and no device means silence.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/platform/audio_test_fixtures.h"

namespace {

using audiotest::DiskAudio;
using audiotest::ScopedEnv;
using platform::kNoModule;
using platform::kNoSound;
using platform::kNoVoice;
using platform::sdl::SdlAudioOutput;

// Gives the raw sample bytes after the fixture's wave header, the form CreateSound takes.
std::span<const uint8_t> SamplesOf(const std::vector<uint8_t>& wave) {
  return std::span<const uint8_t>(wave).subspan(44);  // the fixture's header is 44 bytes
}

// Polls until the voice has finished; false if it is still sounding after limitMs.
bool WaitSilent(SdlAudioOutput& out, platform::VoiceId voice, int limitMs) {
  for (int waited = 0; waited < limitMs; waited += 2) {
    if (!out.VoiceSounding(voice)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One more check after the loop, so a voice that ends during the last sleep still counts as
  // silent.
  return !out.VoiceSounding(voice);
}

// Sends SDL output to a temporary raw file through the disk driver with no delay between buffers.
// Members are initialized in declaration order, so file_ must stay above target_, which reads it.
// All variables are set before a test opens any output, and the file is removed when the test
// ends.
class DiskDriver : public ::testing::Test {
 protected:
  std::string file_ = audiotest::TempPath("disk.raw");
  ScopedEnv driver_{"SDL_AUDIODRIVER", "disk"};
  ScopedEnv target_{"SDL_DISKAUDIOFILE", file_};
  ScopedEnv delay_{"SDL_DISKAUDIODELAY", "0"};
  ~DiskDriver() override { std::filesystem::remove(file_); }
};

// One effect's source format: sample rate in Hz, channel count, bits per sample, and length in
// seconds. The name labels the case.
struct EffectCase {
  const char* name;
  int rate;
  int channels;
  int bits;
  double seconds;
};

// Lets gtest show a failing case by its name instead of its raw bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.name;
}

class DiskEffect : public DiskDriver, public ::testing::WithParamInterface<EffectCase> {};

// Conversion to the device rate must keep the duration. For example, 1.48 s at 22255 Hz must sound
// for 1.48 × kSampleRate frames in the file, within 1 percent. The inner scope destroys the output
// before the file is read, so everything it mixed is on disk.
TEST_P(DiskEffect, WritesTheEffectAtItsLength) {
  const EffectCase c = GetParam();
  const auto wave =
      audiotest::MakeWave(c.rate, c.channels, c.bits, audiotest::FramesOf(c.rate, c.seconds));
  {
    SdlAudioOutput out;
    ASSERT_TRUE(out.Open());
    platform::SoundId sound = out.CreateSound({c.rate, c.channels, c.bits}, SamplesOf(wave));
    ASSERT_NE(sound, kNoSound);
    platform::VoiceId voice = out.CreateVoice();
    ASSERT_NE(voice, kNoVoice);
    out.PlayVoice(voice, sound, false);
    EXPECT_TRUE(WaitSilent(out, voice, 30000));
  }
  const DiskAudio written = DiskAudio::Read(file_);
  const double expected = c.seconds * SdlAudioOutput::kSampleRate;
  EXPECT_NEAR(double(written.SoundingSpan()), expected, expected * 0.01) << c.name;
}

// The cases mix rates, mono and stereo, and 8 and 16 bits, so each conversion path is checked for
// length.
INSTANTIATE_TEST_SUITE_P(Formats, DiskEffect,
                         ::testing::Values(EffectCase{"Poimal", 44100, 2, 16, 0.62},
                                           EffectCase{"Level", 22255, 1, 8, 1.48},
                                           EffectCase{"Scream1", 36800, 1, 16, 0.81},
                                           EffectCase{"Up", 22050, 2, 16, 0.30},
                                           EffectCase{"Kot", 22000, 1, 8, 0.32}),
                         [](const auto& info) { return std::string(info.param.name); });

// Plays a module for 30 ms, stops it, then lets 30 ms more pass before closing. Dividing the file
// size by 4 counts frames written by the time of the stop, at 4 bytes a frame.
TEST_F(DiskDriver, ModuleSoundsUntilStopped) {
  const std::string xm = audiotest::TempPath("tune.xm");
  audiotest::WriteFile(xm, audiotest::MakeXm());
  size_t framesAtStop = 0;
  {
    SdlAudioOutput out;
    platform::ModuleId module = out.LoadModule(xm);
    ASSERT_NE(module, kNoModule);
    out.PlayModule(module);
    ASSERT_TRUE(out.IsOpen());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    out.StopModule(module);
    framesAtStop = std::filesystem::file_size(file_) / 4;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  std::filesystem::remove(xm);
  const DiskAudio written = DiskAudio::Read(file_);
  // Over 4096 frames must be on disk before the stop, and more than 2000 of them must be
  // non-silent.
  ASSERT_GT(framesAtStop, 4096u);
  EXPECT_GT(written.NonSilentFrames(0, framesAtStop), 2000u);
  // After the stop (allowing for buffers already queued) nothing more sounds.
  const size_t settled = framesAtStop + 4 * SdlAudioOutput::kBufferFrames;
  ASSERT_GT(written.Frames(), settled);
  EXPECT_EQ(written.NonSilentFrames(settled, written.Frames()), 0u);
}

// Loading needs no open device, and the output stays closed throughout. Loading the same file
// again returns the first id. 3000 bytes of 0x5A, a missing file and an empty path each give
// kNoModule. Rewriting byte 17 at the same path yields a new id, so a module is identified by its
// content, not its path.
TEST(SdlAudioModules, LoadWithoutDeviceAndRefuseWhatIsNoModule) {
  const std::string xm = audiotest::TempPath("load.xm");
  const std::string garbage = audiotest::TempPath("garbage.xm");
  audiotest::WriteFile(xm, audiotest::MakeXm());
  audiotest::WriteFile(garbage, std::vector<uint8_t>(3000, 0x5A));
  SdlAudioOutput out;  // never opened
  const platform::ModuleId first = out.LoadModule(xm);
  EXPECT_NE(first, kNoModule);
  EXPECT_EQ(out.LoadModule(xm), first) << "the same file again is the module already loaded";
  EXPECT_EQ(out.LoadModule(garbage), kNoModule);
  EXPECT_EQ(out.LoadModule(audiotest::TempPath("missing.xm")), kNoModule);
  EXPECT_EQ(out.LoadModule(""), kNoModule);
  auto changed = audiotest::MakeXm();
  changed[17] = 'X';  // another module name: another module
  audiotest::WriteFile(xm, changed);
  const platform::ModuleId second = out.LoadModule(xm);
  EXPECT_NE(second, kNoModule);
  EXPECT_NE(second, first);
  std::filesystem::remove(xm);
  std::filesystem::remove(garbage);
  EXPECT_FALSE(out.IsOpen());
}

// With an unknown driver every Open fails, even when repeated. Sounds and voices come back as the
// "no" ids, and voice calls on id 0 run without error and leave nothing sounding. Modules still
// load, and playing or stopping one has no visible effect.
TEST(SdlAudioNoDevice, EverythingIsSilentAndHarmless) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  const std::string xm = audiotest::TempPath("silent.xm");
  audiotest::WriteFile(xm, audiotest::MakeXm());
  SdlAudioOutput out;
  EXPECT_FALSE(out.Open());
  EXPECT_FALSE(out.Open());
  const auto wave = audiotest::MakeWave(22050, 1, 8, 100);
  EXPECT_EQ(out.CreateSound({22050, 1, 8}, SamplesOf(wave)), kNoSound);
  EXPECT_EQ(out.CreateVoice(), kNoVoice);
  out.PlayVoice(0, 1, false);
  out.StopVoice(0);
  EXPECT_FALSE(out.VoiceSounding(0));
  const platform::ModuleId module = out.LoadModule(xm);
  EXPECT_NE(module, kNoModule);
  out.PlayModule(module);
  out.StopModule(module);
  EXPECT_FALSE(out.IsOpen());
  std::filesystem::remove(xm);
}

// SDL's dummy driver mixes in real time and discards the result.
class SdlAudioDummy : public ::testing::Test {
 protected:
  ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
};

// 70 voices must each get a distinct id, and the output must report at least 70 channels. Stopping
// one voice must leave its neighbour sounding.
TEST_F(SdlAudioDummy, VoicesGetTheirOwnChannelsAndSoundTogether) {
  SdlAudioOutput out;
  ASSERT_TRUE(out.Open());
  const auto wave = audiotest::MakeWave(22050, 1, 8, 22050);  // one second
  const platform::SoundId sound = out.CreateSound({22050, 1, 8}, SamplesOf(wave));
  ASSERT_NE(sound, kNoSound);
  std::vector<platform::VoiceId> voices;
  for (int i = 0; i < 70; ++i)
    voices.push_back(out.CreateVoice());
  for (size_t i = 0; i < voices.size(); ++i) {
    ASSERT_NE(voices[i], kNoVoice);
    for (size_t j = 0; j < i; ++j)
      ASSERT_NE(voices[i], voices[j]);
  }
  EXPECT_GE(out.ChannelCount(), 70);
  for (platform::VoiceId v : voices)
    out.PlayVoice(v, sound, false);
  for (platform::VoiceId v : voices)
    EXPECT_TRUE(out.VoiceSounding(v));
  out.StopVoice(voices[3]);
  EXPECT_FALSE(out.VoiceSounding(voices[3]));
  EXPECT_TRUE(out.VoiceSounding(voices[4]));
  // Freeing the samples silences whatever still plays them.
  out.FreeSound(sound);
  for (platform::VoiceId v : voices)
    EXPECT_FALSE(out.VoiceSounding(v));
}

// Only one output may hold the device at a time; a second Open fails until the first output
// closes.
TEST_F(SdlAudioDummy, OneDeviceForTheProcess) {
  SdlAudioOutput first;
  ASSERT_TRUE(first.Open());
  SdlAudioOutput second;
  EXPECT_FALSE(second.Open());
  first.Close();
  EXPECT_TRUE(second.Open());
}

// Refused formats: 3 channels, 12 bits, a zero rate, and 3 bytes of 16-bit stereo, which is less
// than one 4-byte frame.
TEST_F(SdlAudioDummy, RefusesSamplesItCannotUse) {
  SdlAudioOutput out;
  ASSERT_TRUE(out.Open());
  const auto wave = audiotest::MakeWave(22050, 1, 8, 100);
  EXPECT_EQ(out.CreateSound({22050, 3, 8}, SamplesOf(wave)), kNoSound);
  EXPECT_EQ(out.CreateSound({22050, 1, 12}, SamplesOf(wave)), kNoSound);
  EXPECT_EQ(out.CreateSound({0, 1, 8}, SamplesOf(wave)), kNoSound);
  EXPECT_EQ(out.CreateSound({22050, 2, 16}, std::span<const uint8_t>(wave).subspan(44, 3)),
            kNoSound);
  // A damaged rate that would turn a few bytes into gigabytes.
  std::vector<uint8_t> many(1 << 20, 0x80);
  // At a rate of 1 Hz, each of the 1 MiB samples would stretch to a whole device second once
  // converted.
  EXPECT_EQ(out.CreateSound({1, 1, 8}, many), kNoSound);
}

}  // namespace
