// The settings and local high-score record (Config.cfg, 240 bytes) and what is
// done with it. Cfg is the record's one home in memory; every part of the game
// reads and changes its fields there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace records {

// Every score, the angler's and the table's, is held XOR this mask.
constexpr uint32_t ScoreMask = 27183;

struct TScoreEntry {
  std::string Name;    // plain in memory, at most 15 characters
  uint32_t Score = 0;  // masked with ScoreMask
};

struct TConfigRec {
  uint8_t MusicOn = 1;
  uint8_t SoundOn = 1;
  uint8_t Windowed = 0;  // 1 = 800x600 window, 0 = full screen
  uint8_t SendScore = 0;
  std::string AddText;  // at most 10 characters
  std::string SpareText1;
  std::string SpareText2;
  std::string SpareText3;
  std::array<TScoreEntry, 10> Scores;  // Scores[0] is entry 1, the best
  uint8_t SpareByte = 0;
};

extern TConfigRec Cfg;

// Reads AppPath + "Config.cfg" into Cfg (defaults, saved at once, when it cannot
// be read), sorts the table and, when Windowed is 0, calls applyWindowMode.
void LoadConfig(const std::function<void()>& applyWindowMode);
// Writes Cfg to AppPath + "Config.cfg"; false (after a message box) when it failed,
// with the file and Cfg as they were.
bool SaveConfig();
void SortScores();
void ResetScores(uint32_t step);
void InsertScore(const std::string& name, uint32_t maskedScore);
// Whether a masked score beats entry 10 of the table.
bool ScoreQualifies(uint32_t maskedScore);

}  // namespace records
