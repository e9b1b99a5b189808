// The checks a submission goes through, as a table of records the game could
// send and records it never would.
#include <gtest/gtest.h>

#include <string>

#include "server/submission.h"
#include "server_fixture.h"

namespace {

using server::Verdict;
using servertest::CodeOfText;
using servertest::GameCode;

// kNow is the fixed clock for every check, and kLifetime is how many seconds a token stays valid.
// With these numbers, a token issued at kNow - 300 is already expired at kNow, which the last row
// of Cases() relies on.
constexpr int64_t kNow = 1'700'000'000;
constexpr int64_t kLifetime = 300;

// One minter is built on first use from a 32-character secret and shared by all tests. Tokens
// issued while the table is built therefore carry the same secret as the check in the test body.
const server::TokenMinter& Minter() {
  static const server::TokenMinter minter(std::string(32, 'k'), kLifetime);
  return minter;
}

// A token issued a while before the submission.
std::string Fresh() {
  // Issued ten seconds before kNow, so it is well inside the 300-second lifetime.
  return Minter().Issue(kNow - 10);
}

// One table row: what describes the row in failure output, inf is the code handed to
// CheckSubmission, and verdict is the expected outcome.
struct Case {
  const char* what;
  std::string inf;
  Verdict verdict;
};

// gtest calls this to print a parameter, so a failing row shows its description instead of the raw
// code.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.what;
}

// Differs from an accepted code only in the name, with score 1000, a fresh token and extra text
// "Town". Any refusal in these rows can then come only from the name.
std::string Named(const std::string& name) {
  return GameCode(name, 1000, Fresh(), "Town");
}

std::vector<Case> Cases() {
  // A single token is shared by every row that needs a valid one. Each row is checked on its own,
  // and no row here expects TokenUsed.
  std::string token = Fresh();
  // The record text as the game encodes it. The rows built from it change one field at a time: an
  // overflowing score, a negative score, another type.
  std::string record = "type=0|name=Ann|score=5|key=R|p=" + token + "|add=|z=";
  // Accepted rows come first, then one or more rows for each refusal. A small key letter counts as
  // Malformed, while an unknown capital gives UnknownKey.
  return {
      {"a result as the game sends it", GameCode("Angler7", 12345, token, "Town42"),
       Verdict::Accepted},
      {"names and extra text at their longest", GameCode("abcdefABCDEF", 1, token, "0123456789"),
       Verdict::Accepted},
      {"an empty name and no extra text", GameCode("", 0, token, ""), Verdict::Accepted},
      {"the highest score", GameCode("Max", 4294967295u, token), Verdict::Accepted},
      {"the record written out by hand", CodeOfText(record), Verdict::Accepted},
      {"an empty code", "", Verdict::Malformed},
      {"a letter outside the alphabet", "IIIIIIII", Verdict::Malformed},
      {"small letters", "nftgg3df", Verdict::Malformed},
      {"a code cut short", GameCode("Ann", 5, token).substr(0, 50), Verdict::Malformed},
      {"text that is no record", CodeOfText("hello world"), Verdict::Malformed},
      {"a score beyond 32 bits",
       CodeOfText("type=0|name=Ann|score=4294967296|key=R|p=" + token + "|add=|z="),
       Verdict::Malformed},
      {"a negative score", CodeOfText("type=0|name=Ann|score=-5|key=R|p=" + token + "|add=|z="),
       Verdict::Malformed},
      {"another type", CodeOfText("type=1|name=Ann|score=5|key=R|p=" + token + "|add=|z="),
       Verdict::Malformed},
      {"a bar in the name", GameCode("An|n", 5, token), Verdict::Malformed},
      {"a code too long to be a result", std::string(server::kMaxCodeLength + 1, 'A'),
       Verdict::CodeTooLong},
      {"another key letter", GameCode("Ann", 5, token, "", 'Q'), Verdict::UnknownKey},
      {"a small key letter", GameCode("Ann", 5, token, "", 'r'), Verdict::Malformed},
      {"a name of 13 characters", Named("abcdefghijklm"), Verdict::BadName},
      {"a name with HTML characters", Named("<b>x</b>"), Verdict::BadName},
      {"a name with a quote", Named("a\"b"), Verdict::BadName},
      {"a name with a space", Named("Ann Lee"), Verdict::BadName},
      {"a name with a letter outside ASCII", Named("J\xc3\xb6rg"), Verdict::BadName},
      {"extra text of 11 characters", GameCode("Ann", 5, token, "abcdefghijk"),
       Verdict::BadAddText},
      {"extra text with an ampersand", GameCode("Ann", 5, token, "a&b"), Verdict::BadAddText},
      {"no token", GameCode("Ann", 5, ""), Verdict::ForgedToken},
      {"a token made up", GameCode("Ann", 5, std::string(44, 'a')), Verdict::ForgedToken},
      {"a token of another secret",
       GameCode("Ann", 5, server::TokenMinter(std::string(32, 'x'), kLifetime).Issue(kNow)),
       Verdict::ForgedToken},
      {"a token whose time is over", GameCode("Ann", 5, Minter().Issue(kNow - kLifetime)),
       Verdict::ExpiredToken},
  };
}

// The fixture is empty because each row carries all the check needs.
class SubmissionCheck : public ::testing::TestWithParam<Case> {};

TEST_P(SubmissionCheck, GivesTheVerdict) {
  const Case& c = GetParam();
  // Every row is checked at the same kNow, so whether a token has expired depends only on when it
  // was issued.
  server::CheckedSubmission checked = server::CheckSubmission(c.inf, Minter(), kNow);
  // On a mismatch the text of the verdict actually given is printed beside it.
  EXPECT_EQ(checked.verdict, c.verdict) << server::VerdictText(checked.verdict);
}

// Rows are named Case0, Case1 and so on by their index in Cases(), so inserting a row renumbers
// every row after it.
INSTANTIATE_TEST_SUITE_P(Records, SubmissionCheck, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// Beyond the verdict, every field the game sent, the token included, must come back unchanged in
// result.
TEST(SubmissionCheck, AnAcceptedResultCarriesWhatTheGameSent) {
  std::string token = Fresh();
  server::CheckedSubmission checked =
      server::CheckSubmission(GameCode("Angler7", 12345, token, "Town42"), Minter(), kNow);
  ASSERT_EQ(checked.verdict, Verdict::Accepted);
  EXPECT_EQ(checked.result, (records::TScoreResult{"Angler7", 12345, token, "Town42"}));
}

// Covers every verdict except Accepted. Each must map to a status of at least 400, and all except
// StoreFailed must have a text starting with "Refused".
TEST(SubmissionCheck, EveryRefusalHasAnErrorStatusAndAText) {
  for (Verdict v : {Verdict::CodeTooLong, Verdict::Malformed, Verdict::UnknownKey, Verdict::BadName,
                    Verdict::BadAddText, Verdict::ForgedToken, Verdict::ExpiredToken,
                    Verdict::TokenUsed, Verdict::RateLimited, Verdict::StoreFailed}) {
    EXPECT_GE(server::HttpStatus(v), 400);
    EXPECT_TRUE(server::VerdictText(v).starts_with("Refused") || v == Verdict::StoreFailed);
  }
  // Only these three statuses are pinned to exact numbers; the other refusals need only be error
  // statuses.
  EXPECT_EQ(server::HttpStatus(Verdict::Accepted), 200);
  EXPECT_EQ(server::HttpStatus(Verdict::TokenUsed), 409);
  EXPECT_EQ(server::HttpStatus(Verdict::RateLimited), 429);
}

}  // namespace
