// The module functions the shell calls: a small XM made here loads, sounds
// through the one audio output (measured on SDL's disk driver), stops and
// sounds again; a missing or damaged file gives 0.
#include "engine/music.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/fake/fake_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/services.h"
#include "tests/platform/audio_test_fixtures.h"

namespace {

using audiotest::ScopedEnv;

class ScopedAudio {
 public:
  explicit ScopedAudio(platform::AudioOutput* audio) : previous_(platform::Current()) {
    platform::Services services = previous_;
    services.audio = audio;
    platform::Install(services);
  }
  ~ScopedAudio() { platform::Install(previous_); }
  ScopedAudio(const ScopedAudio&) = delete;
  ScopedAudio& operator=(const ScopedAudio&) = delete;

 private:
  platform::Services previous_;
};

class MusicFiles : public ::testing::Test {
 protected:
  MusicFiles() {
    audiotest::WriteFile(xm_, audiotest::MakeXm());
    audiotest::WriteFile(garbage_, std::vector<uint8_t>(5000, 0xA7));
    audiotest::WriteFile(empty_, {});
  }
  ~MusicFiles() override {
    for (const auto& f : {xm_, garbage_, empty_, raw_})
      std::filesystem::remove(f);
  }
  std::string xm_ = audiotest::TempPath("music.xm");
  std::string garbage_ = audiotest::TempPath("music-garbage.xm");
  std::string empty_ = audiotest::TempPath("music-empty.xm");
  std::string missing_ = audiotest::TempPath("music-missing.xm");
  std::string raw_ = audiotest::TempPath("music.raw");
};

TEST_F(MusicFiles, OnlyARealModuleGivesAHandle) {
  platform::sdl::SdlAudioOutput output;
  ScopedAudio audio(&output);
  EXPECT_NE(engine::SongLoadFromFile(xm_.c_str()), 0);
  EXPECT_EQ(engine::SongLoadFromFile(missing_.c_str()), 0);
  EXPECT_EQ(engine::SongLoadFromFile(garbage_.c_str()), 0);
  EXPECT_EQ(engine::SongLoadFromFile(empty_.c_str()), 0);
  EXPECT_EQ(engine::SongLoadFromFile(std::filesystem::temp_directory_path().c_str()), 0);
  EXPECT_EQ(engine::SongLoadFromFile(nullptr), 0);
}

TEST_F(MusicFiles, WithoutAnAudioOutputNothingLoadsAndNothingBreaks) {
  ScopedAudio audio(nullptr);
  EXPECT_EQ(engine::SongLoadFromFile(xm_.c_str()), 0);
  engine::SongPlay(1);
  engine::SongStop(1);
}

TEST_F(MusicFiles, WithoutASoundDeviceTheModuleStillLoads) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  platform::sdl::SdlAudioOutput output;
  ScopedAudio audio(&output);
  const int32_t handle = engine::SongLoadFromFile(xm_.c_str());
  EXPECT_NE(handle, 0);
  engine::SongPlay(handle);
  engine::SongStop(handle);
  EXPECT_FALSE(output.IsOpen());
}

TEST_F(MusicFiles, CallsReachTheOutputWithTheirHandle) {
  audiotest::ManualClock clock;
  platform::fake::RecordingAudioOutput output(clock);
  ScopedAudio audio(&output);
  const int32_t handle = engine::SongLoadFromFile(xm_.c_str());
  ASSERT_NE(handle, 0);
  engine::SongPlay(handle);
  EXPECT_EQ(output.SoundingModule(), handle);
  engine::SongStop(handle);
  EXPECT_EQ(output.SoundingModule(), platform::kNoModule);
  engine::SongPlay(0);  // a failed load's handle is never passed on
  engine::SongStop(0);
  EXPECT_EQ(output.Events().size(), 2u);
}

// Frames written so far by the disk driver.
size_t FramesWritten(const std::string& file) {
  std::error_code error;
  return size_t(std::filesystem::file_size(file, error) / 4);
}

// Waits until the disk driver has written more frames than it had, at most 5 s:
// a fixed sleep is too short when the machine is busy and the driver's thread
// gets no time.
void AwaitFrames(const std::string& file, size_t more) {
  const size_t target = FramesWritten(file) + more;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (FramesWritten(file) < target && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TEST_F(MusicFiles, PlaysStopsAndPlaysAgainOnTheDiskDriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv target("SDL_DISKAUDIOFILE", raw_);
  ScopedEnv delay("SDL_DISKAUDIODELAY", "0");
  // Buffers already queued when a call is made may still be written after it.
  const size_t queued = 4 * platform::sdl::SdlAudioOutput::kBufferFrames;
  const auto pause = [&] { AwaitFrames(raw_, 3 * queued); };
  size_t marks[4] = {};
  {
    platform::sdl::SdlAudioOutput output;
    ScopedAudio audio(&output);
    const int32_t handle = engine::SongLoadFromFile(xm_.c_str());
    ASSERT_NE(handle, 0);
    engine::SongPlay(handle);
    ASSERT_TRUE(output.IsOpen());
    pause();
    engine::SongStop(handle);
    marks[0] = FramesWritten(raw_);
    pause();
    marks[1] = FramesWritten(raw_);
    engine::SongPlay(handle);
    pause();
    engine::SongStop(handle);
    marks[2] = FramesWritten(raw_);
    pause();
    marks[3] = FramesWritten(raw_);
  }
  const auto written = audiotest::DiskAudio::Read(raw_);
  ASSERT_GT(marks[1], marks[0] + 2 * queued);
  ASSERT_GT(marks[3], marks[2] + 2 * queued);
  EXPECT_GT(written.NonSilentFrames(0, marks[0]), 2000u);
  EXPECT_EQ(written.NonSilentFrames(marks[0] + queued, marks[1]), 0u);
  EXPECT_GT(written.NonSilentFrames(marks[1], marks[2]), 2000u);
  EXPECT_EQ(written.NonSilentFrames(marks[2] + queued, marks[3]), 0u);
}

}  // namespace
