/*
 * Checks the start counter kept in Ver.ini. NextStartCount advances MinorVer, Release and Build
 * with carries. CountStart reads the file, advances the count, writes it back and returns it.
 * IniDocument parses, reads and edits INI text in place. Each test gets its own folder named after
 * the process and the test, and Stored reads the counts back through IniDocument as a later start
 * would.
 */
#include "records/ver_ini.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "records/ini_file.h"

namespace {

using records::IniDocument;
using records::TStartCount;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class VerIni : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("reedwater-verini-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path Path() const { return dir_ / "Ver.ini"; }

  // The counts as a later start would read them back from the file.
  TStartCount Stored() const {
    IniDocument ini = IniDocument::Parse(ReadText(Path()));
    auto get = [&](const char* key) {
      auto value = ini.Get("Version Info", key);
      EXPECT_TRUE(value) << key;
      return value ? uint8_t(std::stoi(*value)) : uint8_t(0);
    };
    return {get("MinorVer"), get("Release"), get("Build")};
  }

  std::filesystem::path dir_;
};

// A field carries only when it equals exactly 10 after Build is raised: 7.10.3 gives Build 4, then
// Release 10 becomes 0 and MinorVer 8, while 0.12.3 keeps Release 12. Fields are eight bits, so
// 0.0.255 wraps Build to 0 with no carry, and 255.9.9 wraps to 0.0.0.
TEST(NextStartCount, CarriesBuildIntoReleaseAndReleaseIntoMinorVer) {
  struct Case {
    TStartCount before, after;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}},   {{0, 0, 8}, {0, 0, 9}},   {{0, 8, 9}, {0, 9, 0}},
      {{0, 9, 9}, {1, 0, 0}},   {{255, 9, 9}, {0, 0, 0}}, {{7, 10, 3}, {8, 0, 4}},
      {{0, 12, 3}, {0, 12, 4}}, {{0, 3, 12}, {0, 3, 13}}, {{0, 0, 255}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TStartCount got = records::NextStartCount(c.before);
    EXPECT_EQ(got, c.after) << int(c.before.MinorVer) << "." << int(c.before.Release) << "."
                            << int(c.before.Build) << " -> " << int(got.MinorVer) << "."
                            << int(got.Release) << "." << int(got.Build);
  }
}

// A missing file counts from 0.0.0 and is then written with all three keys.
TEST_F(VerIni, AMissingFileIsCreatedWithTheFirstStart) {
  EXPECT_EQ(records::CountStart(Path().string()), (TStartCount{0, 0, 1}));
  EXPECT_EQ(ReadText(Path()), "[Version Info]\nMinorVer=0\nRelease=0\nBuild=1\n");
}

TEST_F(VerIni, BuildNineReleaseNineBecomesTheNextMinorVersion) {
  WriteText(Path(), "[Version Info]\nMinorVer=0\nRelease=9\nBuild=9\n");
  EXPECT_EQ(records::CountStart(Path().string()), (TStartCount{1, 0, 0}));
  EXPECT_EQ(Stored(), (TStartCount{1, 0, 0}));
  EXPECT_EQ(records::CountStart(Path().string()), (TStartCount{1, 0, 1}));
}

// A value is read as its leading number after spaces and a sign, then cut to eight bits; no number
// counts as 0. Worked: 261 is 256 + 5, giving 6; -250 is 6 modulo 256, giving 7; 4294967301 is
// 2^32 + 5, giving 6.
TEST_F(VerIni, StoredNumbersCountByTheirLowEightBits) {
  struct Case {
    const char* build;
    uint8_t next;
  };
  const Case cases[] = {{"5", 6}, {"261", 6},  {" 3 ", 4}, {"2x", 3},        {"abc", 1},
                        {"", 1},  {"-250", 7}, {"+4", 5},  {"4294967301", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.build);
    WriteText(Path(), std::string("[Version Info]\nBuild=") + c.build + "\n");
    EXPECT_EQ(records::CountStart(Path().string()).Build, c.next);
  }
}

TEST_F(VerIni, OtherSectionsKeysAndCommentsAreKept) {
  WriteText(Path(),
            "; kept for the support desk\r\n"
            "[Player]\r\n"
            "Name=Ann\r\n"
            "\r\n"
            "[version info]\r\n"
            "build = 4\r\n"
            "Channel=beta\r\n"
            "\r\n"
            "[Other]\r\n"
            "Build=77\r\n");
  // Section and key match without regard to case. The Build line is rewritten in the code's
  // spelling, MinorVer and Release go after the section's last key and before its blank line, CRLF
  // endings are kept, and Build in [Other] is not touched.
  EXPECT_EQ(records::CountStart(Path().string()), (TStartCount{0, 0, 5}));
  EXPECT_EQ(ReadText(Path()),
            "; kept for the support desk\r\n"
            "[Player]\r\n"
            "Name=Ann\r\n"
            "\r\n"
            "[version info]\r\n"
            "Build=5\r\n"
            "Channel=beta\r\n"
            "MinorVer=0\r\n"
            "Release=0\r\n"
            "\r\n"
            "[Other]\r\n"
            "Build=77\r\n");
}

// The last line had no newline, so one is added, then a blank line and the whole section.
TEST_F(VerIni, AFileWithoutTheSectionGetsItAtTheEnd) {
  WriteText(Path(), "[Player]\nName=Ann");
  EXPECT_EQ(records::CountStart(Path().string()), (TStartCount{0, 0, 1}));
  EXPECT_EQ(ReadText(Path()),
            "[Player]\nName=Ann\n\n[Version Info]\nMinorVer=0\nRelease=0\nBuild=1\n");
}

TEST_F(VerIni, APlaceThatCannotBeWrittenIsLeftAlone) {
  // A folder that does not exist: counted from 0, nothing created.
  std::filesystem::path nowhere = dir_ / "missing" / "Ver.ini";
  EXPECT_EQ(records::CountStart(nowhere.string()), (TStartCount{0, 0, 1}));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));

  // Something that can't be read as a file stays as it is.
  std::filesystem::create_directories(Path() / "inside");
  EXPECT_EQ(records::CountStart(Path().string()), (TStartCount{0, 0, 1}));
  EXPECT_TRUE(std::filesystem::is_directory(Path() / "inside"));
}

// A leading UTF-8 byte order mark is skipped, keys and values are trimmed, and a later duplicate
// key is ignored.
TEST(IniDocument, FindsSectionsAndKeysWithoutRegardToCase) {
  IniDocument ini = IniDocument::Parse(
      "\xEF\xBB\xBF[A]\nx=1\n;y=2\n[B]\n  Key  =  some value  \nkey=second\n[a]\nz=3\n");
  EXPECT_EQ(ini.Get("a", "X"), "1");
  EXPECT_EQ(ini.Get("A", "y"), std::nullopt);    // a comment
  EXPECT_EQ(ini.Get("b", "key"), "some value");  // the first of two
  EXPECT_EQ(ini.Get("A", "z"), std::nullopt);    // only the first section counts
  EXPECT_EQ(ini.Get("C", "x"), std::nullopt);
}

TEST(IniDocument, SettingAKeyChangesOnlyItsLine) {
  const std::string text = "[A]\nx=1\n\n[B]\ny=2\n";
  IniDocument ini = IniDocument::Parse(text);
  // Unchanged text prints back byte for byte; a new key goes after its section's last key, before
  // the blank line.
  EXPECT_EQ(ini.Text(), text);
  ini.Set("A", "x", "10");
  ini.Set("A", "w", "5");
  ini.Set("B", "y", "20");
  EXPECT_EQ(ini.Text(), "[A]\nx=10\nw=5\n\n[B]\ny=20\n");
}

}  // namespace
