// The one-time value P of a version answer. A token holds a random part, the
// moment it expires and a MAC under a secret that every server process on the
// same store shares: issuing one needs no storage, and any process can check a
// token another one issued. The store remembers a token once a result used it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

enum class TokenState { Valid, Forged, Expired };

class TokenMinter {
 public:
  // secret: at least 16 bytes; lifetimeSeconds: how long a token may be used.
  TokenMinter(std::string secret, int64_t lifetimeSeconds);

  // A fresh token valid until now + lifetime: lower-case hex digits only, so it
  // never holds the "|" that separates the answer's and the record's fields.
  std::string Issue(int64_t now) const;

  // Forged: not a token this secret made (any change of any character);
  // Expired: made here, but its time is over at now.
  TokenState Check(std::string_view token, int64_t now) const;

  int64_t LifetimeSeconds() const { return lifetime_; }

 private:
  std::string Mac(std::string_view data) const;

  std::string secret_;
  int64_t lifetime_;
};

// count bytes from the system's cryptographic random source.
std::string RandomBytes(size_t count);

}  // namespace server
