// The menu song started the way the game starts it, through SongLoadFromFile
// and SongPlay on the real audio output, with SDL writing the mix to a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "core/file_io.h"
#include "core/le_bytes.h"
#include "engine/music.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/services.h"
#include "tools/xmcompose/songs.h"

namespace {

// Sets an environment variable for the scope, then puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(MenuMusic, SoundsThroughTheGamesMusicFunctionsOnSdlsDiskDriver) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string stem = "reedwater-menu-music-" + std::to_string(getpid());
  const std::string module = (dir / (stem + ".xm")).string();
  const std::string raw = (dir / (stem + ".raw")).string();
  ASSERT_TRUE(core::WriteFileAtomically(module, tools::WriteXm(tools::ComposeMenuSong())));
  {
    ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    ScopedVariable file("SDL_DISKAUDIOFILE", raw);
    ScopedVariable delay("SDL_DISKAUDIODELAY", "0");
    platform::sdl::SdlAudioOutput output;
    const platform::Services previous = platform::Current();
    platform::Services services = previous;
    services.audio = &output;
    platform::Install(services);

    const int32_t handle = engine::SongLoadFromFile(module.c_str());
    EXPECT_NE(handle, 0);
    engine::SongPlay(handle);
    EXPECT_TRUE(output.IsOpen());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    engine::SongStop(handle);
    platform::Install(previous);
  }  // the device closes here and the file is complete

  const auto bytes = core::ReadWholeFile(raw);
  std::filesystem::remove(module);
  std::filesystem::remove(raw);
  ASSERT_TRUE(bytes.has_value());
  // Signed 16-bit stereo at 44.1 kHz.
  core::ByteReader r(*bytes);
  size_t frames = 0, audible = 0;
  int peak = 0;
  while (r.Remaining() >= 4) {
    const int left = r.I16();
    const int right = r.I16();
    ++frames;
    const int level = std::max(std::abs(left), std::abs(right));
    peak = std::max(peak, level);
    if (level > 100) ++audible;  // above -50 dBFS
  }
  EXPECT_GT(frames, 44100u / 2);
  EXPECT_GT(audible, frames / 4);
  EXPECT_LT(peak, 32767);
}

}  // namespace
