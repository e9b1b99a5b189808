// The replay tool's commands. Each returns the program's exit status: 0 done,
// 1 a check found other results, 2 the command could not be carried out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/replay/replay_file.h"
#include "tools/replay/summary.h"

namespace tools {

using Settings = std::optional<std::vector<uint8_t>>;

int RecordCommand(const std::string& file, const std::string& dataDir, const Settings& settings);
int PlayCommand(const std::string& file, const std::string& dataDir);
int CheckCommand(const std::string& file, const std::string& expectedFile,
                 const std::string& dataDir, bool update);
int ScriptCommand(const std::string& plan, const std::string& file, const std::string& dataDir,
                  const Settings& settings, uint64_t startUs);

// The building blocks, for tests.
// Plays a recording back headless on a manual clock.
Summary PlayBack(const Recording& recording, const std::string& dataDir);
// Records a game played by the named plan, headless on a clock of its own.
Recording RecordScript(const std::string& plan, const std::string& dataDir,
                       const Settings& settings, uint64_t startUs, Summary* summary = nullptr);

}  // namespace tools
