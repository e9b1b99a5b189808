// The server on loopback, spoken to over HTTP: the game's two requests, the
// world table, and every refusal, on SQLite and (with run_postgres_tests.sh)
// on PostgreSQL.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server_fixture.h"

namespace {

using servertest::GameCode;
using servertest::StoreKind;

// The fake clock's starting value. Stored entries take their time from this clock, so a test can
// predict that time exactly.
constexpr int64_t kStart = 1'700'000'000;

// Runs once per store kind. Each test starts its own server on a fresh store with a clock the test
// controls.
class ServerHttpTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Starts the server on a fresh store; false (test skipped) when the store
  // cannot be had here.
  bool Start(server::ServerOptions options = {}) {
    // Fresh runs before Open, so the store opens on tables that have just been emptied. For SQLite
    // it always succeeds because the folder is new.
    if (!stores_.Fresh(GetParam())) return false;
    store_ = stores_.Open(GetParam());
    // The server reads the time through this lambda, so a test moves the clock by adding to now_
    // while the server runs. The atomic makes that read from the server thread well defined.
    options.clock = [this] { return now_.load(); };
    // RunningServer forces the loopback host and port 0, so the host and port in these options
    // never matter.
    running_ = std::make_unique<servertest::RunningServer>(*store_, options);
    // The client connects to the port the server actually bound, which is only known after Bind.
    client_ = std::make_unique<httplib::Client>("127.0.0.1", running_->Port());
    // A five-second read timeout makes a hung server fail the test instead of blocking it.
    client_->set_read_timeout(5);
    return true;
  }

  httplib::Result Get(const std::string& target) { return client_->Get(target); }

  // Sends a version request and extracts the token (the P value) from the answer. On a failed
  // request it records the failure and returns empty, so the caller can go on.
  std::string Token() {
    httplib::Result answer = Get("/cgi/version.pl?version&prg=Reedwater");
    EXPECT_TRUE(answer);
    if (!answer) return {};
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(records::IsGoodVersionAnswer(answer->body)) << answer->body;
    return records::VersionAnswerP(answer->body);
  }

  // Returns the HTTP status, or -1 when no answer came at all. The body is copied out only when
  // asked for.
  int Submit(const std::string& inf, std::string* body = nullptr) {
    httplib::Result answer = Get("/cgi/version.pl?hs&prg=Reedwater&inf=" + inf);
    if (!answer) return -1;
    if (body) *body = answer->body;
    return answer->status;
  }

  // Fetches the type 0 world table and checks that it arrives as UTF-8 HTML.
  std::string WorldTable() {
    httplib::Result page = Get("/cgi/version.pl?prg=Reedwater&show&type=0");
    EXPECT_TRUE(page);
    if (!page) return {};
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
    return page->body;
  }

  servertest::StoreFixture stores_;
  std::unique_ptr<server::ScoreStore> store_;
  std::atomic<int64_t> now_ = kStart;
  // Declared after store_ and now_, so it is destroyed before them: the server thread stops before
  // the store and the clock it reads go away.
  std::unique_ptr<servertest::RunningServer> running_;
  std::unique_ptr<httplib::Client> client_;
};

// A false return from Start only means the store cannot be had here, and the macro turns that into
// a skip. Its arguments pass through as the server options.
#define START_OR_SKIP(...) \
  if (!Start(__VA_ARGS__)) GTEST_SKIP() << "No PostgreSQL cluster: run run_postgres_tests.sh"

// Full round trip: a token from a version request, a result submitted with it, then checks in the
// store and on the page. The stored time equals kStart because the clock has not moved.
TEST_P(ServerHttpTest, AResultSentAfterAVersionRequestIsShownOnTheWorldTable) {
  START_OR_SKIP();
  std::string token = Token();
  ASSERT_FALSE(token.empty());
  std::string answer;
  EXPECT_EQ(Submit(GameCode("Angler7", 12345, token, "Town42"), &answer), 200) << answer;
  std::vector<server::ScoreEntry> stored = store_->Best(10);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], (server::ScoreEntry{"Angler7", 12345, "Town42", kStart}));
  std::string page = WorldTable();
  EXPECT_NE(page.find(">Angler7<"), std::string::npos) << page;
  EXPECT_NE(page.find(">12345<"), std::string::npos) << page;
  EXPECT_NE(page.find(">Town42<"), std::string::npos) << page;
}

// Two successive version requests must not return the same token.
TEST_P(ServerHttpTest, EachVersionAnswerHasAFreshToken) {
  START_OR_SKIP();
  std::string first = Token();
  std::string second = Token();
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);
}

// Once a token has stored a result, any later submission with it gets 409, whether the result
// differs or repeats the first one exactly.
TEST_P(ServerHttpTest, AReplayedTokenIsRefusedAndNothingMoreIsStored) {
  START_OR_SKIP();
  std::string token = Token();
  ASSERT_EQ(Submit(GameCode("First", 100, token)), 200);
  std::string answer;
  EXPECT_EQ(Submit(GameCode("Second", 999999, token), &answer), 409);
  EXPECT_EQ(answer, "Refused: the token has been used already.\n");
  EXPECT_EQ(Submit(GameCode("First", 100, token)), 409);
  std::vector<server::ScoreEntry> stored = store_->Best(10);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Name, "First");
}

TEST_P(ServerHttpTest, ATokenWhoseTimeIsOverIsRefused) {
  START_OR_SKIP();
  std::string token = Token();
  // Moves the shared clock forward 300 seconds, after which the token must count as expired and
  // nothing may be stored.
  now_ += 300;
  std::string answer;
  EXPECT_EQ(Submit(GameCode("Late", 1, token), &answer), 403);
  EXPECT_EQ(answer, "Refused: the token has expired.\n");
  EXPECT_TRUE(store_->Best(10).empty());
}

// Requests that must be refused and leave the store as it was; the token of a
// version request is put where the target says {P}.
TEST_P(ServerHttpTest, BadRequestsAreRefusedWithAClearStatusAndStoreNothing) {
  // Zero submissions per minute is passed so that rate refusals do not appear among the many
  // submissions below and mix with the expected statuses.
  START_OR_SKIP(server::ServerOptions{.submissionsPerMinute = 0});
  std::string longName = "abcdefghijklm";
  // Each case names itself, builds a target from a fresh token, and gives the status the server
  // must answer.
  struct Case {
    const char* what;
    std::function<std::string(const std::string& token)> target;
    int status;
  };
  // Most cases share this prefix. Its substring from 16 drops the "/cgi/version.pl?" part, so the
  // two-requests case can append the rest after a version request.
  const std::string hs = "/cgi/version.pl?hs&prg=Reedwater&inf=";
  // The statuses split as follows: 400 for a malformed, missing or doubled code or request; 403
  // for a wrong key letter or an unknown token; 422 for a decodable result whose fields break the
  // rules; 414 for overlong codes or requests; 404 for another program, table or script.
  std::vector<Case> cases = {
      {"another key letter", [&](auto& p) { return hs + GameCode("Ann", 5, p, "", 'Q'); }, 403},
      {"a name of 13 characters", [&](auto& p) { return hs + GameCode(longName, 5, p); }, 422},
      {"a name with HTML", [&](auto& p) { return hs + GameCode("<b>Ann</b>", 5, p); }, 422},
      {"extra text of 11 characters",
       [&](auto& p) { return hs + GameCode("Ann", 5, p, "abcdefghijk"); }, 422},
      {"a malformed code", [&](auto&) { return hs + "NOTACODE"; }, 400},
      {"a code of small letters", [&](auto& p) { return hs + "x" + GameCode("Ann", 5, p); }, 400},
      {"a made-up token", [&](auto&) { return hs + GameCode("Ann", 5, std::string(44, 'f')); },
       403},
      {"no code", [&](auto&) { return std::string("/cgi/version.pl?hs&prg=Reedwater"); }, 400},
      {"two codes",
       [&](auto& p) { return hs + GameCode("Ann", 5, p) + "&inf=" + GameCode("Bob", 6, p); }, 400},
      {"a code far too long", [&](auto&) { return hs + std::string(300, 'A'); }, 414},
      {"a request longer than any of the game's",
       [&](auto&) { return hs + std::string(2000, 'A'); }, 414},
      {"another program",
       [&](auto& p) { return "/cgi/version.pl?hs&prg=Other&inf=" + GameCode("Ann", 5, p); }, 404},
      {"no program", [&](auto& p) { return "/cgi/version.pl?hs&inf=" + GameCode("Ann", 5, p); },
       404},
      {"two requests in one",
       [&](auto& p) { return "/cgi/version.pl?version&" + hs.substr(16) + GameCode("Ann", 5, p); },
       400},
      {"no request", [&](auto&) { return std::string("/cgi/version.pl?prg=Reedwater"); }, 400},
      {"another table",
       [&](auto&) { return std::string("/cgi/version.pl?prg=Reedwater&show&type=1"); }, 404},
      {"another script", [&](auto&) { return std::string("/cgi/other.pl?version"); }, 404},
  };
  // Each case gets a new token, so that no case fails only because an earlier case used its token.
  for (const Case& c : cases) {
    std::string token = Token();
    httplib::Result answer = Get(c.target(token));
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
    EXPECT_FALSE(answer->body.empty()) << c.what;
    // No refusal body may look like a good version answer, so the game cannot mistake it for one.
    EXPECT_FALSE(records::IsGoodVersionAnswer(answer->body)) << c.what;
  }
  // After every refusal both the store and the page must still be empty.
  EXPECT_TRUE(store_->Best(10).empty());
  EXPECT_NE(WorldTable().find("No results yet."), std::string::npos);
}

TEST_P(ServerHttpTest, HealthHomePageAndWorldTableAnswer) {
  START_OR_SKIP();
  httplib::Result health = Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
  EXPECT_EQ(health->body, "OK\n");
  httplib::Result home = Get("/");
  ASSERT_TRUE(home);
  EXPECT_EQ(home->status, 200);
  // The home page link is HTML-escaped here too, as in the pages test.
  EXPECT_NE(home->body.find("/cgi/version.pl?prg=Reedwater&amp;show&amp;type=0"),
            std::string::npos);
  EXPECT_NE(WorldTable().find("World High Scores"), std::string::npos);
}

// The page escapes what the store holds, however it got there.
TEST_P(ServerHttpTest, TheWorldTableEscapesStoredTexts) {
  START_OR_SKIP();
  // Writes straight to the store and skips the request checks, so only the page's escaping stands
  // between the stored text and the output.
  store_->Store({"<script>alert(1)</script>", 777, "<i>x</i>", kStart}, "direct");
  std::string page = WorldTable();
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find(">777<"), std::string::npos);
}

// Both instantiations always exist. The PostgreSQL one skips each test when no cluster is
// configured.
INSTANTIATE_TEST_SUITE_P(Sqlite, ServerHttpTest, ::testing::Values(StoreKind::Sqlite));
INSTANTIATE_TEST_SUITE_P(Postgres, ServerHttpTest, ::testing::Values(StoreKind::Postgres));

// The limits, which do not depend on the store.
class ServerLimitsTest : public ::testing::Test {
 protected:
  // Always SQLite, with no Fresh call because the folder is new, and no clock set, unlike in
  // ServerHttpTest.
  void Start(server::ServerOptions options) {
    store_ = stores_.Open(StoreKind::Sqlite);
    running_ = std::make_unique<servertest::RunningServer>(*store_, options);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", running_->Port());
  }
  // Returns an empty token when the request fails, so the submission still goes out and is refused
  // instead of stopping the test.
  std::string Token() {
    httplib::Result answer = client_->Get("/cgi/version.pl?version&prg=Reedwater");
    return answer ? records::VersionAnswerP(answer->body) : "";
  }
  // Each submission fetches a fresh token first, so only the rate limit can refuse it.
  int Submit(const std::string& name, const httplib::Headers& headers = {}) {
    httplib::Result answer =
        client_->Get("/cgi/version.pl?hs&prg=Reedwater&inf=" + GameCode(name, 1, Token()), headers);
    return answer ? answer->status : -1;
  }

  servertest::StoreFixture stores_;
  std::unique_ptr<server::ScoreStore> store_;
  std::unique_ptr<servertest::RunningServer> running_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_F(ServerLimitsTest, SubmissionsFromOneAddressAreLimitedAndTheRefusalIsLogged) {
  // A burst of 2 at one per minute lets two submissions through and refuses the third within the
  // same minute.
  Start({.submissionsPerMinute = 1, .submissionBurst = 2});
  EXPECT_EQ(Submit("One"), 200);
  EXPECT_EQ(Submit("Two"), 200);
  // The token is fetched before stderr capture starts, so the captured log holds only the refused
  // submission and the next version request.
  std::string code = GameCode("Three", 1, Token());
  // The server logs a request after its answer has gone out; on one kept-alive
  // connection the next answer comes only after that line is written.
  client_->set_keep_alive(true);
  ::testing::internal::CaptureStderr();
  httplib::Result refused = client_->Get("/cgi/version.pl?hs&prg=Reedwater&inf=" + code);
  // Version requests are not limited.
  std::string token = Token();
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(token.empty());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 429);
  // The expected wait of 60 seconds matches the rate of one per minute.
  EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
  // The log line must carry the word refused, the client address, the status and the start of the
  // refusal text.
  EXPECT_NE(log.find(" refused 127.0.0.1 429 \"Refused: too many results"), std::string::npos)
      << log;
  EXPECT_NE(log.find("GET /cgi/version.pl?hs&prg=Reedwater&inf="), std::string::npos) << log;
  // Only the first two results reached the store.
  EXPECT_EQ(store_->Best(10).size(), 2u);
}

TEST_F(ServerLimitsTest, BehindABalancerEachForwardedAddressHasItsOwnLimit) {
  // With forwarded addresses trusted, the limit counts the address from X-Forwarded-For, not the
  // loopback peer. B is refused because the last address in its list is the one A already used, so
  // the last entry is the one counted. C brings a new address and gets its own bucket.
  Start({.submissionsPerMinute = 1, .submissionBurst = 1, .trustForwardedFor = true});
  EXPECT_EQ(Submit("A", {{"X-Forwarded-For", "198.51.100.7"}}), 200);
  EXPECT_EQ(Submit("B", {{"X-Forwarded-For", "203.0.113.5, 198.51.100.7"}}), 429);
  EXPECT_EQ(Submit("C", {{"X-Forwarded-For", "198.51.100.8"}}), 200);
}

// A 5000-byte body to the version script must be refused with 413. The exact limit lies below
// 5000, but this test does not pin it.
TEST_F(ServerLimitsTest, ARequestBodyBeyondTheLimitIsRefused) {
  Start({});
  httplib::Result answer =
      client_->Post("/cgi/version.pl?version&prg=Reedwater", std::string(5000, 'x'), "text/plain");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 413);
}

// A client that never finishes its request is cut off after the time-out
// instead of holding a connection for ever.
TEST_F(ServerLimitsTest, ASlowClientIsCutOff) {
  // A one-second timeout keeps the test short. A raw socket is used because the HTTP client would
  // always finish its request.
  Start({.timeoutSeconds = 1});
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(uint16_t(running_->Port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A request line and one header, but no blank line to end the headers, so the server keeps
  // waiting for more.
  std::string start = "GET /cgi/version.pl?version&prg=Reedwater HTTP/1.1\r\nHost: x\r\n";
  ASSERT_EQ(send(fd, start.data(), start.size(), 0), ssize_t(start.size()));
  // The server gives up on the request and closes the connection: at most a
  // "400" comes, then the end of the stream, each within 10 s.
  std::string received;
  // Reads until recv reports the end of the stream or an error. A poll result other than 1 means
  // nothing arrived in time, and the test fails.
  for (;;) {
    pollfd wait{fd, POLLIN, 0};
    ASSERT_EQ(poll(&wait, 1, 10000), 1) << "the connection is still open";
    char buffer[256];
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, size_t(n));
  }
  // The connection may close silently or after a 400 answer.
  EXPECT_TRUE(received.empty() || received.starts_with("HTTP/1.1 400")) << received;
  close(fd);
}

}  // namespace

namespace {

// A store whose database went away after start-up.
class UnreachableStore : public server::ScoreStore {
 public:
  // Hands back the candidate unchanged, so tokens still work and version requests succeed while
  // storage fails.
  std::string SharedSecret(const std::string& candidate) override { return candidate; }
  // Every write and every read throws StoreError, as a lost connection would.
  server::StoreOutcome Store(const server::ScoreEntry&, const std::string&) override {
    throw server::StoreError("connection lost");
  }
  std::vector<server::ScoreEntry> Best(size_t) override {
    throw server::StoreError("connection lost");
  }
  // Reports unhealthy, so the health endpoint must answer 503.
  bool Healthy() override { return false; }
};

// The server must turn a StoreError into a 503 with a readable message for submissions and for the
// table, never into a 200.
TEST(ServerWithoutStorage, SaysSoInsteadOfClaimingSuccess) {
  UnreachableStore store;
  servertest::RunningServer running(store, {});
  httplib::Client client("127.0.0.1", running.Port());
  httplib::Result version = client.Get("/cgi/version.pl?version&prg=Reedwater");
  ASSERT_TRUE(version);
  std::string token = records::VersionAnswerP(version->body);
  httplib::Result submission =
      client.Get("/cgi/version.pl?hs&prg=Reedwater&inf=" + GameCode("Ann", 5, token));
  ASSERT_TRUE(submission);
  EXPECT_EQ(submission->status, 503);
  EXPECT_EQ(submission->body, "The world table is not available now, try later.\n");
  httplib::Result table = client.Get("/cgi/version.pl?prg=Reedwater&show&type=0");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->status, 503);
  httplib::Result health = client.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 503);
}

}  // namespace
