// The two composed modules: standard XM the game's player reads, a minute or
// more before they loop, seamless samples, and real melody, bass and rhythm.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "core/file_io.h"
#include "tests/tools/xm/xm_probe.h"
#include "tools/xmcompose/songs.h"

namespace {

struct Song {
  const char* file;
  tools::XmModule (*compose)();
};

void PrintTo(const Song& song, std::ostream* os) {
  *os << song.file;
}

const Song kSongs[] = {{"1.xm", tools::ComposeMenuSong}, {"2.xm", tools::ComposePlaySong}};

class ComposedSong : public ::testing::TestWithParam<Song> {
 protected:
  std::vector<uint8_t> bytes_ = tools::WriteXm(GetParam().compose());
  xmprobe::Module m_ = xmprobe::Parse(bytes_);

  // Notes (MIDI) of each cell in play order, first pass, with their channel and instrument.
  template <typename Fn>
  void ForEachNote(Fn fn) const {
    for (int o : m_.order)
      for (const auto& row : m_.patterns[size_t(o)].cells)
        for (size_t ch = 0; ch < row.size(); ++ch)
          if (row[ch].note >= 1 && row[ch].note <= 96)
            fn(int(ch), row[ch].instrument, row[ch].note + 11);
  }
};

TEST_P(ComposedSong, IsAStandardModuleThatKeepsItsTempo) {
  EXPECT_EQ(m_.id, "Extended Module: ");
  EXPECT_EQ(m_.version, 0x0104);
  EXPECT_EQ(m_.channels % 2, 0);
  EXPECT_LE(m_.channels, 32);
  // No tempo changes, jumps or breaks: the song's length is its rows.
  for (const auto& p : m_.patterns)
    for (const auto& row : p.cells)
      for (const auto& c : row) {
        EXPECT_NE(c.effect, 0x0F);
        EXPECT_NE(c.effect, 0x0B);
        EXPECT_NE(c.effect, 0x0D);
      }
}

TEST_P(ComposedSong, PlaysOverAMinuteBeforeItLoopsAndItsLoopLastsAMinute) {
  ASSERT_GE(m_.restart, 0);
  ASSERT_LT(m_.restart, m_.songLength);
  EXPECT_GE(xmprobe::PlaySeconds(m_), 60.0);
  EXPECT_GE(xmprobe::PlaySeconds(m_, m_.restart), 60.0);
}

TEST_P(ComposedSong, EveryNoteHasAnInstrumentThatStartsAndLoopsWithoutAClick) {
  ForEachNote([&](int, int instrument, int) {
    ASSERT_GE(instrument, 1);
    ASSERT_LE(size_t(instrument), m_.instruments.size());
  });
  for (const auto& ins : m_.instruments) {
    SCOPED_TRACE(ins.name);
    ASSERT_FALSE(ins.samples.empty());
    const xmprobe::Sample& s = ins.samples[0];
    ASSERT_FALSE(s.data.empty());
    // A note starts from silence: the sample does, or the envelope fades it in.
    const bool fadesIn = !ins.volumePoints.empty() && ins.volumePoints[0].second == 0;
    EXPECT_TRUE(fadesIn || std::abs(s.data[0]) < 300) << s.data[0];
    // Released notes end smoothly: an envelope with a sustain point falling to 0.
    EXPECT_EQ(ins.volumeType & 3, 3);
    EXPECT_EQ(ins.volumePoints.back().second, 0);
    if ((s.type & 3) == 0) continue;
    const size_t start = s.loopStartBytes / 2;
    const size_t end = start + s.loopLengthBytes / 2;
    ASSERT_LE(end, s.data.size());
    // The jump from the loop's end back to its start is no bigger than the
    // steps inside the loop.
    int largestStep = 0;
    for (size_t i = start + 1; i < end; ++i)
      largestStep = std::max(largestStep, std::abs(s.data[i] - s.data[i - 1]));
    EXPECT_LE(std::abs(s.data[start] - s.data[end - 1]), largestStep + 2);
  }
}

TEST_P(ComposedSong, HasAMelodyABassLineAndARhythm) {
  std::set<int> melodyPitches;
  int bassNotes = 0;
  std::map<int, int> drumHits;  // channel -> hits at C-4 of unpitched instruments
  ForEachNote([&](int channel, int, int midi) {
    if (midi >= 72) melodyPitches.insert(midi);
    if (midi < 52) ++bassNotes;
    if (midi == 60) ++drumHits[channel];
  });
  const double bars = xmprobe::PlaySeconds(m_) / (m_.speed * 2.5 / m_.bpm) / 16.0;
  EXPECT_GE(melodyPitches.size(), 8u);
  EXPECT_GE(bassNotes, bars * 2);
  int busiest = 0;
  for (const auto& [channel, hits] : drumHits)
    busiest = std::max(busiest, hits);
  EXPECT_GE(busiest, bars * 4);
}

TEST_P(ComposedSong, NoHeldNoteHangsOnWhereItsPartRests) {
  // Instruments whose sample loops sound until released.
  std::vector<bool> sustains(m_.instruments.size() + 1, false);
  for (size_t i = 0; i < m_.instruments.size(); ++i)
    sustains[i + 1] = (m_.instruments[i].samples[0].type & 3) != 0;
  // Play order once through and on into the loop.
  std::vector<int> order = m_.order;
  order.insert(order.end(), m_.order.begin() + m_.restart, m_.order.end());
  std::vector<int> sounding(size_t(m_.channels), 0);  // instrument, 0 = none
  std::vector<int> since(size_t(m_.channels), 0);     // rows since its note began
  for (int o : order)
    for (const auto& row : m_.patterns[size_t(o)].cells)
      for (size_t ch = 0; ch < row.size(); ++ch) {
        const xmprobe::Cell& c = row[ch];
        if (c.note == 97) sounding[ch] = 0;
        if (c.note >= 1 && c.note <= 96) {
          sounding[ch] = c.instrument;
          since[ch] = 0;
        }
        if (sounding[ch] && sustains[size_t(sounding[ch])])
          ASSERT_LE(++since[ch], 32) << "channel " << ch << " in pattern " << o;
      }
}

TEST_P(ComposedSong, IsTheFileTheBuildLeavesInSound) {
  const auto file = core::ReadWholeFile(std::string(REEDWATER_SOUND_DIR) + "/" + GetParam().file);
  ASSERT_TRUE(file.has_value());
  EXPECT_TRUE(*file == bytes_);
}

INSTANTIATE_TEST_SUITE_P(Songs, ComposedSong, ::testing::ValuesIn(kSongs), [](const auto& info) {
  return std::string(info.param.file[0] == '1' ? "Menu" : "Play");
});

// Notes started per second over the first pass.
double NotesPerSecond(const tools::XmModule& song) {
  const xmprobe::Module m = xmprobe::Parse(tools::WriteXm(song));
  int notes = 0;
  for (int o : m.order)
    for (const auto& row : m.patterns[size_t(o)].cells)
      for (const auto& c : row)
        notes += c.note >= 1 && c.note <= 96;
  return notes / xmprobe::PlaySeconds(m);
}

TEST(Songs, TheMenuSongIsCalmerThanThePlaySong) {
  const tools::XmModule menu = tools::ComposeMenuSong();
  const tools::XmModule play = tools::ComposePlaySong();
  EXPECT_LT(menu.bpm, 100);
  EXPECT_GT(play.bpm, 115);
  EXPECT_LT(NotesPerSecond(menu) * 1.3, NotesPerSecond(play));
}

}  // namespace
