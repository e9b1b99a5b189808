/*
 * Mints and checks tokens that need no storage. Issue joins eight random bytes and a four-byte
 * little-endian expiry, appends the first ten bytes of an HMAC-SHA256 of those twelve bytes under
 * the secret, and spells the result as 44 lower-case hex digits. Check runs the same path
 * backwards: it rejects wrong lengths or digits, recomputes the MAC over the decoded head, and
 * reads the expiry only after that. The secret and lifetime, validated by the constructor, are the
 * only state the two share.
 */
#include "server/token.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/le_bytes.h"

namespace server {
namespace {

// A token's bytes, written as hex:
//   0   8  random part
//   8   4  expiry, unsigned seconds since 1970 (little-endian)
//   12 10  the first bytes of HMAC-SHA256(secret, bytes 0 to 11)
constexpr size_t kRandomSize = 8;
constexpr size_t kSignedSize = kRandomSize + 4;
constexpr size_t kMacSize = 10;
// 22 bytes, so an issued token is always 44 hex digits.
constexpr size_t kTokenSize = kSignedSize + kMacSize;
constexpr size_t kMinSecretSize = 16;

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (char c : bytes) {
    hex.push_back(kDigits[uint8_t(c) >> 4]);
    hex.push_back(kDigits[uint8_t(c) & 15]);
  }
  return hex;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // capitals too: a token has exactly one spelling
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes(hex.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    int high = HexValue(hex[2 * i]);
    int low = HexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte, high digit first: "3f" gives 3*16+15 = 63.
    bytes[i] = char(high * 16 + low);
  }
  return bytes;
}

}  // namespace

TokenMinter::TokenMinter(std::string secret, int64_t lifetimeSeconds)
    : secret_(std::move(secret)), lifetime_(lifetimeSeconds) {
  if (secret_.size() < kMinSecretSize) throw std::invalid_argument("token secret too short");
  if (lifetime_ <= 0) throw std::invalid_argument("token lifetime must be positive");
}

std::string TokenMinter::Mac(std::string_view data) const {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // A failed HMAC, or a digest shorter than ten bytes, throws rather than yield a short MAC.
  if (!HMAC(EVP_sha256(), secret_.data(), int(secret_.size()),
            reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest.data(),
            &length) ||
      length < kMacSize) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  return std::string(reinterpret_cast<const char*>(digest.data()), kMacSize);
}

std::string TokenMinter::Issue(int64_t now) const {
  core::ByteWriter writer;
  writer.String(RandomBytes(kRandomSize));
  // The sum is cut to 32 bits, so an expiry past the unsigned 32-bit range wraps around.
  writer.U32(uint32_t(now + lifetime_));
  const std::vector<uint8_t>& head = writer.Data();
  std::string bytes(head.begin(), head.end());
  bytes += Mac(bytes);
  return ToHex(bytes);
}

TokenState TokenMinter::Check(std::string_view token, int64_t now) const {
  if (token.size() != kTokenSize * 2) return TokenState::Forged;
  std::optional<std::string> bytes = FromHex(token);
  if (!bytes) return TokenState::Forged;
  std::string_view head = std::string_view(*bytes).substr(0, kSignedSize);
  std::string expected = Mac(head);
  // The MAC is checked before the expiry is read, so a token with an altered expiry reads as
  // Forged, never as Valid or Expired.
  if (CRYPTO_memcmp(expected.data(), bytes->data() + kSignedSize, kMacSize) != 0)
    return TokenState::Forged;
  core::ByteReader reader(
      std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
  reader.Skip(kRandomSize);
  int64_t expiry = reader.U32();
  // The expiry itself is already over: a token issued at now = 1000 with a lifetime of 600 is
  // Valid through 1599 and Expired from 1600.
  return now < expiry ? TokenState::Valid : TokenState::Expired;
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  // A count of zero skips the random source and returns an empty string.
  if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(count)) != 1)
    throw std::runtime_error("no random bytes from the system");
  return bytes;
}

}  // namespace server
