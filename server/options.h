// The server's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/score_server.h"

namespace server {

struct CommandLine {
  ServerOptions server;
  std::string sqlitePath;  // the database file when postgres is empty
  std::string postgres;    // a libpq connection string: use PostgreSQL
  bool help = false;
};

// The default database file: "reedwater-scores.db" in programDirectory.
std::string DefaultDatabasePath(const std::string& programDirectory);

// The options of args (without the program name), or nothing with *error set.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            const std::string& programDirectory,
                                            std::string* error);

std::string UsageText();

}  // namespace server
