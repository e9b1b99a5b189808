// The settings and local high-score record (Config.cfg) and what is done with it.
// Cfg is the record's one home in memory; every part of the game reads and
// changes its fields there, and it reaches the file at each SaveConfig.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/config_rec.h"

namespace records {

extern TConfigRec Cfg;

// Puts Cfg back to the default record (for tests).
void ResetConfig();

// Where "Config.cfg" is: beside the program, or in the user's settings folder
// for an installed game (core::UserFile).
std::string ConfigFilePath();

// Reads "Config.cfg" (ConfigFilePath) into Cfg. A missing, short or unreadable file is
// replaced by the default record, saved at once. Then sorts the table and, when
// Windowed is 0, calls applyWindowMode (which switches to full screen and saves).
void LoadConfig(const std::function<void()>& applyWindowMode);

// Writes Cfg to "Config.cfg" (ConfigFilePath), all or nothing. On failure a message box
// says so, and the file and Cfg stay as they were; returns whether it worked.
bool SaveConfig();

// Puts the table in order, highest score first: for each place the first entry
// with the greatest score is swapped into it, so equal scores may change order.
void SortScores();

// Names "Anonymous", scores 10 * step down to step.
void ResetScores(uint32_t step);

// Whether a masked score beats entry 10 of the table (an equal one does not).
bool ScoreQualifies(uint32_t maskedScore);

// Puts name (its first 12 characters) and the masked score below every entry with
// an equal or greater score; entry 10 drops out. Returns the place 1 to 10, or 0
// (and changes nothing) when the score does not qualify.
int InsertScore(const std::string& name, uint32_t maskedScore);

// What reading the file gave, split out from LoadConfig so that each outcome
// can be fed to the steps that follow it.
struct TConfigFileRead {
  std::vector<uint8_t> Bytes;  // what was read, at most one record
  bool Failed = true;          // no file, no access, or shorter than one record
  bool CloseFailed = false;    // read, but the file would not close cleanly
};

TConfigFileRead ReadConfigFile(const std::string& path);

// LoadConfig after the file at path has been read.
void LoadConfigFrom(const std::string& path, const TConfigFileRead& read,
                    const std::function<void()>& applyWindowMode);

}  // namespace records
