// The game's own client (SubmitScore over libcurl, with the game's headers)
// against the real server on loopback: a result lands in the world table once,
// and the server refuses a replayed token, another key, an overlong name, a
// name with HTML characters and a damaged code. On SQLite, and on PostgreSQL
// through run_postgres_tests.sh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/submit_score.h"
#include "platform/sdl/curl_http_client.h"
#include "server_fixture.h"
#include "tests/app/submit_score_fixture.h"

namespace {

using servertest::StoreKind;

// What went over the wire and what the server answered.
struct Exchange {
  std::string url;
  platform::HttpResponse response;
};

// The game's libcurl client with a tap: it records every exchange and can
// change a request on its way, as a tampering or replaying client would.
class TappedClient : public platform::HttpClient {
 public:
  // Turns the URL of a submission into the one sent.
  std::function<std::string(const std::string&)> rewriteSubmission;
  // Answers every version request after the first with the first one's answer,
  // so that the game sends a token a second time.
  bool replayVersionAnswer = false;

  platform::HttpResponse Get(const platform::HttpRequest& request) override {
    platform::HttpRequest sent = request;
    bool submission = request.url.find("?hs&") != std::string::npos;
    if (submission && rewriteSubmission) sent.url = rewriteSubmission(request.url);
    platform::HttpResponse response;
    {
      std::lock_guard lock(mutex_);
      if (!submission && replayVersionAnswer && firstVersion_) return *firstVersion_;
    }
    response = curl_.Get(sent);
    std::lock_guard lock(mutex_);
    if (!submission && !firstVersion_) firstVersion_ = response;
    exchanges_.push_back({sent.url, response});
    return response;
  }

  // The server's answers to submissions, in order.
  std::vector<platform::HttpResponse> SubmissionAnswers() const {
    std::lock_guard lock(mutex_);
    std::vector<platform::HttpResponse> answers;
    for (const Exchange& e : exchanges_)
      if (e.url.find("?hs&") != std::string::npos) answers.push_back(e.response);
    return answers;
  }

 private:
  platform::sdl::CurlHttpClient curl_;
  mutable std::mutex mutex_;
  std::optional<platform::HttpResponse> firstVersion_;
  std::vector<Exchange> exchanges_;
};

// Points the game at the test server for as long as it lives.
class ServerAddress {
 public:
  explicit ServerAddress(const std::string& url) {
    if (const char* old = std::getenv(app::kServerVariable)) old_ = old;
    setenv(app::kServerVariable, url.c_str(), 1);
  }
  ~ServerAddress() {
    if (old_)
      setenv(app::kServerVariable, old_->c_str(), 1);
    else
      unsetenv(app::kServerVariable);
  }
  ServerAddress(const ServerAddress&) = delete;
  ServerAddress& operator=(const ServerAddress&) = delete;

 private:
  std::optional<std::string> old_;
};

// A submission URL whose record is decoded and encoded again after change.
std::string WithRecord(const std::string& url,
                       const std::function<void(records::TReceivedResult&)>& change) {
  size_t at = url.find("inf=") + 4;
  std::optional<records::TReceivedResult> received = records::DecodeResultRecord(url.substr(at));
  if (!received) return url;
  change(*received);
  return url.substr(0, at) + records::EncodeResultRecord(received->Result, received->KeyLetter);
}

class GameClientTest : public apptest::SubmitScoreTest,
                       public ::testing::WithParamInterface<StoreKind> {
 protected:
  bool StartServer() {
    if (!stores_.Fresh(GetParam())) return false;
    store_ = stores_.Open(GetParam());
    server::ServerOptions options;
    options.submissionsPerMinute = 0;  // several results from one address here
    running_ = std::make_unique<servertest::RunningServer>(*store_, options);
    address_.emplace(running_->BaseUrl());
    StartNameEntry();
    platform::Current().http = &http_;
    return true;
  }

  // One confirmation of the name entry; the version request must succeed.
  void Send() {
    ASSERT_TRUE(app::SubmitScore());
    EXPECT_TRUE(MessageTexts().empty());
  }

  int LastSubmissionStatus() const {
    std::vector<platform::HttpResponse> answers = http_.SubmissionAnswers();
    if (answers.empty()) return 0;
    EXPECT_TRUE(answers.back().delivered) << answers.back().error;
    return int(answers.back().status);
  }

  servertest::StoreFixture stores_;
  std::unique_ptr<server::ScoreStore> store_;
  std::unique_ptr<servertest::RunningServer> running_;
  std::optional<ServerAddress> address_;
  TappedClient http_;
};

#define START_SERVER_OR_SKIP() \
  if (!StartServer()) GTEST_SKIP() << "No PostgreSQL cluster: run run_postgres_tests.sh"

TEST_P(GameClientTest, AResultSentByTheGameLandsInTheWorldTableOnce) {
  START_SERVER_OR_SKIP();
  Send();
  EXPECT_EQ(LastSubmissionStatus(), 200);
  std::vector<server::ScoreEntry> stored = store_->Best(10);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Name, "Angler7");
  EXPECT_EQ(stored[0].Score, kScore);
  EXPECT_EQ(stored[0].AddText, "Town42");
}

TEST_P(GameClientTest, AReplayedTokenIsRefused) {
  START_SERVER_OR_SKIP();
  http_.replayVersionAnswer = true;
  Send();
  ASSERT_EQ(LastSubmissionStatus(), 200);
  game::PlayerName = "Replayer";
  Send();
  EXPECT_EQ(LastSubmissionStatus(), 409);
  std::vector<server::ScoreEntry> stored = store_->Best(10);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].Name, "Angler7");
}

struct Tampering {
  const char* what;
  std::string name;  // PlayerName
  std::function<std::string(const std::string&)> rewrite;
  int status;
};

std::vector<Tampering> Tamperings() {
  return {
      {"another key letter", "Angler7",
       [](const std::string& url) {
         return WithRecord(url, [](records::TReceivedResult& r) { r.KeyLetter = 'Q'; });
       },
       403},
      {"a name of 13 characters", "abcdefghijklm", nullptr, 422},
      {"a name with HTML characters", "<b>Bold</b>", nullptr, 422},
      {"a code with a character outside the alphabet", "Angler7",
       [](const std::string& url) { return url.substr(0, url.size() - 3) + "III"; }, 400},
      {"a code cut short", "Angler7",
       [](const std::string& url) { return url.substr(0, url.size() - 8); }, 400},
  };
}

class GameClientRefusal : public GameClientTest {};

TEST_P(GameClientRefusal, EveryTamperingIsRefusedAndStoresNothing) {
  START_SERVER_OR_SKIP();
  for (const Tampering& t : Tamperings()) {
    SCOPED_TRACE(t.what);
    game::PlayerName = t.name;
    http_.rewriteSubmission = t.rewrite;
    Send();
    EXPECT_EQ(LastSubmissionStatus(), t.status);
  }
  EXPECT_TRUE(store_->Best(10).empty());
  // The same game with nothing changed still gets through.
  game::PlayerName = "Angler7";
  http_.rewriteSubmission = nullptr;
  Send();
  EXPECT_EQ(LastSubmissionStatus(), 200);
  EXPECT_EQ(store_->Best(10).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, GameClientTest, ::testing::Values(StoreKind::Sqlite));
INSTANTIATE_TEST_SUITE_P(Postgres, GameClientTest, ::testing::Values(StoreKind::Postgres));
INSTANTIATE_TEST_SUITE_P(Sqlite, GameClientRefusal, ::testing::Values(StoreKind::Sqlite));
INSTANTIATE_TEST_SUITE_P(Postgres, GameClientRefusal, ::testing::Values(StoreKind::Postgres));

}  // namespace
