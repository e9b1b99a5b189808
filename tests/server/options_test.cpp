// The command line: defaults, every option in both spellings, and bad input.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "server/options.h"

namespace {

using server::CommandLine;
using server::ParseCommandLine;

// With an empty argument list every field keeps its default, and the SQLite file name is appended
// to the given program folder, which here already ends in a slash.
TEST(CommandLine, WithoutOptionsServesSqliteBesideTheProgram) {
  std::string error;
  std::optional<CommandLine> line = ParseCommandLine({}, "/opt/reedwater/", &error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->sqlitePath, "/opt/reedwater/reedwater-scores.db");
  EXPECT_TRUE(line->postgres.empty());
  EXPECT_EQ(line->server.host, "0.0.0.0");
  EXPECT_EQ(line->server.port, 8080);
  EXPECT_EQ(line->server.tokenLifetimeSeconds, 300);
  EXPECT_FALSE(line->help);
}

// Options alternate between the separate form, with the value as the next argument, and the joined
// form with an equals sign. A value may itself contain an equals sign, as the PostgreSQL string
// shows. Token minutes become seconds, so 2 gives 120.
TEST(CommandLine, TakesEveryOptionSeparateOrWithEquals) {
  std::string error;
  std::optional<CommandLine> line =
      ParseCommandLine({"--host", "127.0.0.1", "--port=9000", "--db", "x.db",
                        "--postgres=dbname=rw", "--token-minutes", "2", "--rate=0", "--burst", "4",
                        "--threads=3", "--timeout", "7", "--table", "20", "--trust-forwarded-for"},
                       "/d", &error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->server.host, "127.0.0.1");
  EXPECT_EQ(line->server.port, 9000);
  EXPECT_EQ(line->sqlitePath, "x.db");
  EXPECT_EQ(line->postgres, "dbname=rw");
  EXPECT_EQ(line->server.tokenLifetimeSeconds, 120);
  // A rate of zero is accepted, so zero lies inside the allowed range for submissions per minute.
  EXPECT_EQ(line->server.submissionsPerMinute, 0);
  EXPECT_EQ(line->server.submissionBurst, 4);
  EXPECT_EQ(line->server.threads, 3u);
  EXPECT_EQ(line->server.timeoutSeconds, 7);
  EXPECT_EQ(line->server.tableSize, 20u);
  EXPECT_TRUE(line->server.trustForwardedFor);
}

TEST(CommandLine, AskingForHelp) {
  // A null error pointer is passed, so a help request must parse without writing an error.
  std::optional<CommandLine> line = ParseCommandLine({"--help"}, "/d", nullptr);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->help);
  EXPECT_NE(server::UsageText().find("--postgres"), std::string::npos);
}

// Each parameter is one argument list that ParseCommandLine must reject.
class BadCommandLine : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadCommandLine, IsRefusedWithAReason) {
  std::string error;
  // Rejection must come as an empty optional together with a non-empty reason in the error string.
  EXPECT_FALSE(ParseCommandLine(GetParam(), "/d", &error));
  EXPECT_FALSE(error.empty());
}

// The cases cover a missing value, ports just outside 0 to 65535 on both sides, trailing letters
// after digits, a negative thread count, zero token minutes, an empty joined value, an unknown
// option and a bare word with no option before it.
INSTANTIATE_TEST_SUITE_P(Lines, BadCommandLine,
                         ::testing::Values(std::vector<std::string>{"--port"},
                                           std::vector<std::string>{"--port", "-1"},
                                           std::vector<std::string>{"--port", "65536"},
                                           std::vector<std::string>{"--port", "80x"},
                                           std::vector<std::string>{"--threads", "-1"},
                                           std::vector<std::string>{"--token-minutes", "0"},
                                           std::vector<std::string>{"--db="},
                                           std::vector<std::string>{"--verbose"},
                                           std::vector<std::string>{"8080"}));

}  // namespace
