// The recording output that stands in for the sound device in tests: voices end
// when their samples would, on the clock the test moves.
#include "platform/fake/fake_audio.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/audio_test_fixtures.h"

namespace {

using platform::kNoModule;
using platform::kNoSound;
using platform::kNoVoice;
using platform::fake::AudioEvent;
using platform::fake::RecordingAudioOutput;

struct LengthCase {
  platform::PcmFormat format;
  size_t bytes;
  uint32_t lengthMs;
};

// Length is frames over rate, with frames being bytes over channels times bytes per sample. For
// example, 44100 * 4 bytes of 16-bit stereo is 44100 frames, which is 1000 ms. Likewise 36800
// bytes of 16-bit mono is 18400 frames, which is 500 ms.
TEST(RecordingAudio, SoundLengthFollowsFormatAndSize) {
  const LengthCase cases[] = {
      {{44100, 2, 16}, 44100 * 4, 1000},
      {{22255, 1, 8}, 32937, 1480},  // 1.48 s: 32937.4 frames, rounded down, ends just below
      {{36800, 1, 16}, 36800, 500},
      {{22000, 1, 8}, 3, 1},   // a fraction of a millisecond still takes one
      {{22050, 2, 16}, 6, 1},  // one whole frame and two stray bytes
  };
  audiotest::ManualClock clock;
  RecordingAudioOutput out(clock);
  ASSERT_TRUE(out.Open());
  for (const LengthCase& c : cases) {
    std::vector<uint8_t> samples(c.bytes, 0x80);
    platform::SoundId sound = out.CreateSound(c.format, samples);
    ASSERT_NE(sound, kNoSound);
    EXPECT_EQ(out.SoundLengthMs(sound), c.lengthMs) << c.format.samplesPerSec;
    EXPECT_EQ(out.SoundFormat(sound).bitsPerSample, c.format.bitsPerSample);
  }
  // Three bytes are less than one 4-byte stereo 16-bit frame, so no sound is created.
  EXPECT_EQ(out.CreateSound({22050, 2, 16}, std::vector<uint8_t>(3)), kNoSound);
}

TEST(RecordingAudio, VoiceSoundsForTheLengthOfItsSound) {
  audiotest::ManualClock clock;
  RecordingAudioOutput out(clock);
  ASSERT_TRUE(out.Open());
  // 250 bytes of 8-bit mono at 1000 Hz last 250 ms. The single voice still sounds at 249 ms and
  // has ended at 250 ms.
  const platform::SoundId sound = out.CreateSound({1000, 1, 8}, std::vector<uint8_t>(250, 0x80));
  const platform::VoiceId once = out.CreateVoice();
  const platform::VoiceId looped = out.CreateVoice();
  out.PlayVoice(once, sound, false);
  out.PlayVoice(looped, sound, true);
  clock.Sleep(249);
  EXPECT_TRUE(out.VoiceSounding(once));
  EXPECT_EQ(out.VoicePositionMs(once), 249);
  clock.Sleep(1);
  EXPECT_FALSE(out.VoiceSounding(once));
  // The looped voice still sounds 10 s later, long past its sound's length.
  clock.Sleep(10'000);
  EXPECT_TRUE(out.VoiceSounding(looped));
  out.StopVoice(looped);
  EXPECT_FALSE(out.VoiceSounding(looped));
  ASSERT_EQ(out.Events().size(), 3u);
  EXPECT_EQ(out.Events()[0].kind, AudioEvent::Kind::kPlayVoice);
  EXPECT_TRUE(out.Events()[1].looped);
  EXPECT_EQ(out.Events()[2].kind, AudioEvent::Kind::kStopVoice);
  // The clock starts at 1000 ms, so the stop is stamped 1000 + 249 + 1 + 10000 = 11250.
  EXPECT_EQ(out.Events()[2].atMs, clock.Milliseconds());
  // Freeing the samples silences the voices that play them.
  out.PlayVoice(looped, sound, true);
  // Freeing the sound stops the looped voice without a StopVoice call.
  out.FreeSound(sound);
  EXPECT_FALSE(out.VoiceSounding(looped));
  EXPECT_EQ(out.LiveSounds(), 0);
}

TEST(RecordingAudio, WithoutDeviceNothingIsCreated) {
  audiotest::ManualClock clock;
  // With no device, Open fails and every creation returns the none value, so no voice stays live.
  RecordingAudioOutput out(clock, /*deviceAvailable=*/false);
  EXPECT_FALSE(out.Open());
  EXPECT_EQ(out.CreateSound({22050, 1, 8}, std::vector<uint8_t>(100)), kNoSound);
  EXPECT_EQ(out.CreateVoice(), kNoVoice);
  EXPECT_EQ(out.LiveVoices(), 0);
}

TEST(RecordingAudio, ModulesLoadWithoutDeviceButSoundOnlyWithOne) {
  const std::string xm = audiotest::TempPath("fake.xm");
  const std::string text = audiotest::TempPath("fake.txt");
  audiotest::WriteFile(xm, audiotest::MakeXm());
  audiotest::WriteFile(text, {'h', 'e', 'l', 'l', 'o'});
  // In both modes the XM file loads, while the text file and the missing file do not. All three
  // attempts are recorded. Playing and stopping are logged as events either way, but the module
  // only sounds with a device.
  for (bool device : {true, false}) {
    audiotest::ManualClock clock;
    RecordingAudioOutput out(clock, device);
    const platform::ModuleId module = out.LoadModule(xm);
    EXPECT_NE(module, kNoModule);
    EXPECT_EQ(out.LoadModule(text), kNoModule);
    EXPECT_EQ(out.LoadModule(audiotest::TempPath("none.xm")), kNoModule);
    EXPECT_EQ(out.ModuleLoads().size(), 3u);
    out.PlayModule(module);
    EXPECT_EQ(out.SoundingModule(), device ? module : kNoModule);
    out.StopModule(module);
    EXPECT_EQ(out.SoundingModule(), kNoModule);
    ASSERT_EQ(out.Events().size(), 2u);
    EXPECT_EQ(out.Events()[0].kind, AudioEvent::Kind::kPlayModule);
    EXPECT_EQ(out.Events()[1].kind, AudioEvent::Kind::kStopModule);
  }
  // The files carry the process id in their names, so parallel runs do not clash; they are removed
  // once both modes are done.
  std::filesystem::remove(xm);
  std::filesystem::remove(text);
}

}  // namespace
