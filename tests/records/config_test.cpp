/*
 * Tests the records module's 240-byte config record and its ten-entry high-score table. It covers
 * encoding and decoding at fixed offsets, names shifted by entry number on disk only, and scores
 * stored XOR 27183 but compared as plain values. It also covers sorting, insertion, and LoadConfig
 * and SaveConfig against a temporary directory. The ConfigFile fixture points core::AppPath at a
 * fresh directory for each test and installs message boxes that record rather than show. Tests can
 * then check both the file's bytes and the boxes a failure raises, and TearDown undoes both. Tests
 * without the fixture change the global Cfg and call ResetConfig when done.
 */
#include "records/config.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/paths.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

using records::Cfg;
using records::MaskedScore;
using records::PlainScore;

using Bytes = std::vector<uint8_t>;

// Remembers every box instead of showing it.
class RecordingBoxes : public platform::MessageBoxes {
 public:
  // Keeps each title and text pair, and answers Ok so the code that raised the box carries on.
  platform::MessageBoxResult Show(const std::string& title, const std::string& text) override {
    shown.emplace_back(title, text);
    return platform::MessageBoxResult::Ok;
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing or unreadable file gives an empty vector, which tests compare against expected
  // bytes.
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Gives the bytes SaveConfig would write: names are scrambled before encoding. rec is taken by
// value, so the caller's record keeps its plain names.
Bytes Encoded(records::TConfigRec rec) {
  records::ScrambleNames(rec);
  auto bytes = records::EncodeConfigRec(rec);
  return Bytes(bytes.begin(), bytes.end());
}

records::TConfigRec Decoded(const Bytes& bytes) {
  // Reads the first 240 bytes; bytes must hold at least that many.
  return records::DecodeConfigRec(std::span<const uint8_t, 240>(bytes.data(), 240));
}

// A table of names A, B, C, ... with the given plain scores.
records::TScoreTable Table(const std::vector<uint32_t>& plainScores) {
  records::TScoreTable table;
  for (size_t i = 0; i < table.size(); ++i) {
    // Entry i gets the name 'A'+i, so entry 0 is "A" and entry 9 is "J". plainScores needs one
    // value for each entry.
    table[i].Name = std::string(1, char('A' + i));
    table[i].Score = MaskedScore(plainScores[i]);
  }
  return table;
}

// Joins the one-letter names, so an order reads like "JIHGFEDCBA".
std::string NameOrder(const records::TScoreTable& table) {
  std::string order;
  for (const auto& entry : table)
    order += entry.Name;
  return order;
}

std::vector<uint32_t> PlainScores(const records::TScoreTable& table) {
  std::vector<uint32_t> scores;
  for (const auto& entry : table)
    scores.push_back(PlainScore(entry.Score));
  return scores;
}

class ConfigFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name carries the process id and the test name, so tests and runs cannot
    // collide. Any old contents are removed first.
    dir_ = std::filesystem::temp_directory_path() /
           ("reedwater-records-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    savedAppPath_ = core::AppPath;
    core::AppPath = dir_.string() + "/";
    savedServices_ = platform::Current();
    // Copies the current services so that only the message boxes are replaced.
    platform::Services services = savedServices_;
    services.messageBoxes = &boxes_;
    platform::Install(services);
    records::ResetConfig();
  }

  void TearDown() override {
    platform::Install(savedServices_);
    core::AppPath = savedAppPath_;
    records::ResetConfig();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path ConfigPath() const { return dir_ / "Config.cfg"; }

  // Stands in for the display switch: the real one saves after switching.
  std::function<void()> CountingApplyWindowMode() {
    return [this] {
      // The count lets tests check whether LoadConfig asked for the switch, and how often.
      ++windowModeCalls_;
      records::SaveConfig();
    };
  }

  size_t FilesInDir() const {
    // Counts entries in the test directory, so a test can check that no second file was left
    // behind.
    return size_t(std::distance(std::filesystem::directory_iterator(dir_), {}));
  }

  std::filesystem::path dir_;
  std::string savedAppPath_;
  platform::Services savedServices_;
  RecordingBoxes boxes_;
  int windowModeCalls_ = 0;
};

// The default record, byte by byte.
Bytes DefaultRecordBytes() {
  Bytes b(240, 0);
  b[0] = 1;  // MusicOn
  b[1] = 1;  // SoundOn
  // Writes a length-prefixed text: a length byte at `at`, then the characters after it.
  auto put = [&](size_t at, const std::string& text) {
    b[at] = uint8_t(text.size());
    for (size_t k = 0; k < text.size(); ++k)
      b[at + 1 + k] = uint8_t(text[k]);
  };
  put(15, "GAME");
  put(24, "ANONIM");
  put(33, "5");
  // Entries start at 36 and are 20 bytes apart: a length byte, 15 name bytes, and a 4-byte
  // little-endian score at +16. Each name byte is raised by the entry number n, so 'A' in entry 1
  // is stored as 'B'. Scores run from 1000 down to 100, stored XOR 27183.
  for (uint32_t n = 1; n <= 10; ++n) {
    size_t at = 36 + 20 * (n - 1);
    b[at] = 9;
    std::string name = "Anonymous";
    for (size_t k = 0; k < name.size(); ++k)
      b[at + 1 + k] = uint8_t(name[k] + n);
    uint32_t score = ((11 - n) * 100) ^ 27183;
    for (int k = 0; k < 4; ++k)
      b[at + 16 + k] = uint8_t(score >> (8 * k));
  }
  b[236] = 5;  // SpareByte
  return b;
}

// With no file present, LoadConfig writes the default record. The defaults are full screen
// (Windowed 0), so the switch runs once, and only the one file exists afterwards.
TEST_F(ConfigFile, FirstRunWritesTheDefaultRecordAndGoesFullScreen) {
  records::LoadConfig(CountingApplyWindowMode());

  EXPECT_EQ(ReadFile(ConfigPath()), DefaultRecordBytes());
  EXPECT_EQ(Cfg.MusicOn, 1);
  EXPECT_EQ(Cfg.SoundOn, 1);
  EXPECT_EQ(Cfg.Windowed, 0);
  EXPECT_EQ(Cfg.AddText, "");
  EXPECT_EQ(Cfg.Scores[0].Name, "Anonymous");
  EXPECT_EQ(PlainScores(Cfg.Scores),
            (std::vector<uint32_t>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));
  EXPECT_EQ(windowModeCalls_, 1);
  EXPECT_TRUE(boxes_.shown.empty());
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(ConfigFile, AShortFileIsReplacedByTheDefaults) {
  // Byte 3 (SendScore) is the one field a short file still fills.
  struct Case {
    size_t size;
    uint8_t expectedSendScore;
  };
  // Every byte is 0xAA. A 3-byte file stops before byte 3, so SendScore keeps its default of 0.
  // From 4 bytes on, 0xAA is nonzero and reads as 1. In every case the file is rewritten as the
  // defaults plus that SendScore value.
  for (Case c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{239, 1}}) {
    SCOPED_TRACE(c.size);
    records::ResetConfig();
    Bytes shortFile(c.size, 0xAA);
    WriteFile(ConfigPath(), shortFile);

    records::LoadConfig(nullptr);

    records::TConfigRec expected;
    records::SetConfigDefaults(expected);
    expected.SendScore = c.expectedSendScore;
    EXPECT_EQ(Cfg, expected);
    EXPECT_EQ(ReadFile(ConfigPath()), Encoded(expected));
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

// Bytes past 240 are ignored. The record is windowed, so the switch does not run and the 300-byte
// file stays exactly as it was.
TEST_F(ConfigFile, OnlyTheFirstRecordOfALongerFileIsRead) {
  records::TConfigRec stored;
  records::SetConfigDefaults(stored);
  stored.Windowed = 1;
  stored.AddText = "Hello";
  Bytes file = Encoded(stored);
  file.resize(300, 0xEE);
  WriteFile(ConfigPath(), file);

  records::LoadConfig(CountingApplyWindowMode());

  EXPECT_EQ(Cfg, stored);
  EXPECT_EQ(windowModeCalls_, 0);
  EXPECT_EQ(ReadFile(ConfigPath()), file);  // windowed: nothing written
}

// Byte k of entry n's name is stored plus n. "Bob" in entry 3 (offset 76) becomes 66+3, 111+3,
// 98+3 = 69, 114, 101, and in entry 10 (offset 216) it becomes 76, 121, 108. Cfg keeps the plain
// names, and a windowed save then load gives them back.
TEST_F(ConfigFile, NamesAreShiftedByTheirEntryNumberOnDiskOnly) {
  Cfg.Scores[2].Name = "Bob";
  Cfg.Scores[9].Name = "Bob";
  ASSERT_TRUE(records::SaveConfig());

  Bytes file = ReadFile(ConfigPath());
  ASSERT_EQ(file.size(), 240u);
  EXPECT_EQ(Bytes(file.begin() + 76, file.begin() + 80), (Bytes{3, 69, 114, 101}));
  EXPECT_EQ(Bytes(file.begin() + 216, file.begin() + 220), (Bytes{3, 76, 121, 108}));
  EXPECT_EQ(Cfg.Scores[2].Name, "Bob");
  EXPECT_EQ(Cfg.Scores[9].Name, "Bob");

  Cfg.Windowed = 1;
  ASSERT_TRUE(records::SaveConfig());
  records::ResetConfig();
  records::LoadConfig(nullptr);
  EXPECT_EQ(Cfg.Scores[2].Name, "Bob");
  EXPECT_EQ(Cfg.Scores[9].Name, "Bob");
}

// Expected layout: flags at 0–3; AddText at 4 with a length byte and 10 bytes; spare texts at 15
// and 24 with 8 bytes each, and at 33 with 2 bytes; entries at 36–235; SpareByte at 236; zeros at
// 237–239. EncodeConfigRec itself does not shift names, so entry 1's 'A' stays 'A' at 37. The
// score 0x11223344 is written low byte first from offset 52.
TEST(ConfigRec, EveryFieldSitsAtItsOffset) {
  records::TConfigRec rec;
  rec.MusicOn = 1;
  rec.SoundOn = 0;
  rec.Windowed = 1;
  rec.SendScore = 1;
  rec.AddText = "Hi";
  rec.SpareText1 = "ab";
  rec.SpareText2 = "cde";
  rec.SpareText3 = "f";
  records::ResetScoreTable(rec.Scores, 100);
  rec.Scores[0].Score = 0x11223344;
  rec.Scores[9].Name = "Z";
  rec.Scores[9].Score = 0xA1B2C3D4;
  rec.SpareByte = 0x77;
  auto bytes = records::EncodeConfigRec(rec);

  struct Case {
    size_t offset;
    uint8_t value;
  };
  const Case cases[] = {
      {0, 1},      {1, 0},     {2, 1},      {3, 1},                             // flags
      {4, 2},      {5, 'H'},   {6, 'i'},    {7, 0},                             // AddText
      {15, 2},     {16, 'a'},  {17, 'b'},   {24, 3},     {25, 'c'},   {33, 1},  // spare texts
      {34, 'f'},   {36, 9},    {37, 'A'},   {52, 0x44},  {53, 0x33},  {54, 0x22},  {55, 0x11},
      {216, 1},    {217, 'Z'}, {232, 0xD4}, {233, 0xC3}, {234, 0xB2}, {235, 0xA1},  // entry 10
      {236, 0x77}, {237, 0},   {238, 0},    {239, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(bytes[c.offset], c.value) << "offset " << c.offset;

  EXPECT_EQ(records::DecodeConfigRec(bytes), rec);
}

TEST(ConfigRec, TooLongTextLengthsReadAsTheWholeFieldAndNoFurther) {
  Bytes bytes(240, 0);
  // Fills every byte with a letter cycling a–z, so any byte read past a field's end would show in
  // the result.
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = uint8_t('a' + i % 26);
  struct Field {
    size_t offset;
    size_t capacity;
    std::string records::TConfigRec::*text;
  };
  const Field fields[] = {{4, 10, &records::TConfigRec::AddText},
                          {15, 8, &records::TConfigRec::SpareText1},
                          {24, 8, &records::TConfigRec::SpareText2},
                          {33, 2, &records::TConfigRec::SpareText3}};
  // Each text length byte is set to 255, and each name length to 16 + 20n, all beyond their
  // fields. Decoding must take exactly the field's capacity, for example 10 bytes from offset 5
  // for AddText, and nothing from the next field.
  for (const Field& f : fields)
    bytes[f.offset] = 255;
  for (size_t n = 0; n < 10; ++n)
    bytes[36 + 20 * n] = uint8_t(16 + n * 20);

  records::TConfigRec rec = Decoded(bytes);

  auto fieldBytes = [&](size_t offset, size_t capacity) {
    return std::string(bytes.begin() + std::ptrdiff_t(offset) + 1,
                       bytes.begin() + std::ptrdiff_t(offset + 1 + capacity));
  };
  for (const Field& f : fields) {
    EXPECT_EQ(rec.*(f.text), fieldBytes(f.offset, f.capacity)) << "offset " << f.offset;
  }
  for (size_t n = 0; n < 10; ++n) {
    EXPECT_EQ(rec.Scores[n].Name, fieldBytes(36 + 20 * n, 15)) << "entry " << n + 1;
  }
}

// With a length of 200 on the last entry, only its 15 name bytes are read, and the score after
// them still decodes as 1. The record is windowed, so nothing rewrites the file.
TEST_F(ConfigFile, AnOverlongNameInTheLastEntryLoadsAsFifteenCharacters) {
  records::TConfigRec stored;
  records::SetConfigDefaults(stored);
  stored.Windowed = 1;
  stored.Scores[9].Name = "ABCDEFGHIJKLMNO";
  stored.Scores[9].Score = MaskedScore(1);
  Bytes file = Encoded(stored);
  file[216] = 200;  // a length the 15-byte field has no room for
  WriteFile(ConfigPath(), file);

  records::LoadConfig(nullptr);

  EXPECT_EQ(Cfg.Scores[9].Name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(PlainScore(Cfg.Scores[9].Score), 1u);
}

// Decoding reads any nonzero flag byte as 1 (7, 255 and 2 here), and encoding writes any nonzero
// flag as 1, so 9 is written as 1.
TEST(ConfigRec, FlagsReadAsOneWhenNotZeroAndAreWrittenAsZeroOrOne) {
  Bytes bytes(240, 0);
  bytes[0] = 7;
  bytes[1] = 0;
  bytes[2] = 255;
  bytes[3] = 2;
  records::TConfigRec rec = Decoded(bytes);
  EXPECT_EQ(rec.MusicOn, 1);
  EXPECT_EQ(rec.SoundOn, 0);
  EXPECT_EQ(rec.Windowed, 1);
  EXPECT_EQ(rec.SendScore, 1);

  rec.MusicOn = 9;
  auto written = records::EncodeConfigRec(rec);
  EXPECT_EQ(written[0], 1);
}

// AddText keeps 10 of its 13 characters and the name keeps 15 of its 19. The cut write does not
// reach SpareText1, which keeps its default.
TEST(ConfigRec, TextsLongerThanTheirFieldAreCutWhenWritten) {
  records::TConfigRec rec;
  rec.AddText = "0123456789ABC";
  rec.Scores[0].Name = "ABCDEFGHIJKLMNOPQRS";
  records::TConfigRec read = records::DecodeConfigRec(records::EncodeConfigRec(rec));
  EXPECT_EQ(read.AddText, "0123456789");
  EXPECT_EQ(read.Scores[0].Name, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(read.SpareText1, "GAME");  // the next field is untouched
}

// The expected orders follow this rule: each position in turn takes the first greatest score among
// the entries from there on, by swapping the two. For {2,1,2,3}, D swaps with A to give D,B,C,A.
// Then C, the first of the remaining 2s, swaps with B to give D,C,B,A. Then A swaps with B to give
// DCAB.
TEST(SortScores, KeepsTheFirstGreatestRule) {
  struct Case {
    const char* what;
    std::vector<uint32_t> scores;  // for names A to J
    std::string order;
  };
  const Case cases[] = {
      // C is swapped with A, which puts B before A though they are equal.
      {"equal scores change order", {5, 5, 9, 1, 1, 1, 1, 1, 1, 1}, "CBADEFGHIJ"},
      {"the first of equal greatest wins", {9, 9, 9, 1, 1, 1, 1, 1, 1, 1}, "ABCDEFGHIJ"},
      {"ascending", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "JIHGFEDCBA"},
      {"swaps move equal entries apart", {2, 1, 2, 3, 0, 0, 0, 0, 0, 0}, "DCABEFGHIJ"},
      // 27183 masks to 0 and 1 to 27182: masked values would sort the other way.
      {"unmasked, unsigned", {1, 27183, 0x80000000u, 0xFFFFFFFFu, 0, 0, 0, 0, 0, 0}, "DCBAEFGHIJ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Cfg.Scores = Table(c.scores);
    records::SortScores();
    EXPECT_EQ(NameOrder(Cfg.Scores), c.order);
    std::vector<uint32_t> sorted = PlainScores(Cfg.Scores);
    // Whatever the tie order, the plain scores must end up non-increasing.
    EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));
  }
  records::ResetConfig();
}

// Entry n holds (11 − n) × step, stored XOR 27183, so a step of 100 gives 1000 down to 100.
TEST(ResetScores, FillsTheTableWithAnonymousSteps) {
  for (uint32_t step : {100u, 1000u}) {
    records::ResetScores(step);
    for (uint32_t n = 1; n <= 10; ++n) {
      EXPECT_EQ(Cfg.Scores[n - 1].Name, "Anonymous");
      EXPECT_EQ(Cfg.Scores[n - 1].Score, ((11 - n) * step) ^ 27183u);
    }
  }
  records::ResetConfig();
}

// A new score goes below every entry that is equal or greater, and the last entry drops off. 700
// lands at place 5, below the existing 700. 100 only equals the lowest score, so it does not
// qualify, while 101 takes place 10. InsertScore returns the 1-based place, or 0.
TEST(InsertScore, PutsTheScoreBelowEveryEqualOrGreaterEntry) {
  struct Case {
    uint32_t plain;
    int place;  // 0: does not qualify
    std::vector<uint32_t> after;
  };
  const Case cases[] = {
      {100, 0, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
      {101, 10, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 101}},
      {700, 5, {1000, 900, 800, 700, 700, 600, 500, 400, 300, 200}},
      {5000, 1, {5000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
      // Masks to 0, below every masked score: compared unmasked it is the best.
      {27183, 1, {27183, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain);
    records::ResetScores(100);
    EXPECT_EQ(records::ScoreQualifies(MaskedScore(c.plain)), c.place != 0);
    EXPECT_EQ(records::InsertScore("Newcomer", MaskedScore(c.plain)), c.place);
    EXPECT_EQ(PlainScores(Cfg.Scores), c.after);
    for (size_t i = 0; i < 10; ++i) {
      EXPECT_EQ(Cfg.Scores[i].Name, int(i) + 1 == c.place ? "Newcomer" : "Anonymous");
    }
  }
  records::ResetConfig();
}

// Names are cut to 12 characters on insert, so the 14-letter name keeps 12. After a save and
// reload, both inserted names are in place, and the two inserts have pushed the defaults down to
// 300 in last place.
TEST_F(ConfigFile, ATwelveCharacterNameIsStoredWhole) {
  EXPECT_EQ(records::InsertScore("Abcdefghijkl", MaskedScore(2000)), 1);
  EXPECT_EQ(records::InsertScore("Mnopqrstuvwxyz", MaskedScore(3000)), 1);
  EXPECT_EQ(Cfg.Scores[0].Name, "Mnopqrstuvwx");  // cut to 12
  Cfg.Windowed = 1;
  ASSERT_TRUE(records::SaveConfig());

  records::ResetConfig();
  records::LoadConfig(nullptr);
  EXPECT_EQ(Cfg.Scores[0].Name, "Mnopqrstuvwx");
  EXPECT_EQ(Cfg.Scores[1].Name, "Abcdefghijkl");
  EXPECT_EQ(PlainScore(Cfg.Scores[9].Score), 300u);
}

// The failed save must leave the earlier file unchanged byte for byte, keep Cfg as it was in
// memory, leave no second file, and raise exactly one box naming Config.cfg.
TEST_F(ConfigFile, ASaveCutOffHalfWayKeepsTheOldFileAndTheValues) {
  ASSERT_TRUE(records::SaveConfig());
  Bytes before = ReadFile(ConfigPath());
  records::InsertScore("Winner", MaskedScore(99999));
  Cfg.AddText = "changed";
  records::TConfigRec inMemory = Cfg;

  // A file size limit stops the write after 100 bytes, as a full disk would.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 100;
  setrlimit(RLIMIT_FSIZE, &small);
  bool written = records::SaveConfig();
  // Restored before any check, so the small limit cannot outlive the save it was set for.
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(ConfigPath()), before);
  EXPECT_EQ(Cfg, inMemory);
  EXPECT_EQ(FilesInDir(), 1u);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].first, "Reedwater");
  EXPECT_NE(boxes_.shown[0].second.find("Can't save file Config.cfg"), std::string::npos);
}

TEST_F(ConfigFile, ASaveWhereNoFileCanBeMadeSaysSo) {
  // The directory does not exist, so no file can be created and the save fails without changing
  // Cfg.
  core::AppPath = (dir_ / "missing" / "").string();
  records::TConfigRec inMemory = Cfg;
  EXPECT_FALSE(records::SaveConfig());
  EXPECT_EQ(Cfg, inMemory);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_NE(boxes_.shown[0].second.find("Config.cfg"), std::string::npos);
}

TEST_F(ConfigFile, ADefaultSaveThatFailsAtStartStillLeavesTheDefaults) {
  core::AppPath = (dir_ / "missing" / "").string();
  // At start the default save fails. The full-screen switch still runs, and its own save fails
  // too, so two boxes are raised while Cfg holds the defaults.
  records::LoadConfig(CountingApplyWindowMode());
  records::TConfigRec expected;
  records::SetConfigDefaults(expected);
  EXPECT_EQ(Cfg, expected);
  EXPECT_EQ(windowModeCalls_, 1);
  EXPECT_EQ(boxes_.shown.size(), 2u);  // the default save and the full-screen save
}

TEST_F(ConfigFile, AFileThatWouldNotCloseIsDeletedAndTheReadValuesKept) {
  records::TConfigRec stored;
  records::SetConfigDefaults(stored);
  stored.Windowed = 1;
  stored.Scores = Table({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  WriteFile(ConfigPath(), Encoded(stored));
  records::TConfigFileRead read = records::ReadConfigFile(ConfigPath().string());
  ASSERT_FALSE(read.Failed);
  // The read succeeded; marking the close as failed makes LoadConfigFrom delete the file and ask
  // the user to delete it. It keeps the values read, sorted from ascending 1–10 into JIHGFEDCBA.
  // The record is windowed, so the switch does not run.
  read.CloseFailed = true;

  records::LoadConfigFrom(ConfigPath().string(), read, CountingApplyWindowMode());

  EXPECT_FALSE(std::filesystem::exists(ConfigPath()));
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0],
            std::make_pair(std::string("Reedwater"), std::string("Please delete file Config.cfg")));
  EXPECT_EQ(NameOrder(Cfg.Scores), "JIHGFEDCBA");
  EXPECT_EQ(Cfg.Windowed, 1);
  EXPECT_EQ(windowModeCalls_, 0);
}

// The stored table is ascending and starts full screen. The switch's save writes the sorted table,
// so Bob (score 10) moves from entry 10 to entry 1. Reading the file back and unscrambling the
// names must match Cfg.
TEST_F(ConfigFile, AnUnsortedTableIsSortedAndRewrittenWhenStartingFullScreen) {
  records::TConfigRec stored;
  records::SetConfigDefaults(stored);
  stored.Windowed = 0;
  stored.Scores = Table({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  stored.Scores[9].Name = "Bob";  // the best, stored as entry 10
  WriteFile(ConfigPath(), Encoded(stored));

  records::LoadConfig(CountingApplyWindowMode());

  EXPECT_EQ(windowModeCalls_, 1);
  Bytes file = ReadFile(ConfigPath());
  ASSERT_EQ(file.size(), 240u);
  // Bob is entry 1 now, shifted by 1; "A" went from entry 1 to entry 10.
  EXPECT_EQ(Bytes(file.begin() + 36, file.begin() + 40), (Bytes{3, 67, 112, 99}));
  EXPECT_EQ(Bytes(file.begin() + 216, file.begin() + 218), (Bytes{1, 'A' + 10}));
  records::TConfigRec reread = Decoded(file);
  records::UnscrambleNames(reread);
  EXPECT_EQ(reread, Cfg);
  EXPECT_EQ(PlainScores(Cfg.Scores), (std::vector<uint32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
}

}  // namespace
