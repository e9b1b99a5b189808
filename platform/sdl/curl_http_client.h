// HTTP GET on libcurl: HTTP/1.1, redirects not followed, the body kept whatever
// the status, and time-outs so that a server that never answers cannot hold
// the game for long.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/http.h"

namespace platform::sdl {

struct CurlHttpLimits {
  uint32_t connectTimeoutMs = 5'000;
  uint32_t totalTimeoutMs = 10'000;  // from the start of the request to its end
  size_t maxBodyBytes = 1 << 20;     // a longer answer is no answer of our server
};

class CurlHttpClient : public HttpClient {
 public:
  // Starts libcurl for the whole process the first time a client is made.
  explicit CurlHttpClient(CurlHttpLimits limits = {});

  // Only http and https addresses are fetched. Undelivered, with the reason,
  // when no answer arrived in time, the connection failed, a header holds a
  // line break, or the request was stopped.
  HttpResponse Get(const HttpRequest& request) override;

 private:
  CurlHttpLimits limits_;
};

}  // namespace platform::sdl
