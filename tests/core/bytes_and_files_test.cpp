/*
 * Tests the core byte and file helpers: ByteReader and ByteWriter for little-endian values, path
 * translation under AppPath, and whole-file reading and atomic writing. Each atomic-write test
 * runs in its own temporary folder, which is emptied before and removed after. One test lowers the
 * process's file-size limit so that a write fails part way, then restores the limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/file_io.h"
#include "core/le_bytes.h"
#include "core/paths.h"

namespace {

TEST(ByteReader, ReadsLittleEndianAndRefusesToReadPastTheEnd) {
  // Layout: 0x01 is the U8, then 34 12 is the U16 0x1234 with its low byte first, then 78 56 34 12
  // is 0x12345678, and 0xFF is left over as the one remaining byte.
  const uint8_t bytes[] = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFF};
  core::ByteReader r(bytes);
  EXPECT_EQ(r.U8(), 0x01);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.U32(), 0x12345678u);
  EXPECT_EQ(r.Remaining(), 1u);
  // A U16 needs two bytes but only one is left, so the read throws. The I8 that follows still
  // reads 0xFF as -1, which shows the failed read did not move the position.
  EXPECT_THROW(r.U16(), core::ReadPastEnd);
  EXPECT_EQ(r.I8(), -1);  // the failed read took nothing
  EXPECT_TRUE(r.AtEnd());
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
  core::ByteWriter w;
  w.U8(7);
  w.U16(0xBEEF);
  w.I32(-2);
  core::ByteReader r(w.Data());
  EXPECT_EQ(r.U8(), 7);
  EXPECT_EQ(r.U16(), 0xBEEF);
  EXPECT_EQ(r.I32(), -2);
}

TEST(Paths, WindowsStyleNamesBecomeNativeUnderAppPath) {
  core::AppPath = "/opt/game/";
  EXPECT_EQ(core::AppFile("Data\\MenuImgs.dxg"), "/opt/game/Data/MenuImgs.dxg");
  EXPECT_EQ(core::NativePath("Sound\\1.xm"), "Sound/1.xm");
  std::string dir = core::ExecutableDirectory();
  EXPECT_EQ(dir.back(), '/');
}

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name carries the process id and the test name, so separate runs and separate
    // tests never share a folder. remove_all first clears anything left by an earlier run that
    // stopped before TearDown.
    dir_ = std::filesystem::temp_directory_path() /
           ("reedwater-core-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
  std::string path = (dir_ / "Config.cfg").string();
  const uint8_t a[] = {1, 2, 3}, b[] = {9};
  ASSERT_TRUE(core::WriteFileAtomically(path, a));
  ASSERT_TRUE(core::WriteFileAtomically(path, b));
  auto read = core::ReadWholeFile(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, std::vector<uint8_t>({9}));
  // Exactly one entry in the folder means the second write replaced the file and left no temporary
  // file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(AtomicWrite, AWriteCutOffHalfWayKeepsTheOldFile) {
  std::string path = (dir_ / "Config.cfg").string();
  const uint8_t old[] = {1, 2, 3};
  ASSERT_TRUE(core::WriteFileAtomically(path, old));

  // A file size limit makes the write stop after 2 bytes, as a full disk would.
  std::vector<uint8_t> bigger(100, 7);
  // Going past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring the signal
  // makes the write fail with an error instead. The saved limit is put back straight after the
  // write so that later file operations are not cut short.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 2;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string error;
  bool written = core::WriteFileAtomically(path, bigger, &error);
  setrlimit(RLIMIT_FSIZE, &saved);

  EXPECT_FALSE(written);
  // The error text must name the file it failed on, and the old three bytes must still be there.
  EXPECT_NE(error.find("Config.cfg"), std::string::npos);
  EXPECT_EQ(*core::ReadWholeFile(path), std::vector<uint8_t>({1, 2, 3}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST(ReadWholeFile, MissingFileGivesNothingAndAReason) {
  std::string error;
  EXPECT_FALSE(core::ReadWholeFile("/nonexistent/file", &error));
  EXPECT_NE(error.find("/nonexistent/file"), std::string::npos);
}

}  // namespace
