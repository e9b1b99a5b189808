// An HTTP client that answers from a script and records every request. A test
// can hold the answers back, to see what the program does while it waits.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/http.h"

namespace platform::fake {

class FakeHttpClient : public HttpClient {
 public:
  // An answer that arrived, with its status and body.
  static HttpResponse Answer(long status, std::string body);
  // No answer: the connection failed or timed out.
  static HttpResponse NoAnswer(std::string error = "Connection refused");

  // Answers in the order scripted; when they run out, every request gets NoAnswer.
  void Script(HttpResponse response);

  // While held, requests wait on their threads until Release (or their stop).
  void Hold();
  void Release();
  // Requests waiting at the hold now.
  size_t Waiting() const;

  // Every request so far, in order (their stop tokens left out).
  std::vector<HttpRequest> Requests() const;
  std::vector<std::string> Urls() const;

  // Any thread.
  HttpResponse Get(const HttpRequest& request) override;

 private:
  mutable std::mutex mutex_;
  std::condition_variable_any released_;
  std::deque<HttpResponse> script_;
  std::vector<HttpRequest> requests_;
  bool held_ = false;
  size_t waiting_ = 0;
};

}  // namespace platform::fake
