// Sending a result to a real server on loopback: the two requests on the wire,
// the record they carry, and every way the version request can fail.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/submit_score.h"
#include "platform/sdl/curl_http_client.h"
#include "records/score_code.h"
#include "submit_score_fixture.h"
#include "tests/support/loopback_http_server.h"

namespace {

using testsupport::LoopbackHttpServer;
using testsupport::ReceivedRequest;
using testsupport::Reply;

// The query after '?' for the version request; a submission is recognised by the prefix on the
// next line, followed by the encoded record.
constexpr const char* kVersionQuery = "version&prg=Reedwater";
constexpr const char* kSubmissionStart = "hs&prg=Reedwater&inf=";

// Sets REEDWATER_SERVER for as long as it lives.
class ServerVariable {
 public:
  // Keeps the previous value before overwriting it so the destructor can restore it; a nullopt
  // value unsets the variable instead.
  explicit ServerVariable(const std::optional<std::string>& value) {
    if (const char* old = std::getenv(app::kServerVariable)) old_ = old;
    if (value)
      setenv(app::kServerVariable, value->c_str(), 1);
    else
      unsetenv(app::kServerVariable);
  }
  ~ServerVariable() {
    if (old_)
      setenv(app::kServerVariable, old_->c_str(), 1);
    else
      unsetenv(app::kServerVariable);
  }

 private:
  std::optional<std::string> old_;
};

// The 300 ms total limit bounds the wait in the never-answering cases, so they fail quickly
// instead of waiting for a reply.
platform::sdl::CurlHttpLimits ShortLimits() {
  platform::sdl::CurlHttpLimits limits;
  limits.connectTimeoutMs = 1000;
  limits.totalTimeoutMs = 300;
  return limits;
}

bool IsSubmission(const ReceivedRequest& request) {
  // rfind with a start position of 0 only matches at the very beginning, so this is a starts-with
  // test on the query.
  return request.Query().rfind(kSubmissionStart, 0) == 0;
}

// The version request answered by version, the submission by submission.
LoopbackHttpServer::Handler Answering(Reply version, Reply submission) {
  // Captures both replies by value, so the handler stays valid after the caller's arguments are
  // gone.
  return
      [=](const ReceivedRequest& request) { return IsSubmission(request) ? submission : version; };
}

class SubmitScoreOnline : public apptest::SubmitScoreTest {
 protected:
  // Order matters: the server variable is set before Start, the HTTP client is installed
  // afterwards, and the score table is copied last, so any later change to it shows up.
  void Use(const std::string& baseUrl) {
    server_.emplace(baseUrl);
    StartNameEntry();
    platform::Current().http = &http_;
    tableBefore_ = records::Cfg.Scores;
  }

  // Both requests use the same path and headers and differ only in the query; Accept must appear
  // exactly once.
  void ExpectGameHeaders(const ReceivedRequest& request) {
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.version, "HTTP/1.1");
    EXPECT_EQ(request.Path(), "/cgi/version.pl");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request.Header("Accept"), "text/html, */*");
    EXPECT_EQ(request.Count("Accept"), 1u);
    EXPECT_EQ(request.Header("Content-Type"), "text/html");
  }

  // A refused attempt: the box was shown and answered, the screen's flags are
  // back, no result went out and nothing was recorded.
  void ExpectRefusedAttempt(const std::vector<ReceivedRequest>& requests) {
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't connect to server!"});
    EXPECT_EQ(fake.messageBoxes.Shown().at(0).title, "Reedwater");
    EXPECT_FALSE(game::ErrorBoxUp);
    EXPECT_FALSE(game::Sending);
    EXPECT_TRUE(CheckBoxShown());
    for (const ReceivedRequest& r : requests)
      EXPECT_FALSE(IsSubmission(r)) << r.target;
    EXPECT_EQ(records::Cfg.Scores, tableBefore_);
  }

  platform::sdl::CurlHttpClient http_{ShortLimits()};
  std::optional<ServerVariable> server_;
  records::TScoreTable tableBefore_;
};

struct GoodAnswerCase {
  const char* answer;
  // In these cases the echoed value is the fifth '|'-separated field when the answer has at least
  // six fields, and empty otherwise: "OK|1|2|3|4|5" gives "4", while "OK|1|2|3|4" gives "".
  const char* p;  // the value the submission echoes back
};

void PrintTo(const GoodAnswerCase& c, std::ostream* os) {
  *os << '"' << c.answer << '"';
}

class SubmitScoreGoodAnswer : public SubmitScoreOnline,
                              public ::testing::WithParamInterface<GoodAnswerCase> {};

TEST_P(SubmitScoreGoodAnswer, SendsTheVersionRequestThenTheEncodedResult) {
  GoodAnswerCase c = GetParam();
  LoopbackHttpServer server(Answering(Reply::Ok(c.answer), Reply::Ok("thanks")));
  Use(server.BaseUrl());

  EXPECT_TRUE(app::SubmitScore());

  std::vector<ReceivedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  ExpectGameHeaders(requests[0]);
  ExpectGameHeaders(requests[1]);
  EXPECT_EQ(requests[0].Query(), kVersionQuery);
  ASSERT_TRUE(IsSubmission(requests[1])) << requests[1].target;
  // Takes the text after the submission prefix and decodes it back, so the test checks the record
  // itself and not its exact encoding.
  std::string inf = requests[1].Query().substr(std::string(kSubmissionStart).size());
  std::optional<records::TReceivedResult> sent = records::DecodeResultRecord(inf);
  ASSERT_TRUE(sent) << inf;
  EXPECT_EQ(sent->Result, (records::TScoreResult{"Angler7", kScore, c.p, "Town42"}));
  EXPECT_EQ(sent->KeyLetter, records::kScoreKeyLetter);
  // Success: no box, and "Wait Please..." stays until the screen is left.
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_TRUE(game::Sending);
  EXPECT_FALSE(game::ErrorBoxUp);
  EXPECT_FALSE(CheckBoxShown());
  // Recording the result is the caller's step.
  EXPECT_EQ(records::Cfg.Scores, tableBefore_);
}

// "OKAY" counts as good, so the check only needs the answer to start with "OK"; the failure cases
// show that a lowercase "ok" does not pass.
INSTANTIATE_TEST_SUITE_P(Answers, SubmitScoreGoodAnswer,
                         ::testing::Values(GoodAnswerCase{"OK|1|2|3|4|5", "4"},
                                           GoodAnswerCase{"OK|1|2|3|4", ""},
                                           GoodAnswerCase{"OKAY", ""},
                                           GoodAnswerCase{"OK|a|b|c|p1X|rest|more", "p1X"}));

struct FailureCase {
  const char* what;
  // An empty reply means no server is started and the refusing base URL is used instead.
  std::optional<Reply> version;  // none: nothing listens
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.what;
}

class SubmitScoreFailure : public SubmitScoreOnline,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SubmitScoreFailure, EndsInTheErrorBoxAndSendsNoResult) {
  FailureCase c = GetParam();
  std::optional<LoopbackHttpServer> server;
  if (c.version) server.emplace(Answering(*c.version, Reply::Ok("thanks")));
  Use(server ? server->BaseUrl() : LoopbackHttpServer::RefusingBaseUrl());

  EXPECT_FALSE(app::SubmitScore());

  std::vector<ReceivedRequest> requests;
  if (server) {
    requests = server->Requests();
    // A failed version request stops before any submission, so only one request arrives.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Query(), kVersionQuery);
  }
  ExpectRefusedAttempt(requests);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SubmitScoreFailure,
    ::testing::Values(FailureCase{"refused", std::nullopt},
                      FailureCase{"500 whose body says OK", Reply::Status(500, "OK|1|2|3|4|5")},
                      FailureCase{"answer without OK", Reply::Ok("Closed for repairs")},
                      FailureCase{"small letters ok", Reply::Ok("ok|1|2|3|4|5")},
                      FailureCase{"empty answer", Reply::Ok("")},
                      FailureCase{"never answers", Reply::Silent()}),
    [](const auto& info) {
      // Builds the test name from the case's alphanumeric characters only, so "500 whose body says
      // OK" becomes 500whosebodysaysOK.
      std::string name;
      for (char ch : std::string(info.param.what))
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
      return name;
    });

class SubmitScoreLateFailure : public SubmitScoreOnline,
                               public ::testing::WithParamInterface<Reply> {};

// Once the version answer is good, a broken or silent submission still returns true and shows no
// box.
TEST_P(SubmitScoreLateFailure, AFailedSubmissionAfterAGoodVersionAnswerIsSilent) {
  LoopbackHttpServer server(Answering(Reply::Ok("OK|1|2|3|4|5"), GetParam()));
  Use(server.BaseUrl());
  EXPECT_TRUE(app::SubmitScore());
  std::vector<ReceivedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_TRUE(IsSubmission(requests[1]));
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_TRUE(game::Sending);
  EXPECT_FALSE(game::ErrorBoxUp);
}

INSTANTIATE_TEST_SUITE_P(SubmissionFailures, SubmitScoreLateFailure,
                         ::testing::Values(Reply::Status(500, "broken"), Reply::Silent()));

// Answers the box like a player who closes it with its window's close control,
// and notes the flags the game shows meanwhile.
class ClosingBoxes : public platform::MessageBoxes {
 public:
  // Closes the box without its OK button and records the game's flags as they stand while the box
  // is up.
  platform::MessageBoxResult Show(const std::string&, const std::string& text) override {
    texts.push_back(text);
    errorBoxUpWhileShown = game::ErrorBoxUp;
    sendingWhileShown = game::Sending;
    checkBoxShownWhileShown = game::CheckBox && game::CheckBox->Shown;
    return platform::MessageBoxResult::Closed;
  }
  std::vector<std::string> texts;
  bool errorBoxUpWhileShown = false;
  bool sendingWhileShown = false;
  // Starts true, so reading false afterwards proves the check box was hidden while the box showed.
  bool checkBoxShownWhileShown = true;
};

TEST_F(SubmitScoreOnline, ABoxClosedWithoutItsOkButtonLeavesTheGuardUp) {
  Use(LoopbackHttpServer::RefusingBaseUrl());
  ClosingBoxes boxes;
  platform::Current().messageBoxes = &boxes;
  EXPECT_FALSE(app::SubmitScore());
  EXPECT_EQ(boxes.texts, std::vector<std::string>{"Can't connect to server!"});
  EXPECT_TRUE(boxes.errorBoxUpWhileShown);
  EXPECT_TRUE(boxes.sendingWhileShown);
  EXPECT_FALSE(boxes.checkBoxShownWhileShown);
  // The next Enter, Escape or Space release clears it (keyboard handling).
  EXPECT_TRUE(game::ErrorBoxUp);
  EXPECT_FALSE(game::Sending);
  EXPECT_TRUE(CheckBoxShown());
}

TEST_F(SubmitScoreOnline, WithoutAnInstalledClientTheServerCountsAsUnreachable) {
  Use(LoopbackHttpServer::RefusingBaseUrl());
  // With no client installed, the attempt fails exactly as an unreachable server does, and no
  // request is sent.
  platform::Current().http = nullptr;
  EXPECT_FALSE(app::SubmitScore());
  ExpectRefusedAttempt({});
}

struct AddressCase {
  std::optional<std::string> variable;
  const char* base;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << (c.variable ? '"' + *c.variable + '"' : std::string("unset"));
}

class ServerAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ServerAddress, ComesFromTheVariableWhenItNamesAWebServer) {
  AddressCase c = GetParam();
  ServerVariable variable(c.variable);
  std::string base = c.base;
  EXPECT_EQ(app::ServerBaseUrl(), base);
  EXPECT_EQ(app::VersionUrl(), base + "/cgi/version.pl?version&prg=Reedwater");
  EXPECT_EQ(app::SubmissionUrl("ABC"), base + "/cgi/version.pl?hs&prg=Reedwater&inf=ABC");
  EXPECT_EQ(app::WorldTableUrl(), base + "/cgi/version.pl?prg=Reedwater&show&type=0");
  EXPECT_EQ(app::VisitUrl(), base + "/");
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ServerAddress,
    ::testing::Values(AddressCase{std::nullopt, "http://reedwater.invalid"},
                      AddressCase{"", "http://reedwater.invalid"},
                      AddressCase{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                      AddressCase{"HTTPS://scores.example/game//", "HTTPS://scores.example/game"},
                      AddressCase{"file:///etc/passwd", "http://reedwater.invalid"},
                      AddressCase{"127.0.0.1:8080", "http://reedwater.invalid"}));

}  // namespace
