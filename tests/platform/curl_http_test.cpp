// The libcurl client against a real server on loopback: what goes out on the
// wire, what comes back whatever the status, and every way of getting no answer.
#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <thread>

#include "platform/sdl/curl_http_client.h"
#include "tests/support/loopback_http_server.h"

namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::sdl::CurlHttpClient;
using platform::sdl::CurlHttpLimits;
using testsupport::LoopbackHttpServer;
using testsupport::Reply;

// Short limits, so that a silent server costs the test a fraction of a second.
CurlHttpLimits ShortLimits() {
  // A total limit of 300 ms ends the silent-server cases quickly. It also shows that the total
  // limit, not the connect limit, is what ends them.
  CurlHttpLimits limits;
  limits.connectTimeoutMs = 1000;
  limits.totalTimeoutMs = 300;
  return limits;
}

// Three headers are given, so the tests can check that exactly these arrive, and nothing the
// client adds beside them.
HttpRequest Request(const std::string& url) {
  HttpRequest request;
  request.url = url;
  request.headers = {{"User-Agent", "Tester/1.0 (loopback)"},
                     {"Accept", "text/html, */*"},
                     {"Content-Type", "text/html"}};
  return request;
}

TEST(CurlHttpClient, SendsAnHttp11GetWithExactlyTheGivenHeaders) {
  LoopbackHttpServer server([](const auto&) { return Reply::Ok("OK|1|2|3|4|5"); });
  CurlHttpClient client;
  HttpResponse response = client.Get(Request(server.BaseUrl() + "/cgi/x.pl?version&prg=Game"));

  EXPECT_TRUE(response.delivered) << response.error;
  EXPECT_TRUE(response.Succeeded());
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, "OK|1|2|3|4|5");
  std::vector<testsupport::ReceivedRequest> requests = server.Requests();
  ASSERT_EQ(requests.size(), 1u);
  const testsupport::ReceivedRequest& got = requests[0];
  EXPECT_EQ(got.method, "GET");
  EXPECT_EQ(got.version, "HTTP/1.1");
  EXPECT_EQ(got.Path(), "/cgi/x.pl");
  EXPECT_EQ(got.Query(), "version&prg=Game");
  EXPECT_EQ(got.Header("User-Agent"), "Tester/1.0 (loopback)");
  EXPECT_EQ(got.Header("Content-Type"), "text/html");
  // The given Accept replaces the client's own, it is not sent beside it.
  EXPECT_EQ(got.Count("Accept"), 1u);
  EXPECT_EQ(got.Header("Accept"), "text/html, */*");
  EXPECT_EQ(got.Header("Host"), server.BaseUrl().substr(7));
  // Four headers: the three given plus Host. The client sends nothing else.
  EXPECT_EQ(got.headers.size(), 4u);
}

struct StatusCase {
  int status;
  const char* body;
};

class CurlHttpStatus : public ::testing::TestWithParam<StatusCase> {};

// The single request seen by the server proves that the Location to /second was not followed. The
// body still arrives, whether the status is an error or a redirect.
TEST_P(CurlHttpStatus, AnErrorOrRedirectStatusIsDeliveredWithItsBodyAndNotFollowed) {
  StatusCase c = GetParam();
  LoopbackHttpServer server([&](const auto& request) {
    Reply reply = Reply::Status(c.status, c.body);
    // Where a redirect would lead: on this same server, so a follow would show.
    if (request.Path() == "/first") reply.headers.emplace_back("Location", "/second");
    return reply;
  });
  CurlHttpClient client(ShortLimits());
  HttpResponse response = client.Get(Request(server.BaseUrl() + "/first"));
  EXPECT_TRUE(response.delivered) << response.error;
  EXPECT_FALSE(response.Succeeded());
  EXPECT_EQ(response.status, c.status);
  EXPECT_EQ(response.body, c.body);
  EXPECT_EQ(server.Requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Statuses, CurlHttpStatus,
                         ::testing::Values(StatusCase{500, "OK|server trouble"},
                                           StatusCase{404, "no such script"},
                                           StatusCase{302, "moved"}));

TEST(CurlHttpClient, ARefusedConnectionIsUndelivered) {
  CurlHttpClient client(ShortLimits());
  // Nothing listens at this address, so the connection fails before any response. The result must
  // carry error text and no delivery.
  HttpResponse response = client.Get(Request(LoopbackHttpServer::RefusingBaseUrl() + "/"));
  EXPECT_FALSE(response.delivered);
  EXPECT_FALSE(response.Succeeded());
  EXPECT_FALSE(response.error.empty());
}

// The server accepts the request but never replies. The 300 ms total limit ends the wait, and the
// result is undelivered with the timeout message.
TEST(CurlHttpClient, AServerThatNeverAnswersTimesOutAsAFailedRequest) {
  LoopbackHttpServer server([](const auto&) { return Reply::Silent(); });
  CurlHttpClient client(ShortLimits());
  HttpResponse response = client.Get(Request(server.BaseUrl() + "/cgi/version.pl?version"));
  EXPECT_FALSE(response.delivered);
  EXPECT_TRUE(response.body.empty());
  EXPECT_NE(response.error.find("No answer in time"), std::string::npos) << response.error;
  EXPECT_EQ(server.Requests().size(), 1u);
}

// The stopper thread waits until the server has the request and then requests the stop. The
// jthread joins as it is destroyed, after Get has returned.
TEST(CurlHttpClient, AStoppedRequestEndsWithoutWaitingForItsTimeOut) {
  LoopbackHttpServer server([](const auto&) { return Reply::Silent(); });
  // The ordinary limits: only the stop can end this request early.
  CurlHttpClient client;
  std::stop_source stop;
  HttpRequest request = Request(server.BaseUrl() + "/");
  request.stop = stop.get_token();
  std::jthread stopper([&] {
    if (server.WaitForRequests(1)) stop.request_stop();
  });
  HttpResponse response = client.Get(request);
  EXPECT_FALSE(response.delivered);
  EXPECT_EQ(response.error, "The request was stopped.");
}

// A 5000-byte body over a 1000-byte limit is dropped whole. No partial body is returned.
TEST(CurlHttpClient, AnAnswerLongerThanTheLimitIsUndelivered) {
  LoopbackHttpServer server([](const auto&) { return Reply::Ok(std::string(5000, 'x')); });
  CurlHttpLimits limits = ShortLimits();
  limits.maxBodyBytes = 1000;
  CurlHttpClient client(limits);
  HttpResponse response = client.Get(Request(server.BaseUrl() + "/"));
  EXPECT_FALSE(response.delivered);
  EXPECT_TRUE(response.body.empty());
}

// The server's empty request list proves that each case was refused before anything was sent.
TEST(CurlHttpClient, RefusesWhatIsNotAPlainWebRequest) {
  LoopbackHttpServer server([](const auto&) { return Reply::Ok("OK"); });
  CurlHttpClient client(ShortLimits());
  struct {
    HttpRequest request;
    const char* why;
  } cases[] = {
      {Request("file:///etc/hostname"), "a local file"},
      {Request(server.BaseUrl() + "/\r\nX-Injected: 1"), "a line break in the address"},
      {Request(server.BaseUrl() + "/"), "a line break in a header"},
  };
  // The header is added after the array is built, because the case needs a request that is
  // otherwise valid.
  cases[2].request.headers.emplace_back("X-Name", "Bob\r\nX-Injected: 1");
  for (auto& c : cases) {
    HttpResponse response = client.Get(c.request);
    EXPECT_FALSE(response.delivered) << c.why;
    EXPECT_FALSE(response.error.empty()) << c.why;
  }
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
