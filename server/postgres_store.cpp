/*
 * Stores the world table in PostgreSQL through a small fixed pool of libpq connections. Each
 * public operation takes a connection with a Lease, runs parameterised statements through Run and
 * returns the connection when the lease ends. Schema creation runs once, at construction, on the
 * first connection. The token secret and the used tokens live in tables, so that several processes
 * agree on them.
 */
#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace server {
namespace {

// Several processes may start together: the advisory lock lets one of them
// create the tables while the others wait, instead of colliding.
constexpr const char* kSchema = R"sql(
BEGIN;
SELECT pg_advisory_xact_lock(7340293);
CREATE TABLE IF NOT EXISTS scores (
  id BIGSERIAL PRIMARY KEY,
  name TEXT NOT NULL,
  score BIGINT NOT NULL CHECK (score BETWEEN 0 AND 4294967295),
  add_text TEXT NOT NULL,
  submitted_at BIGINT NOT NULL,
  token TEXT NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, submitted_at, id);
CREATE TABLE IF NOT EXISTS server_settings (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
COMMIT;
)sql";

// Lets Result own a PGresult, so each result is cleared even when Run throws.
struct ResultDeleter {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq's messages end in a newline, which is trimmed here so they fit inside longer one-line
// errors.
std::string ErrorOf(pg_conn* conn) {
  std::string text = PQerrorMessage(conn);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

// Runs sql with text parameters; throws StoreError unless the result has the
// wanted status.
Result Run(pg_conn* conn, const char* sql, std::initializer_list<std::string_view> params,
           ExecStatusType wanted, const char* what) {
  // Holds at most eight parameters. A ninth would make .at() throw std::out_of_range. Every
  // parameter is sent as text, with none NULL.
  std::array<std::string, 8> copies;
  std::array<const char*, 8> values{};
  size_t n = 0;
  for (std::string_view param : params) {
    copies.at(n) = std::string(param);
    values.at(n) = copies[n].c_str();
    ++n;
  }
  Result result(PQexecParams(conn, sql, int(n), nullptr, values.data(), nullptr, nullptr, 0));
  if (!result || PQresultStatus(result.get()) != wanted)
    throw StoreError(std::string(what) + ": " + ErrorOf(conn));
  return result;
}

pg_conn* Connect(const std::string& conninfo) {
  pg_conn* conn = PQconnectdb(conninfo.c_str());
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    std::string why = conn ? ErrorOf(conn) : "out of memory";
    PQfinish(conn);
    throw StoreError("Cannot connect to the score database: " + why);
  }
  return conn;
}

void SetUpSession(pg_conn* conn) {
  // A result counts as stored only once it is on disk, whatever the server's default.
  Result session(PQexec(conn, "SET synchronous_commit = on; SET client_encoding = 'UTF8'"));
  if (!session || PQresultStatus(session.get()) != PGRES_COMMAND_OK)
    throw StoreError("Score database session set-up failed: " + ErrorOf(conn));
}

}  // namespace

// A connection count of 0 still opens one connection. A throwing constructor runs no destructor,
// so the catch closes any connections already opened before rethrowing.
PostgresStore::PostgresStore(const std::string& conninfo, size_t connections) {
  try {
    for (size_t i = 0; i < std::max<size_t>(1, connections); ++i) {
      all_.push_back(Connect(conninfo));
      SetUpSession(all_.back());
    }
    Result setUp(PQexec(all_.front(), kSchema));
    if (!setUp || PQresultStatus(setUp.get()) != PGRES_COMMAND_OK)
      throw StoreError("Score database set-up failed: " + ErrorOf(all_.front()));
  } catch (...) {
    Close();
    throw;
  }
  // The pool is filled only after every connection and the schema are ready.
  idle_ = all_;
}

PostgresStore::~PostgresStore() {
  Close();
}

void PostgresStore::Close() {
  for (pg_conn* conn : all_)
    PQfinish(conn);
  all_.clear();
  idle_.clear();
}

// Blocks until some connection is idle. It takes the most recently returned one.
PostgresStore::Lease::Lease(PostgresStore& store) : store_(store) {
  std::unique_lock lock(store_.mutex_);
  store_.returned_.wait(lock, [&] { return !store_.idle_.empty(); });
  conn_ = store_.idle_.back();
  store_.idle_.pop_back();
}

// Returning the connection wakes one lease that may be waiting in the constructor.
PostgresStore::Lease::~Lease() {
  {
    std::lock_guard lock(store_.mutex_);
    store_.idle_.push_back(conn_);
  }
  store_.returned_.notify_one();
}

// PQreset reconnects with the original parameters. The new session has lost its settings, so they
// are set again. When the reset fails, the error is thrown, but the lease still returns the
// connection, and a later lease tries again.
pg_conn* PostgresStore::Lease::Connection() {
  if (PQstatus(conn_) != CONNECTION_OK) {
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
      throw StoreError("The score database is not reachable: " + ErrorOf(conn_));
    SetUpSession(conn_);
  }
  return conn_;
}

// The first candidate to be inserted stays. Later inserts do nothing, so every process reads back
// the same value. For example, if two processes offer A and B and A commits first, both get A.
std::string PostgresStore::SharedSecret(const std::string& candidate) {
  Lease lease(*this);
  pg_conn* conn = lease.Connection();
  Run(conn,
      "INSERT INTO server_settings (name, value) VALUES ('token_secret', $1) "
      "ON CONFLICT (name) DO NOTHING",
      {candidate}, PGRES_COMMAND_OK, "Cannot store the token secret");
  Result row = Run(conn, "SELECT value FROM server_settings WHERE name = 'token_secret'", {},
                   PGRES_TUPLES_OK, "Cannot read the token secret");
  if (PQntuples(row.get()) != 1) throw StoreError("The token secret is missing");
  return PQgetvalue(row.get(), 0, 0);
}

StoreOutcome PostgresStore::Store(const ScoreEntry& entry, const std::string& token) {
  Lease lease(*this);
  // One statement is one transaction: the row and the token's use commit together.
  Result result = Run(lease.Connection(),
                      "INSERT INTO scores (name, score, add_text, submitted_at, token) "
                      "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (token) DO NOTHING",
                      {entry.Name, std::to_string(entry.Score), entry.AddText,
                       std::to_string(entry.SubmittedAt), token},
                      PGRES_COMMAND_OK, "Cannot store the result");
  // PQcmdTuples gives the inserted row count as text. "1" means the row was stored, and "0" means
  // the token was already in the table.
  return std::string_view(PQcmdTuples(result.get())) == "1" ? StoreOutcome::Stored
                                                            : StoreOutcome::TokenAlreadyUsed;
}

// Ties on score go to the earlier submission, then the lower id. This order matches the
// scores_by_rank index.
std::vector<ScoreEntry> PostgresStore::Best(size_t count) {
  Lease lease(*this);
  Result rows = Run(lease.Connection(),
                    "SELECT name, score, add_text, submitted_at FROM scores "
                    "ORDER BY score DESC, submitted_at, id LIMIT $1",
                    {std::to_string(count)}, PGRES_TUPLES_OK, "Cannot read the world table");
  std::vector<ScoreEntry> entries;
  int n = PQntuples(rows.get());
  entries.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    ScoreEntry entry;
    entry.Name = PQgetvalue(rows.get(), i, 0);
    // The table's CHECK keeps scores within 0 to 4294967295, so the cast to uint32_t cannot lose
    // digits.
    entry.Score = uint32_t(std::strtoull(PQgetvalue(rows.get(), i, 1), nullptr, 10));
    entry.AddText = PQgetvalue(rows.get(), i, 2);
    entry.SubmittedAt = std::strtoll(PQgetvalue(rows.get(), i, 3), nullptr, 10);
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool PostgresStore::Healthy() {
  Lease lease(*this);
  // Both a failed reconnect in Connection and a failed query count as unhealthy. Waiting for a
  // free connection happens before the try block, so that wait is not limited by the check.
  try {
    Run(lease.Connection(), "SELECT 1", {}, PGRES_TUPLES_OK, "Health check failed");
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

}  // namespace server
