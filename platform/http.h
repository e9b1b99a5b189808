// Plain HTTP GET requests to the game's web server.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpResponse {
  bool delivered = false;  // an answer arrived (whatever its status)
  long status = 0;
  std::string body;        // the body, also of error statuses
  std::string error;       // why nothing arrived
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual HttpResponse Get(const HttpRequest& request) = 0;
};

}  // namespace platform
