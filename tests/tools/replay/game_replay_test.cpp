// Whole games: a game recorded by the scripted player plays back to the very
// same frames (every picture, the clock, the results), the seed comes from the
// recording's start, and a check against other results shows what differs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/replay/replay_commands.h"
#include "tools/replay/replay_file.h"
#include "tools/replay/summary.h"

namespace {

// Every command below takes this folder; when REEDWATER_BUILD_DIR is unset, the current directory
// "." is used instead.
std::string BuildDir() {
  const char* build = std::getenv("REEDWATER_BUILD_DIR");
  return build ? build : ".";
}

// The recording is made once for the whole suite and kept in static members, so every test in the
// suite reads the same recording and the same recorded summary.
class GameReplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // RecordScript fills recorded_ through the pointer and returns the recording, which is kept on
    // the heap until TearDownTestSuite.
    recording_ = new tools::Recording(
        tools::RecordScript("escape-no-name", BuildDir(), std::nullopt, 7'000'000, &recorded_));
  }
  static void TearDownTestSuite() {
    // The pointer is reset after the delete so nothing later in the run can reach the freed
    // recording.
    delete recording_;
    recording_ = nullptr;
  }
  static tools::Recording* recording_;
  static tools::Summary recorded_;
};
tools::Recording* GameReplayTest::recording_ = nullptr;
tools::Summary GameReplayTest::recorded_;

TEST_F(GameReplayTest, APlaybackShowsTheSamePicturesAndEndsTheSameWay) {
  // More than five events means the playback has real input to follow, not just a start and an
  // end.
  ASSERT_GT(recording_->events.size(), 5u);
  EXPECT_TRUE(recorded_.played);
  EXPECT_EQ(recorded_.ending, "by the game");
  EXPECT_EQ(recorded_.screen, "Exit?");
  // Through the text of the file, as a recording on disk would come back.
  tools::Recording read;
  std::string error;
  // The recording is turned into text and parsed again before playback, so the test plays what a
  // file on disk would give back; any parse message is printed on failure.
  ASSERT_TRUE(tools::ParseRecording(tools::FormatRecording(*recording_), read, error)) << error;
  const tools::Summary played = tools::PlayBack(read, BuildDir());
  // Results and run facts are compared as formatted text, so any difference shows up as a text
  // mismatch.
  EXPECT_EQ(tools::FormatResults(played), tools::FormatResults(recorded_));
  EXPECT_EQ(tools::FormatRunFacts(played), tools::FormatRunFacts(recorded_));
  EXPECT_GT(played.frames, 300u);
}

// A short game by hand: Escape on the menu asks "Exit?", Enter answers YES.
constexpr const char* kMenuAndOut =
    "reedwater-replay 1\n"
    "start 3000000\n"
    "settings none\n"
    "event 3500001 keydown 27 0 left 0 0 1 0\n"
    "event 3600001 keyup 27 0 left 0 0 1 0\n"
    "event 3900001 keydown 13 0 left 0 0 1 0\n"
    "event 4000001 keyup 13 0 left 0 0 1 0\n"
    "end 4000001\n";

TEST(ReplayCheckTest, ACheckAgainstOtherResultsFailsAndShowsTheLinesThatDiffer) {
  const std::string dir = ::testing::TempDir();
  const std::string file = dir + "/menu.rec", expected = dir + "/menu.expected";
  // The temporary stream is flushed and closed at the end of this statement, before CheckCommand
  // opens the file.
  std::ofstream(file) << kMenuAndOut;
  ::testing::internal::CaptureStdout();
  // The call with true must leave the expected file behind, because it is read back below; the
  // call with false then compares against it and reports "as expected".
  ASSERT_EQ(tools::CheckCommand(file, expected, BuildDir(), true), 0);
  EXPECT_EQ(tools::CheckCommand(file, expected, BuildDir(), false), 0);
  EXPECT_NE(::testing::internal::GetCapturedStdout().find("as expected"), std::string::npos);
  std::ifstream in(expected);
  const std::string results((std::istreambuf_iterator<char>(in)), {});
  // Only the part before "table:" is compared here: three lines, with no level or score in this
  // short game.
  EXPECT_EQ(results.substr(0, results.find("table:")), "screen: Exit?\nlevel: none\nscore: none\n");

  std::string changed = results;
  // The first "1000" is the Anonymous score in the table, so the expected file now says 1001 while
  // the playback still gives 1000.
  changed.replace(changed.find("1000"), 4, "1001");
  std::ofstream(expected, std::ios::trunc) << changed;
  ::testing::internal::CaptureStdout();
  // A mismatch makes the check return 1, and the diff shows the expected line with "-" and the
  // actual line with "+".
  EXPECT_EQ(tools::CheckCommand(file, expected, BuildDir(), false), 1);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("(- expected, + actual):\n-  1. Anonymous          1001\n"
                     "+  1. Anonymous          1000\n"),
            std::string::npos)
      << out;
  std::filesystem::remove(file);
  std::filesystem::remove(expected);
}

// An empty diff means the texts are equal; a changed line becomes a "-" line and a "+" line; an
// extra line gets only "+", and a missing line gets only "-".
TEST(SummaryTest, LineDiffPairsEachChangedLineWithItsReplacement) {
  struct Case {
    std::string expected, actual, diff;
  } cases[] = {
      {"a\nb\n", "a\nb\n", ""},
      {"a\nb\n", "a\nc\n", "-b\n+c\n"},
      {"a\n", "a\nb\n", "+b\n"},
      {"a\nb\n", "a\n", "-b\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tools::LineDiff(c.expected, c.actual), c.diff) << c.expected << "|" << c.actual;
}

// Unset level and score print as "none"; table rows are numbered, with the name padded and the
// score right-aligned.
TEST(SummaryTest, ResultsListTheTableAndSayNoneBeforeAnyGame) {
  tools::Summary s;
  s.screen = "Menu";
  s.table = {{"Ann", 1000}, {"Bob", 20}};
  EXPECT_EQ(tools::FormatResults(s),
            "screen: Menu\nlevel: none\nscore: none\ntable:\n"
            "  1. Ann                1000\n  2. Bob                  20\n");
}

// Every pixel has the same colour, and only the lowest bit of the first pixel changes, so the two
// hashes may differ only if every pixel is taken in; each Add counts one picture.
TEST(SummaryTest, EveryPictureCountsAndAPixelChangeShowsInTheHash) {
  std::vector<uint32_t> picture(800 * 600, 0x102030);
  tools::PictureHash a, b;
  a.Add(picture.data(), 800, 600, 800);
  picture[0] = 0x102031;
  b.Add(picture.data(), 800, 600, 800);
  EXPECT_NE(a.Value(), b.Value());
  EXPECT_EQ(a.Pictures(), 1u);
}

}  // namespace
