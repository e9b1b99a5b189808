// The world table in PostgreSQL, for an operator who runs several server
// processes behind a load balancer: they share the table, the used tokens and
// the token secret through the database.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "server/score_store.h"

struct pg_conn;

namespace server {

class PostgresStore : public ScoreStore {
 public:
  // conninfo: a libpq connection string ("host=... dbname=..." or a URI).
  // Opens `connections` connections (so that results sent at the same time
  // commit together) and creates the tables when missing; throws StoreError
  // when it cannot.
  explicit PostgresStore(const std::string& conninfo, size_t connections = 4);
  ~PostgresStore() override;

  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  std::string SharedSecret(const std::string& candidate) override;
  StoreOutcome Store(const ScoreEntry& entry, const std::string& token) override;
  std::vector<ScoreEntry> Best(size_t count) override;
  bool Healthy() override;

 private:
  // A connection taken from the pool for one operation, returned when it ends.
  class Lease {
   public:
    explicit Lease(PostgresStore& store);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // Connected again when the server had dropped the connection.
    pg_conn* Connection();

   private:
    PostgresStore& store_;
    pg_conn* conn_;
  };

  void Close();

  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<pg_conn*> all_;
  std::vector<pg_conn*> idle_;
};

}  // namespace server
