/*
 * Keeps the world table in one SQLite file over a single connection. The constructor opens the
 * file, turns on the write-ahead log and full sync, creates the schema and prepares four
 * statements that live as long as the object. Each public method takes mutex_, since the
 * connection is opened without SQLite's own locking, and wraps its statement in StatementUse so
 * the statement is reset for the next call. Errors turn into StoreError carrying SQLite's message.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

namespace server {
namespace {

constexpr int kBusyTimeoutMs = 5000;  // another process writing the same file

// The UNIQUE token lets an insert of a used token do nothing instead of failing. The index follows
// the order Best reads in.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS scores (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  add_text TEXT NOT NULL,
  submitted_at INTEGER NOT NULL,
  token TEXT NOT NULL UNIQUE
);
CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (score DESC, submitted_at, id);
CREATE TABLE IF NOT EXISTS server_settings (
  name TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

// Resets a prepared statement however the block is left.
class StatementUse {
 public:
  // Resets and clears the statement's bindings when the block ends, so the next use starts fresh
  // even after an exception from Fail.
  explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
  ~StatementUse() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* statement_;
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_TRANSIENT makes SQLite copy the text, and the explicit length keeps any embedded NUL
  // bytes.
  sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  // A NULL column reads as an empty string; its length comes from sqlite3_column_bytes, not from a
  // terminating NUL.
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text),
                     size_t(sqlite3_column_bytes(statement, column)));
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path) {
  // NOMUTEX drops SQLite's locking of the connection; mutex_ serializes its use instead.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open may still return a handle, which holds the error message and must be closed.
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreError("Cannot open the score database " + path + ": " + why);
  }
  try {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    UseWriteAheadLog();
    Execute("PRAGMA synchronous=FULL");
    Execute(kSchema);
    insertSecret_ = Prepare(
        "INSERT INTO server_settings (name, value) VALUES ('token_secret', ?1) "
        "ON CONFLICT (name) DO NOTHING");
    selectSecret_ = Prepare("SELECT value FROM server_settings WHERE name = 'token_secret'");
    insertScore_ = Prepare(
        "INSERT INTO scores (name, score, add_text, submitted_at, token) "
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (token) DO NOTHING");
    selectBest_ = Prepare(
        "SELECT name, score, add_text, submitted_at FROM scores "
        "ORDER BY score DESC, submitted_at, id LIMIT ?1");
  } catch (...) {
    // Finalizes the statements prepared so far; the rest are still null, which sqlite3_finalize
    // accepts.
    Close();
    throw;
  }
}

SqliteStore::~SqliteStore() {
  Close();
}

void SqliteStore::Close() {
  for (sqlite3_stmt** statement : {&insertSecret_, &selectSecret_, &insertScore_, &selectBest_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  // The pointers are set to null so a second Close finds nothing left to free.
  sqlite3_close(db_);
  db_ = nullptr;
}

void SqliteStore::Fail(const std::string& what) {
  throw StoreError(what + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::Execute(const char* sql) {
  char* message = nullptr;
  // sqlite3_exec runs every statement in the text, which the schema needs.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw StoreError("Score database set-up failed: " + why);
  }
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  // PERSISTENT tells SQLite each statement will be reused many times.
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
      SQLITE_OK) {
    Fail("Score database statement failed");
  }
  return statement;
}

void SqliteStore::UseWriteAheadLog() {
  sqlite3_stmt* statement = Prepare("PRAGMA journal_mode=WAL");
  bool wal = sqlite3_step(statement) == SQLITE_ROW && ColumnText(statement, 0) == "wal";
  sqlite3_finalize(statement);
  // Without it a reader would block writers, and the durability rules differ.
  if (!wal) throw StoreError("The score database cannot use a write-ahead log");
}

// The insert does nothing when a secret exists, and the select then returns the stored one; when
// two processes race, both read whichever was stored first.
std::string SqliteStore::SharedSecret(const std::string& candidate) {
  std::lock_guard lock(mutex_);
  {
    StatementUse use(insertSecret_);
    BindText(insertSecret_, 1, candidate);
    if (sqlite3_step(insertSecret_) != SQLITE_DONE) Fail("Cannot store the token secret");
  }
  StatementUse use(selectSecret_);
  if (sqlite3_step(selectSecret_) != SQLITE_ROW) Fail("Cannot read the token secret");
  return ColumnText(selectSecret_, 0);
}

StoreOutcome SqliteStore::Store(const ScoreEntry& entry, const std::string& token) {
  std::lock_guard lock(mutex_);
  StatementUse use(insertScore_);
  BindText(insertScore_, 1, entry.Name);
  sqlite3_bind_int64(insertScore_, 2, entry.Score);
  BindText(insertScore_, 3, entry.AddText);
  sqlite3_bind_int64(insertScore_, 4, entry.SubmittedAt);
  BindText(insertScore_, 5, token);
  if (sqlite3_step(insertScore_) != SQLITE_DONE) Fail("Cannot store the result");
  // One changed row means the result was stored; none means the token's row existed, so nothing
  // changed.
  return sqlite3_changes(db_) == 1 ? StoreOutcome::Stored : StoreOutcome::TokenAlreadyUsed;
}

std::vector<ScoreEntry> SqliteStore::Best(size_t count) {
  std::lock_guard lock(mutex_);
  StatementUse use(selectBest_);
  // The count becomes the query's LIMIT.
  sqlite3_bind_int64(selectBest_, 1, sqlite3_int64(count));
  std::vector<ScoreEntry> entries;
  int step;
  while ((step = sqlite3_step(selectBest_)) == SQLITE_ROW) {
    ScoreEntry entry;
    entry.Name = ColumnText(selectBest_, 0);
    entry.Score = uint32_t(sqlite3_column_int64(selectBest_, 1));
    entry.AddText = ColumnText(selectBest_, 2);
    entry.SubmittedAt = sqlite3_column_int64(selectBest_, 3);
    entries.push_back(std::move(entry));
  }
  if (step != SQLITE_DONE) Fail("Cannot read the world table");
  return entries;
}

bool SqliteStore::Healthy() {
  std::lock_guard lock(mutex_);
  return sqlite3_exec(db_, "SELECT 1", nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace server
