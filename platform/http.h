// Plain HTTP GET requests to the game's web server.
#pragma once

#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string url;
  // Sent as given, in this order; the client adds no headers of its own but Host.
  std::vector<std::pair<std::string, std::string>> headers;
  // When a stop is requested the request soon ends as a failure (the program
  // is ending and will not wait for the server's time-out).
  std::stop_token stop;
};

struct HttpResponse {
  bool delivered = false;  // an answer arrived (whatever its status)
  long status = 0;
  std::string body;   // the body, also of error statuses
  std::string error;  // why nothing arrived

  // An answer with a success status (2xx).
  bool Succeeded() const { return delivered && status >= 200 && status <= 299; }
};

// May be called from any thread, one request at a time per thread. A request
// that gets no answer within the client's time-outs ends undelivered.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpResponse Get(const HttpRequest& request) = 0;
};

}  // namespace platform
