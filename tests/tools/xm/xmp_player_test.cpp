// The modules in the standalone xmp player (the same library the game plays
// them with): they load, play a minute or more below full scale, and loop
// without a gap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/file_io.h"
#include "tests/tools/sfx/wav_probe.h"
#include "tests/tools/xm/xm_probe.h"
#include "tools/xmcompose/songs.h"

namespace {

struct Song {
  const char* name;
  tools::XmModule (*compose)();
};

void PrintTo(const Song& song, std::ostream* os) {
  *os << song.name;
}

const Song kSongs[] = {{"Menu", tools::ComposeMenuSong}, {"Play", tools::ComposePlaySong}};

// Each song gets its own module, wav and log paths in the temp directory, named with the process
// id, and the destructor removes all three.
class XmpPlayer : public ::testing::TestWithParam<Song> {
 protected:
  XmpPlayer() {
    const std::string stem =
        std::string("reedwater-xmp-") + GetParam().name + "-" + std::to_string(getpid());
    const auto dir = std::filesystem::temp_directory_path();
    module_ = (dir / (stem + ".xm")).string();
    wav_ = (dir / (stem + ".wav")).string();
    log_ = (dir / (stem + ".log")).string();
    bytes_ = tools::WriteXm(GetParam().compose());
    // The module is on disk before any test calls Render.
    core::WriteFileAtomically(module_, bytes_);
  }
  ~XmpPlayer() override {
    for (const auto& f : {module_, wav_, log_})
      std::filesystem::remove(f);
  }

  // Renders the module to wav_; the player's exit status.
  int Render(const std::string& options) {
    // Every path is single-quoted for the shell, and all of the player's output goes to the log so
    // a failure can print it.
    const std::string command = std::string("'") + REEDWATER_XMP_PLAYER +
                                "' --norc --nocmd -d wav -o '" + wav_ + "' " + options + " '" +
                                module_ + "' >'" + log_ + "' 2>&1";
    // std::system's status is compared with 0 as success.
    return std::system(command.c_str());
  }
  std::string Log() const {
    const auto bytes = core::ReadWholeFile(log_);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  }
  wavprobe::Wav Output() const {
    const auto bytes = core::ReadWholeFile(wav_);
    if (!bytes) throw std::runtime_error("no output from xmp");
    return wavprobe::Parse(*bytes);
  }
  // The expected length comes from the module's own rows.
  double FirstPassSeconds() const { return xmprobe::PlaySeconds(xmprobe::Parse(bytes_)); }

  std::string module_, wav_, log_;
  std::vector<uint8_t> bytes_;
};

TEST_P(XmpPlayer, PlaysAMinuteOrMoreBelowFullScale) {
  ASSERT_EQ(Render(""), 0) << Log();
  const wavprobe::Wav out = Output();
  EXPECT_EQ(out.sampleRate, 44100);
  EXPECT_GE(out.Seconds(), 60.0);
  // Without looping, the render should stop at the end of the first pass, within a second.
  EXPECT_NEAR(out.Seconds(), FirstPassSeconds(), 1.0);
  // The peak must stay short of the largest 16-bit sample value.
  EXPECT_LT(wavprobe::Peak(out), 1.0 - 1.0 / 32768);  // never reaches full scale
  const double level = wavprobe::Db(wavprobe::Rms(out));
  EXPECT_GT(level, -30.0);
  EXPECT_LT(level, -12.0);
}

TEST_P(XmpPlayer, RunsOnIntoItsLoopWithoutAGap) {
  const double loopAt = FirstPassSeconds();
  // The player loops and is cut off about five seconds past the loop point, so the restart is
  // rendered. For example, a first pass of 72.4 s gives a limit of 77.
  ASSERT_EQ(Render("-l -t " + std::to_string(int(loopAt) + 5)), 0) << Log();
  const wavprobe::Wav out = Output();
  ASSERT_GE(out.Seconds(), loopAt + 4.0);
  // Every tenth of a second around the restart still carries the music.
  const size_t window = size_t(out.sampleRate / 10);
  // From 2 s before to 3 s after the restart, each 0.1 s window (4410 samples at 44100 Hz) must
  // stay above −45 dB, so any silent gap fails.
  for (double t = loopAt - 2.0; t < loopAt + 3.0; t += 0.1) {
    const size_t from = size_t(t * out.sampleRate);
    EXPECT_GT(wavprobe::Db(wavprobe::Rms(out, from, from + window)), -45.0) << "at " << t << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(Songs, XmpPlayer, ::testing::ValuesIn(kSongs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
