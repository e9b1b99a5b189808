// What the server's tests share: a throwaway SQLite file or PostgreSQL tables,
// a server on a free loopback port serving them, and results built the way the
// game builds them.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "records/score_code.h"
#include "server/postgres_store.h"
#include "server/score_server.h"
#include "server/sqlite_store.h"

namespace servertest {

// The PostgreSQL connection string of a throwaway cluster that
// run_postgres_tests.sh started; empty when none runs.
inline std::string PostgresConninfo() {
  const char* conninfo = std::getenv("REEDWATER_TEST_POSTGRES");
  return conninfo ? conninfo : "";
}

enum class StoreKind { Sqlite, Postgres };

inline void PrintTo(StoreKind kind, std::ostream* os) {
  *os << (kind == StoreKind::Sqlite ? "SQLite" : "PostgreSQL");
}

// A folder of its own for each test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/reedwater-server-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Drops the server's tables so that each test starts on an empty store.
inline void DropPostgresTables(const std::string& conninfo) {
  PGconn* conn = PQconnectdb(conninfo.c_str());
  ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
  PGresult* result = PQexec(conn, "DROP TABLE IF EXISTS scores, server_settings");
  EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(conn);
  PQclear(result);
  PQfinish(conn);
}

// A fresh, empty store of the kind; skips the test when PostgreSQL is asked
// for and no cluster runs.
class StoreFixture {
 public:
  std::unique_ptr<server::ScoreStore> Open(StoreKind kind) {
    if (kind == StoreKind::Sqlite) return std::make_unique<server::SqliteStore>(SqlitePath());
    return std::make_unique<server::PostgresStore>(PostgresConninfo());
  }
  // Empties the store of the kind; false when it cannot be had here.
  bool Fresh(StoreKind kind) {
    if (kind == StoreKind::Sqlite) return true;  // the folder is new
    if (PostgresConninfo().empty()) return false;
    DropPostgresTables(PostgresConninfo());
    return true;
  }
  std::string SqlitePath() const { return dir_.File("scores.db"); }

 private:
  TempDir dir_;
};

#define SKIP_WITHOUT_STORE(fixture, kind) \
  if (!(fixture).Fresh(kind))             \
  GTEST_SKIP() << "No PostgreSQL cluster: run tests/server/run_postgres_tests.sh"

// A ScoreServer on 127.0.0.1 and a free port, serving on a thread of its own
// until it goes out of scope.
class RunningServer {
 public:
  RunningServer(server::ScoreStore& store, server::ServerOptions options)
      : server_(store, WithLoopback(std::move(options))) {
    if (!server_.Bind()) throw std::runtime_error("the test server cannot listen");
    thread_ = std::thread([this] { server_.Run(); });
  }
  ~RunningServer() {
    server_.Stop();
    thread_.join();
  }
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  int Port() const { return server_.Port(); }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }

 private:
  static server::ServerOptions WithLoopback(server::ServerOptions options) {
    options.host = "127.0.0.1";
    options.port = 0;
    return options;
  }

  server::ScoreServer server_;
  std::thread thread_;
};

// The "inf=" value the game sends for a result.
inline std::string GameCode(const std::string& name, uint32_t score, const std::string& p,
                            const std::string& add = "", char key = records::kScoreKeyLetter) {
  return records::EncodeResultRecord(records::TScoreResult{name, score, p, add}, key);
}

// The code of any record text, padded as the game pads its records.
inline std::string CodeOfText(std::string text) {
  text.append((5 - text.size() % 5) % 5, '0');
  return records::BitsToBase32(records::BytesToBits(text));
}

}  // namespace servertest
