/*
 * Scripted HTTP double: Script queues answers, and each Get records its request, waits while Hold
 * is on, then takes the oldest scripted answer. One mutex guards the queue, the record, the hold
 * flag and the waiting count, and Release wakes every waiting Get.
 */
#include "platform/fake/fake_http.h"

namespace platform::fake {

HttpResponse FakeHttpClient::Answer(long status, std::string body) {
  HttpResponse response;
  response.delivered = true;
  response.status = status;
  response.body = std::move(body);
  return response;
}

HttpResponse FakeHttpClient::NoAnswer(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

void FakeHttpClient::Script(HttpResponse response) {
  std::lock_guard lock(mutex_);
  script_.push_back(std::move(response));
}

void FakeHttpClient::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void FakeHttpClient::Release() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  released_.notify_all();
}

size_t FakeHttpClient::Waiting() const {
  std::lock_guard lock(mutex_);
  return waiting_;
}

std::vector<HttpRequest> FakeHttpClient::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> FakeHttpClient::Urls() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> urls;
  for (const HttpRequest& request : requests_)
    urls.push_back(request.url);
  return urls;
}

HttpResponse FakeHttpClient::Get(const HttpRequest& request) {
  std::unique_lock lock(mutex_);
  HttpRequest recorded{request.url, request.headers, {}};
  requests_.push_back(std::move(recorded));
  ++waiting_;
  // Returns false only when the request's stop is requested while the hold is still on; the answer
  // queue is then left untouched.
  bool released = released_.wait(lock, request.stop, [this] { return !held_; });
  --waiting_;
  if (!released) return NoAnswer("The request was stopped.");
  // An empty script answers with NoAnswer's default error.
  if (script_.empty()) return NoAnswer();
  HttpResponse response = std::move(script_.front());
  script_.pop_front();
  return response;
}

}  // namespace platform::fake
