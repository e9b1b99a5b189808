// The scripted HTTP double: answers in order, a hold that keeps requests
// waiting on their threads, and a stop that ends a held request.
#include <gtest/gtest.h>

#include <future>
#include <stop_token>
#include <thread>

#include "platform/fake/fake_http.h"

namespace {

using platform::HttpRequest;
using platform::HttpResponse;
using platform::fake::FakeHttpClient;

// Builds a request with only the URL set; every other field keeps its default.
HttpRequest Request(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return request;
}

// Polls every 2 ms for up to 1000 rounds, about two seconds, until `count` requests are parked
// inside Get, then fails the test if they are not; the held test must not stop or release before
// both threads are waiting.
void WaitUntilWaiting(const FakeHttpClient& http, size_t count) {
  for (int i = 0; i < 1000 && http.Waiting() < count; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(http.Waiting(), count);
}

// Each scripted answer serves one call in order. The third call finds the script used up and
// returns undelivered, yet its URL is still recorded. A 500 is delivered but does not count as
// success.
TEST(FakeHttpClient, AnswersInTheScriptedOrderThenFailsAndRecordsEveryRequest) {
  FakeHttpClient http;
  http.Script(FakeHttpClient::Answer(200, "first"));
  http.Script(FakeHttpClient::Answer(500, "second"));
  HttpResponse a = http.Get(Request("http://a/1"));
  HttpResponse b = http.Get(Request("http://a/2"));
  HttpResponse c = http.Get(Request("http://a/3"));
  EXPECT_TRUE(a.Succeeded());
  EXPECT_EQ(a.body, "first");
  EXPECT_TRUE(b.delivered);
  EXPECT_EQ(b.status, 500);
  EXPECT_FALSE(c.delivered);
  EXPECT_EQ(http.Urls(), (std::vector<std::string>{"http://a/1", "http://a/2", "http://a/3"}));
}

// Both requests block under the hold. Stopping b's token ends only b, undelivered. The zero wait
// on a returning timeout shows a is still blocked until Release hands it the scripted answer.
TEST(FakeHttpClient, AHeldRequestWaitsForTheReleaseOrItsStop) {
  FakeHttpClient http;
  http.Script(FakeHttpClient::Answer(200, "late"));
  http.Hold();
  auto released = std::async(std::launch::async, [&] { return http.Get(Request("http://a/")); });
  std::stop_source stop;
  auto stopped = std::async(std::launch::async, [&] {
    HttpRequest request = Request("http://b/");
    request.stop = stop.get_token();
    return http.Get(request);
  });
  WaitUntilWaiting(http, 2);
  stop.request_stop();
  HttpResponse s = stopped.get();
  EXPECT_FALSE(s.delivered);
  EXPECT_EQ(released.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);
  http.Release();
  EXPECT_EQ(released.get().body, "late");
  EXPECT_EQ(http.Waiting(), 0u);
}

}  // namespace
