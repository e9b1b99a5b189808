/*
 * Holds the settings and score record in the global Cfg and moves it to and from Config.cfg.
 * ReadConfigFile reads up to one record and reports how that went. LoadConfigFrom then either
 * decodes the bytes and unscrambles the names, or falls back to the defaults and saves them at
 * once. After that it sorts the table and may switch to full screen. SaveConfig scrambles a copy,
 * so Cfg always keeps plain names. The table functions work on masked scores in Cfg.Scores and
 * compare them through PlainScore.
 */
#include "records/config.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <span>

#include "core/file_io.h"
#include "core/paths.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace records {
namespace {

constexpr const char* kConfigFileName = "Config.cfg";
constexpr const char* kBoxTitle = "Reedwater";

TConfigRec DefaultConfig() {
  TConfigRec rec;
  SetConfigDefaults(rec);
  return rec;
}

// When no message box service is installed, the text goes to standard error instead.
void ShowMessage(const std::string& text) {
  if (platform::MessageBoxes* boxes = platform::Current().messageBoxes) {
    boxes->Show(kBoxTitle, text);
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

}  // namespace

// Sane values from the start, for anything that looks before LoadConfig.
TConfigRec Cfg = DefaultConfig();

void ResetConfig() {
  Cfg = DefaultConfig();
}

TConfigFileRead ReadConfigFile(const std::string& path) {
  TConfigFileRead result;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;

  // Only the first record counts; anything after it is not looked at.
  result.Bytes.resize(kConfigRecSize);
  size_t done = 0;
  bool readError = false;
  // read may deliver fewer bytes than asked. EINTR retries; an error or end of file ends the loop.
  while (done < kConfigRecSize) {
    ssize_t n = read(fd, result.Bytes.data() + done, kConfigRecSize - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readError = true;
    if (n <= 0) break;
    done += size_t(n);
  }
  result.Bytes.resize(done);
  // For example, a 100-byte file gives Bytes of size 100 and Failed true.
  result.Failed = readError || done < kConfigRecSize;
  // A close failure is recorded only when the read itself succeeded.
  if (close(fd) != 0 && !result.Failed) result.CloseFailed = true;
  return result;
}

void LoadConfigFrom(const std::string& path, const TConfigFileRead& read,
                    const std::function<void()>& applyWindowMode) {
  if (read.Failed) {
    // A short file has filled the record's first bytes before the defaults
    // came in; SendScore is the one field the defaults leave alone.
    if (read.Bytes.size() > 3) Cfg.SendScore = read.Bytes[3] != 0 ? 1 : 0;
    SetConfigDefaults(Cfg);
    SaveConfig();
  } else {
    // Failed being false means exactly kConfigRecSize bytes were read, so the fixed-size span
    // covers the whole vector.
    Cfg = DecodeConfigRec(
        std::span<const uint8_t, kConfigRecSize>(read.Bytes.data(), kConfigRecSize));
    UnscrambleNames(Cfg);
    if (read.CloseFailed) {
      // The file can't be trusted any more; the next save writes it anew.
      unlink(path.c_str());
      ShowMessage("Please delete file Config.cfg");
    }
  }
  SortScores();
  // This runs after sorting, and only for a full-screen setting when a callback was given.
  if (Cfg.Windowed == 0 && applyWindowMode) applyWindowMode();
}

std::string ConfigFilePath() {
  return core::UserFile(kConfigFileName, core::UserFileKind::Settings);
}

void LoadConfig(const std::function<void()>& applyWindowMode) {
  std::string path = ConfigFilePath();
  LoadConfigFrom(path, ReadConfigFile(path), applyWindowMode);
}

bool SaveConfig() {
  TConfigRec stored = Cfg;
  ScrambleNames(stored);
  std::array<uint8_t, kConfigRecSize> bytes = EncodeConfigRec(stored);
  std::string error;
  if (core::WriteFileAtomically(ConfigFilePath(), bytes, &error)) return true;
  ShowMessage(
      "Can't save file Config.cfg. The settings and high scores on disk are as "
      "they were.\n\n" +
      error);
  return false;
}

void SortScores() {
  TScoreTable& table = Cfg.Scores;
  // This is a selection sort over the ten entries. It compares plain scores because XOR with the
  // mask does not keep their order.
  for (size_t i = 0; i + 1 < kScoreCount; ++i) {
    size_t best = i;
    for (size_t m = i + 1; m < kScoreCount; ++m) {
      if (PlainScore(table[m].Score) > PlainScore(table[best].Score)) best = m;
    }
    if (best != i) std::swap(table[i], table[best]);
  }
}

void ResetScores(uint32_t step) {
  ResetScoreTable(Cfg.Scores, step);
}

bool ScoreQualifies(uint32_t maskedScore) {
  return PlainScore(maskedScore) > PlainScore(Cfg.Scores[kScoreCount - 1].Score);
}

int InsertScore(const std::string& name, uint32_t maskedScore) {
  TScoreTable& table = Cfg.Scores;
  // i moves up from entry 10 while the new score beats entry i, and stops at the first entry from
  // the bottom that it does not beat.
  size_t i = kScoreCount;  // entry numbers, 1-based
  while (i >= 1 && PlainScore(maskedScore) > PlainScore(table[i - 1].Score))
    --i;
  // Example: with plain scores 1000 down to 100 and a new 550, i stops at 5 because 600 is not
  // beaten, so place is 6. A score that beats nothing leaves i at 10, which gives place 11.
  size_t place = i + 1;
  if (place > kScoreCount) return 0;

  // Entries from place to 9 move down one step, overwriting entry 10.
  for (size_t n = kScoreCount; n > place; --n)
    table[n - 1] = table[n - 2];
  table[place - 1].Name = name.substr(0, kEnteredNameLength);
  table[place - 1].Score = maskedScore;
  return int(place);
}

}  // namespace records
