// The world table in PostgreSQL, for an operator who runs several server
// processes behind a load balancer: they share the table, the used tokens and
// the token secret through the database.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "server/score_store.h"

struct pg_conn;

namespace server {

class PostgresStore : public ScoreStore {
 public:
  // conninfo: a libpq connection string ("host=... dbname=..." or a URI).
  // Connects and creates the tables when missing; throws StoreError when it cannot.
  explicit PostgresStore(const std::string& conninfo);
  ~PostgresStore() override;

  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  std::string SharedSecret(const std::string& candidate) override;
  StoreOutcome Store(const ScoreEntry& entry, const std::string& token) override;
  std::vector<ScoreEntry> Best(size_t count) override;
  bool Healthy() override;

 private:
  void EnsureConnected();
  void SetUpSession();

  std::mutex mutex_;  // one connection, one statement at a time
  pg_conn* conn_ = nullptr;
};

}  // namespace server
