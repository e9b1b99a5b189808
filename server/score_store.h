// Where the world table lives. The server sees only this interface; SQLite
// (one process, a file beside it) and PostgreSQL (several processes behind a
// load balancer) implement it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct ScoreEntry {
  std::string Name;
  uint32_t Score = 0;
  std::string AddText;
  int64_t SubmittedAt = 0;  // seconds since 1970, UTC

  bool operator==(const ScoreEntry&) const = default;
};

enum class StoreOutcome {
  Stored,
  TokenAlreadyUsed,  // a result with this token is stored already; nothing changed
};

// The store cannot be reached or refused a statement; nothing was changed.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every member may be called from several threads at once; failures throw
// StoreError.
class ScoreStore {
 public:
  virtual ~ScoreStore() = default;

  // The secret every server process on this store signs its tokens with: the
  // stored one, or candidate when none was stored yet (it is stored then).
  virtual std::string SharedSecret(const std::string& candidate) = 0;

  // Stores the entry and marks token used, in one durable step; or nothing
  // when the token was used before.
  virtual StoreOutcome Store(const ScoreEntry& entry, const std::string& token) = 0;

  // The best count entries: highest score first, the earlier of equal scores first.
  virtual std::vector<ScoreEntry> Best(size_t count) = 0;

  // Whether the store answers a trivial query now.
  virtual bool Healthy() = 0;
};

}  // namespace server
