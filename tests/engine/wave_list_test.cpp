// The wave list and its voices, run once on the recording output with a manual
// clock and once on the real mixer (SDL's dummy driver) in real time; plus one
// effect written through SDL's disk driver and measured.
#include "engine/wave_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/dxsound.h"
#include "engine/errors.h"
#include "platform/fake/fake_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/services.h"
#include "tests/platform/audio_test_fixtures.h"

namespace {

using engine::TDXSound;
using engine::TDXWaveList;
using engine::TWaveCollectionItem;
using platform::VoiceId;

// One effect: its name, the play limit given to its item, and the PCM format and duration of the
// tone generated for it.
struct EffectRow {
  const char* name;
  int maxPlayingCount;
  int rate;
  int channels;
  int bits;
  double seconds;
};

// The game's 13 effects: names, limits and formats, with test tones of their
// lengths (the three longest cut to a second, which no test depends on).
constexpr EffectRow kEffects[] = {
    {"Up", 0, 22050, 2, 16, 1.00},      {"Poimal", 1, 44100, 2, 16, 0.62},
    {"Level", 0, 22255, 1, 8, 1.48},    {"Over", 1, 22255, 1, 8, 1.00},
    {"Kot", 0, 22000, 1, 8, 1.00},      {"Sobaka", 0, 22000, 1, 8, 0.32},
    {"Scream1", 0, 36800, 1, 16, 0.81}, {"Scream2", 0, 22255, 1, 8, 0.52},
    {"Scream3", 0, 22255, 1, 8, 0.58},  {"Scream4", 0, 22255, 1, 8, 0.92},
    {"Scream5", 0, 22255, 1, 8, 0.70},  {"bird", 0, 22000, 1, 8, 1.00},
    {"kakashka", 0, 22255, 1, 8, 0.28},
};

// Keeps the generated RIFF bytes alongside an EmbeddedWave table whose entries point into them.
// riff_ must therefore stay unchanged once built. The single static instance from Get lives for
// the whole run, so those pointers stay valid in every test.
class EffectTable {
 public:
  // Built once for all tests.
  static const EffectTable& Get() {
    static const EffectTable table;
    return table;
  }
  // Entry i of waves_ matches kEffects[i], and every entry starts with looping off.
  EffectTable() {
    for (const EffectRow& e : kEffects)
      riff_.push_back(
          audiotest::MakeWave(e.rate, e.channels, e.bits, audiotest::FramesOf(e.rate, e.seconds)));
    for (size_t i = 0; i < riff_.size(); ++i)
      waves_.push_back(
          {kEffects[i].name, kEffects[i].maxPlayingCount, false, riff_[i].data(), riff_[i].size()});
  }
  std::span<const engine::EmbeddedWave> Waves() const { return waves_; }
  // The same table with one entry's bytes replaced.
  std::vector<engine::EmbeddedWave> WithEntry(size_t index,
                                              const std::vector<uint8_t>& bytes) const {
    auto waves = waves_;
    waves[index].data = bytes.data();
    waves[index].size = bytes.size();
    return waves;
  }

 private:
  std::vector<std::vector<uint8_t>> riff_;
  std::vector<engine::EmbeddedWave> waves_;
};

// Installs a clock and an audio output as the platform services for a while.
class ScopedServices {
 public:
  // Starts from the services currently installed and overrides only the clock and audio. The
  // destructor reinstalls the saved set. Copying is deleted so the restore happens exactly once.
  ScopedServices(platform::Clock* clock, platform::AudioOutput* audio)
      : previous_(platform::Current()) {
    platform::Services services = previous_;
    services.clock = clock;
    services.audio = audio;
    platform::Install(services);
  }
  ~ScopedServices() { platform::Install(previous_); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  platform::Services previous_;
};

enum class Backend { kRecording, kMixer };

// Gives gtest a readable name for the parameter. BackendName reuses it, so instantiated tests end
// in Recording or Mixer.
void PrintTo(Backend backend, std::ostream* os) {
  *os << (backend == Backend::kRecording ? "Recording" : "Mixer");
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return ::testing::PrintToString(info.param);
}

// The clock and output of one backend. With deviceAvailable false the output
// behaves as on a machine without sound.
class Rig {
 public:
  // The recording backend runs on a manual clock, so Advance costs no real time. The mixer backend
  // runs on a steady clock and selects SDL's dummy driver, or a driver name that does not exist to
  // act as a machine without sound. Services are installed last, once the output exists. Members
  // are destroyed in reverse order, so services_ is restored before the output and clock go away.
  Rig(Backend backend, bool deviceAvailable) : backend_(backend) {
    if (backend == Backend::kRecording) {
      clock_ = std::make_unique<audiotest::ManualClock>();
      recording_ = std::make_unique<platform::fake::RecordingAudioOutput>(*clock_, deviceAvailable);
      output_ = recording_.get();
    } else {
      clock_ = std::make_unique<audiotest::SteadyClock>();
      // SDL's dummy driver mixes in real time and discards the result.
      driver_ = std::make_unique<audiotest::ScopedEnv>(
          "SDL_AUDIODRIVER", deviceAvailable ? "dummy" : "no-such-driver");
      mixer_ = std::make_unique<platform::sdl::SdlAudioOutput>();
      output_ = mixer_.get();
    }
    services_ = std::make_unique<ScopedServices>(clock_.get(), output_);
  }

  platform::AudioOutput& Output() { return *output_; }
  platform::fake::RecordingAudioOutput* Recording() { return recording_.get(); }
  uint32_t Now() { return clock_->Milliseconds(); }
  void Advance(uint32_t ms) { clock_->Sleep(ms); }
  bool Sounding(VoiceId voice) { return output_->VoiceSounding(voice); }
  // The clock time at which the voice was first seen silent.
  uint32_t SilentAt(VoiceId voice) {
    const uint32_t start = Now();
    while (Sounding(voice) && Now() - start < 20000)
      Advance(5);
    return Now();
  }
  // How far a real device may be off the samples' own timing: one mixing
  // buffer early, and late by whatever a loaded machine adds.
  uint32_t Early() const { return backend_ == Backend::kMixer ? 100 : 0; }
  uint32_t Late() const { return backend_ == Backend::kMixer ? 1500 : 10; }

 private:
  Backend backend_;
  std::unique_ptr<platform::Clock> clock_;
  std::unique_ptr<audiotest::ScopedEnv> driver_;
  std::unique_ptr<platform::fake::RecordingAudioOutput> recording_;
  std::unique_ptr<platform::sdl::SdlAudioOutput> mixer_;
  platform::AudioOutput* output_ = nullptr;
  std::unique_ptr<ScopedServices> services_;
};

// rig_ is declared before sound_ and list_. The services are therefore installed when sound_ is
// built and still installed when it is destroyed. SetUp binds the list and loads it before
// Initialize; the last test in this suite covers the opposite order.
class WaveList : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    list_.SetDXSound(&sound_);
    list_.LoadWaves(table_.Waves());
    sound_.Initialize();
    ASSERT_TRUE(sound_.Initialized());
  }
  TWaveCollectionItem& Find(const char* name) { return list_.Items().Find(name); }

  const EffectTable& table_ = EffectTable::Get();
  Rig rig_{GetParam(), true};
  TDXSound sound_;  // on the installed output
  TDXWaveList list_;
};

// Poimal has a limit of 1 and lasts 620 ms. The second Play at 400 ms must reuse the one voice and
// restart it, so silence comes no sooner than 400 + 620 = 1020 ms after the first Play.
TEST_P(WaveList, PoimalTwiceWithinItsLengthRestartsTheOneCopy) {
  TWaveCollectionItem& poimal = Find("Poimal");
  const uint32_t first = rig_.Now();
  poimal.Play(false);
  rig_.Advance(400);
  const uint32_t second = rig_.Now();
  poimal.Play(false);
  ASSERT_EQ(poimal.Voices().size(), 1u);
  const VoiceId voice = poimal.Voices()[0];
  EXPECT_TRUE(rig_.Sounding(voice));
  const uint32_t end = rig_.SilentAt(voice);
  // Not restarted, it would have ended 620 ms after the first Play.
  EXPECT_GE(end - second, 620 - rig_.Early());
  EXPECT_GE(end - first, 1020 - rig_.Early());
}

// Scream1 has no limit and lasts 810 ms. Three plays give three distinct voices. Once all of them
// are silent, a fourth play restarts the first voice instead of adding another, and the list order
// is unchanged.
TEST_P(WaveList, ThreeQuickScreamsSoundTogetherAndAFourthReusesTheFirstVoice) {
  TWaveCollectionItem& scream = Find("Scream1");
  for (int i = 0; i < 3; ++i)
    scream.Play(false);
  const std::vector<VoiceId> voices = scream.Voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_EQ(std::set<VoiceId>(voices.begin(), voices.end()).size(), 3u);
  for (VoiceId v : voices)
    EXPECT_TRUE(rig_.Sounding(v));
  for (VoiceId v : voices)
    rig_.SilentAt(v);
  scream.Play(false);
  EXPECT_EQ(scream.Voices(), voices) << "no fourth voice, and the order is kept";
  EXPECT_TRUE(rig_.Sounding(voices[0]));
  EXPECT_FALSE(rig_.Sounding(voices[1]));
  EXPECT_FALSE(rig_.Sounding(voices[2]));
}

// With the limit at 2, a third play restarts the oldest voice and moves it behind the newer one. A
// negative limit is read back as 0, after which plays add voices again.
TEST_P(WaveList, AtTheLimitTheOldestCopyStartsOverAndMovesToTheEnd) {
  TWaveCollectionItem& bird = Find("bird");
  bird.SetMaxPlayingCount(2);
  bird.Play(false);
  bird.Play(false);
  const std::vector<VoiceId> voices = bird.Voices();
  ASSERT_EQ(voices.size(), 2u);
  bird.Play(false);
  EXPECT_EQ(bird.Voices(), (std::vector<VoiceId>{voices[1], voices[0]}));
  EXPECT_TRUE(rig_.Sounding(voices[0]));
  EXPECT_TRUE(rig_.Sounding(voices[1]));
  // A limit below 0 is no limit: the next copy gets a voice of its own.
  bird.SetMaxPlayingCount(-3);
  EXPECT_EQ(bird.MaxPlayingCount(), 0);
  bird.Play(false);
  EXPECT_EQ(bird.Voices().size(), 3u);
}

// Kot lasts 1000 ms and is stopped at 600 ms. The replay must start from zero, so it sounds for
// close to the full 1000 ms after the restart.
TEST_P(WaveList, StopThenPlayStartsFromTheBeginning) {
  TWaveCollectionItem& kot = Find("Kot");
  kot.Play(false);
  rig_.Advance(600);
  kot.Stop();
  ASSERT_EQ(kot.Voices().size(), 1u);
  const VoiceId voice = kot.Voices()[0];
  EXPECT_FALSE(rig_.Sounding(voice));
  const uint32_t start = rig_.Now();
  kot.Play(false);
  EXPECT_EQ(kot.Voices().size(), 1u);
  // Resumed where it stopped, it would end some 400 ms later.
  EXPECT_GE(rig_.SilentAt(voice) - start, 1000 - rig_.Early());
}

TEST_P(WaveList, StopSilencesEveryCopy) {
  TWaveCollectionItem& scream = Find("Scream4");
  scream.Play(false);
  scream.Play(false);
  scream.Stop();
  for (VoiceId v : scream.Voices())
    EXPECT_FALSE(rig_.Sounding(v));
}

// Level lasts 1480 ms, and Play(true) blocks until it ends. The window allows Early before and
// Late after that length, so 10 ms on the manual clock.
TEST_P(WaveList, PlayWaitingReturnsWhenLevelHasFinished) {
  const uint32_t start = rig_.Now();
  Find("Level").Play(true);
  const uint32_t waited = rig_.Now() - start;
  EXPECT_GE(waited, 1480 - rig_.Early());
  EXPECT_LE(waited, 1480 + rig_.Late());
  EXPECT_FALSE(rig_.Sounding(Find("Level").Voices()[0]));
}

// A looped effect plays on its master voice and never appears in Voices. Play(true) returns at
// once, a second Play keeps the same master, and Stop silences it.
TEST_P(WaveList, LoopedEffectRepeatsOnItsMasterBufferUntilStopped) {
  TWaveCollectionItem& bark = Find("Sobaka");
  bark.SetLooped(true);
  const uint32_t start = rig_.Now();
  bark.Play(true);  // waiting is not for looped effects
  EXPECT_LT(rig_.Now() - start, 100u);
  EXPECT_TRUE(bark.Voices().empty());
  const VoiceId master = bark.MasterVoice();
  ASSERT_NE(master, platform::kNoVoice);
  rig_.Advance(700);  // twice its length
  EXPECT_TRUE(rig_.Sounding(master));
  bark.Play(false);
  EXPECT_EQ(bark.MasterVoice(), master);
  EXPECT_TRUE(bark.Voices().empty());
  bark.Stop();
  EXPECT_FALSE(rig_.Sounding(master));
}

// The indices 11 and 10 follow the order of kEffects. A missing name throws EWaveCollectionError
// rather than returning anything.
TEST_P(WaveList, FindIgnoresCaseAndNamesWhatIsMissing) {
  EXPECT_EQ(list_.Items().Count(), 13);
  EXPECT_EQ(Find("BIRD").Name(), "bird");
  EXPECT_EQ(&Find("bird"), &list_.Items()[11]);
  EXPECT_EQ(Find("scream5").Index(), 10);
  for (int i = 0; i < list_.Items().Count(); ++i) {
    EXPECT_EQ(list_.Items()[i].Name(), kEffects[i].name);
    EXPECT_EQ(list_.Items()[i].MaxPlayingCount(), kEffects[i].maxPlayingCount);
    EXPECT_FALSE(list_.Items()[i].Looped());
    EXPECT_TRUE(list_.Items()[i].Ready());
  }
  try {
    Find("Splash");
    FAIL() << "an absent name was found";
  } catch (const engine::EWaveCollectionError& e) {
    EXPECT_STREQ(e.what(), "Wave 'Splash' not found");
  }
}

TEST_P(WaveList, MalformedWaveIsRefusedAndTheListKept) {
  std::vector<uint8_t> bad = audiotest::MakeWave(22050, 1, 8, 100);
  // Byte 8 is the first byte of the form type, after "RIFF" and the 4-byte size.
  bad[8] = 'X';  // "WAVE" no more
  // Index 3 is Over, so the refused table would have replaced that effect's sound.
  const auto waves = table_.WithEntry(3, bad);
  try {
    list_.LoadWaves(waves);
    FAIL() << "a malformed wave was accepted";
  } catch (const engine::EStreamError& e) {
    EXPECT_STREQ(e.what(), "Wave is invalid");
  }
  // The failed load leaves all 13 items as they were. Over is still ready and playable, and
  // loading the bad bytes into the item directly is refused the same way.
  EXPECT_EQ(list_.Items().Count(), 13);
  EXPECT_TRUE(Find("Over").Ready());
  EXPECT_THROW(Find("Over").LoadWave(bad), engine::EStreamError);
  Find("Over").Play(false);
  EXPECT_TRUE(rig_.Sounding(Find("Over").Voices()[0]));
}

// Finalize leaves every item not ready and without voices. On the recording output no sounds or
// voices remain alive. Play does nothing until Initialize brings the items back.
TEST_P(WaveList, FinalizingReleasesEveryBufferAndInitializingRestoresThem) {
  Find("Scream3").Play(false);
  Find("Scream3").Play(false);
  sound_.Finalize();
  for (int i = 0; i < list_.Items().Count(); ++i) {
    EXPECT_FALSE(list_.Items()[i].Ready());
    EXPECT_TRUE(list_.Items()[i].Voices().empty());
  }
  if (auto* recording = rig_.Recording()) {
    EXPECT_EQ(recording->LiveSounds(), 0);
    EXPECT_EQ(recording->LiveVoices(), 0);
  }
  Find("Scream3").Play(false);  // not ready: nothing
  EXPECT_TRUE(Find("Scream3").Voices().empty());
  sound_.Initialize();
  EXPECT_TRUE(Find("Scream3").Ready());
  Find("Scream3").Play(false);
  ASSERT_EQ(Find("Scream3").Voices().size(), 1u);
  EXPECT_TRUE(rig_.Sounding(Find("Scream3").Voices()[0]));
  // A list bound later to an output that is already up is ready at once.
  TDXWaveList late;
  late.LoadWaves(table_.Waves());
  late.SetDXSound(&sound_);
  EXPECT_TRUE(late.Items().Find("kakashka").Ready());
}

INSTANTIATE_TEST_SUITE_P(Backends, WaveList,
                         ::testing::Values(Backend::kRecording, Backend::kMixer), BackendName);

class WaveListWithoutDevice : public ::testing::TestWithParam<Backend> {};

// Without a device, Initialize does not throw but leaves the sound uninitialized. Every item then
// ignores Play(true) and Stop, and all 13 waiting plays together return within 100 ms. Find still
// works by name.
TEST_P(WaveListWithoutDevice, RunsSilentlyAndReturnsAtOnce) {
  const EffectTable& table = EffectTable::Get();
  Rig rig(GetParam(), false);
  TDXSound sound;
  TDXWaveList list;
  list.SetDXSound(&sound);
  list.LoadWaves(table.Waves());
  EXPECT_NO_THROW(sound.Initialize());
  EXPECT_FALSE(sound.Initialized());
  const uint32_t start = rig.Now();
  for (int i = 0; i < list.Items().Count(); ++i) {
    TWaveCollectionItem& item = list.Items()[i];
    EXPECT_FALSE(item.Ready());
    EXPECT_NO_THROW(item.Play(true));
    EXPECT_NO_THROW(item.Stop());
    EXPECT_TRUE(item.Voices().empty());
  }
  EXPECT_LT(rig.Now() - start, 100u);
  EXPECT_EQ(list.Items().Find("bird").Name(), "bird");
}

INSTANTIATE_TEST_SUITE_P(Backends, WaveListWithoutDevice,
                         ::testing::Values(Backend::kRecording, Backend::kMixer), BackendName);

// A stalled output never reports the voice as finished. Play(true) gives up 2000 ms after Level's
// 1480 ms length, checked within 20 ms on the manual clock.
TEST(WaveListOnAStalledDevice, PlayWaitingGivesUpTwoSecondsAfterTheEffectShouldHaveEnded) {
  audiotest::ManualClock clock;
  platform::fake::RecordingAudioOutput output(clock);
  output.Stall();
  ScopedServices services(&clock, &output);
  TDXSound sound;
  TDXWaveList list;
  list.SetDXSound(&sound);
  list.LoadWaves(EffectTable::Get().Waves());
  sound.Initialize();
  ASSERT_TRUE(sound.Initialized());
  const uint32_t start = clock.Milliseconds();
  list.Items().Find("Level").Play(true);
  const uint32_t waited = clock.Milliseconds() - start;
  EXPECT_GE(waited, 1480u + 2000u);
  EXPECT_LE(waited, 1480u + 2000u + 20u);
}

// With no audio output installed, Initialize leaves the sound uninitialized and Output returns
// nullptr.
TEST(DXSound, WithoutAnInstalledOutputStaysUninitialized) {
  ScopedServices none(nullptr, nullptr);
  TDXSound sound;
  sound.Initialize();
  EXPECT_FALSE(sound.Initialized());
  EXPECT_EQ(sound.Output(), nullptr);
}

// SDL's disk driver writes the mixed samples to a file, and a delay of 0 lets it write without
// pausing between buffers. The inner block destroys the output before the file is read. The
// sounding span must be 1.48 s at the output's sample rate, within 1%.
TEST(WaveListOnDiskDriver, LevelIsWrittenAtItsLength) {
  const std::string file = audiotest::TempPath("wavelist.raw");
  {
    audiotest::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    audiotest::ScopedEnv target("SDL_DISKAUDIOFILE", file);
    audiotest::ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
    const auto level = audiotest::MakeWave(22255, 1, 8, audiotest::FramesOf(22255, 1.48));
    const engine::EmbeddedWave waves[] = {{"Level", 0, false, level.data(), level.size()}};
    audiotest::SteadyClock clock;
    platform::sdl::SdlAudioOutput output;
    ScopedServices services(&clock, &output);
    TDXSound sound;
    TDXWaveList list;
    list.SetDXSound(&sound);
    list.LoadWaves(waves);
    sound.Initialize();
    ASSERT_TRUE(sound.Initialized());
    list.Items().Find("Level").Play(true);
  }
  const auto written = audiotest::DiskAudio::Read(file);
  std::filesystem::remove(file);
  const double expected = 1.48 * platform::sdl::SdlAudioOutput::kSampleRate;
  EXPECT_NEAR(double(written.SoundingSpan()), expected, expected * 0.01);
}

}  // namespace
