// The world table in one SQLite file: the default for a single server process.
// Writes go through the write-ahead log with full sync, so a stored result
// survives a crash or a power cut.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/score_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteStore : public ScoreStore {
 public:
  // Opens or creates the database file; throws StoreError when it cannot.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;

  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::string SharedSecret(const std::string& candidate) override;
  StoreOutcome Store(const ScoreEntry& entry, const std::string& token) override;
  std::vector<ScoreEntry> Best(size_t count) override;
  bool Healthy() override;

 private:
  void Close();
  void UseWriteAheadLog();
  void Execute(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  [[noreturn]] void Fail(const std::string& what);

  std::mutex mutex_;  // one connection, one statement at a time
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertSecret_ = nullptr;
  sqlite3_stmt* selectSecret_ = nullptr;
  sqlite3_stmt* insertScore_ = nullptr;
  sqlite3_stmt* selectBest_ = nullptr;
};

}  // namespace server
