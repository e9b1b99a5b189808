// Version tokens: what a good one looks like, how long it lives, and that no
// change to it and no other secret gets past the check.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/score_code.h"
#include "server/score_server.h"
#include "server/token.h"

namespace {

using server::TokenMinter;
using server::TokenState;

constexpr int64_t kNow = 1'700'000'000;
constexpr int64_t kLifetime = 300;

// The lifetime is half-open: a token issued at kNow is valid through kNow + 299 and expired from
// kNow + 300 on, however late the check.
TEST(Token, AFreshTokenIsValidUntilItsLifetimeEnds) {
  TokenMinter minter(std::string(32, 's'), kLifetime);
  std::string token = minter.Issue(kNow);
  EXPECT_EQ(minter.Check(token, kNow), TokenState::Valid);
  EXPECT_EQ(minter.Check(token, kNow + kLifetime - 1), TokenState::Valid);
  EXPECT_EQ(minter.Check(token, kNow + kLifetime), TokenState::Expired);
  EXPECT_EQ(minter.Check(token, kNow + 100 * kLifetime), TokenState::Expired);
}

// Two hundred tokens issued in the same second must all differ, so a token cannot be derived from
// the issue time alone.
TEST(Token, TokensAreLowerCaseHexAndNeverRepeat) {
  TokenMinter minter(std::string(32, 's'), kLifetime);
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string token = minter.Issue(kNow);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    EXPECT_TRUE(seen.insert(token).second) << token;
  }
}

// Each position in turn is set to '0', or to '1' where it already is '0'. The changed token stays
// lower-case hex, so the check must catch a change in any single character, not only a wrong
// shape.
TEST(Token, AnyChangedCharacterMakesItForged) {
  TokenMinter minter(std::string(32, 's'), kLifetime);
  std::string token = minter.Issue(kNow);
  for (size_t i = 0; i < token.size(); ++i) {
    std::string changed = token;
    changed[i] = changed[i] == '0' ? '1' : '0';
    EXPECT_EQ(minter.Check(changed, kNow), TokenState::Forged) << "position " << i;
  }
}

// The candidates are empty, one character short, one character long, a bar appended, an upper-case
// copy, a same-length run of 'g', and a token issued under another secret.
TEST(Token, OtherShapesAndOtherSecretsAreForged) {
  TokenMinter minter(std::string(32, 's'), kLifetime);
  TokenMinter other(std::string(32, 't'), kLifetime);
  std::string token = minter.Issue(kNow);
  std::string upper = token;
  for (char& c : upper)
    c = char(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& bad : {std::string(), token.substr(1), token + "0", token + "|", upper,
                                 std::string(token.size(), 'g'), other.Issue(kNow)}) {
    // Skipped when upper-casing left the token unchanged, since that copy would be the valid token
    // itself.
    if (bad == token) continue;  // a token of digits only has no capitals
    EXPECT_EQ(minter.Check(bad, kNow), TokenState::Forged) << bad;
  }
}

// The 15-character secret fails on length, while the 16-character one is paired with a zero
// lifetime, so that row isolates the lifetime rule.
TEST(Token, ASecretTooShortOrALifetimeOfNothingIsRejected) {
  EXPECT_THROW(TokenMinter(std::string(15, 's'), kLifetime), std::invalid_argument);
  EXPECT_THROW(TokenMinter(std::string(16, 's'), 0), std::invalid_argument);
}

// The game takes the part before the fifth "|" of the answer as its token.
TEST(VersionAnswer, StartsWithOkAndCarriesTheTokenAsTheFifthField) {
  TokenMinter minter(std::string(32, 's'), kLifetime);
  std::string token = minter.Issue(kNow);
  // The answer is read back with the game-side helpers, so the token must survive the round trip
  // through the answer's format.
  std::string answer = server::VersionAnswer(token, kLifetime);
  EXPECT_TRUE(records::IsGoodVersionAnswer(answer)) << answer;
  EXPECT_EQ(records::VersionAnswerP(answer), token) << answer;
}

}  // namespace
