// The HTTP side of the world table: the game's version request and result
// submission on /cgi/version.pl, the world table and home pages, a health
// check, and the limits that keep the server standing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/rate_limiter.h"
#include "server/score_store.h"
#include "server/token.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct ServerOptions {
  std::string host = "0.0.0.0";
  int port = 8080;  // 0: any free port (see ScoreServer::Port)
  int64_t tokenLifetimeSeconds = 300;
  // Per client address; 0 or less: no limit.
  double submissionsPerMinute = 6;
  double submissionBurst = 10;
  // Connections served at once; each one keeps a thread while it is open.
  size_t threads = 32;
  // A client that sends or takes its request or answer slower than this, or
  // keeps an idle connection longer, is cut off.
  int timeoutSeconds = 5;
  size_t tableSize = 100;
  // Behind a load balancer: the client's address is the last one it added to
  // X-Forwarded-For, not the balancer's own.
  bool trustForwardedFor = false;
  // Seconds since 1970; the system clock unless a test sets another.
  std::function<int64_t()> clock;
};

// The text of a good version answer: "OK", three informative fields, then the
// token and a closing "|", so that the game finds the token as the fifth field.
std::string VersionAnswer(const std::string& token, int64_t lifetimeSeconds);

class ScoreServer {
 public:
  // Signs its tokens with the store's shared secret (made on first start).
  ScoreServer(ScoreStore& store, ServerOptions options);
  ~ScoreServer();

  ScoreServer(const ScoreServer&) = delete;
  ScoreServer& operator=(const ScoreServer&) = delete;

  // Binds to the address of the options; false (and a message on stderr) when
  // it cannot.
  bool Bind();
  // The bound port.
  int Port() const { return port_; }
  // Serves until Stop; Bind first. Returns at once after an earlier Stop.
  void Run();
  // May be called from any thread.
  void Stop();

 private:
  void HandleScript(const httplib::Request& request, httplib::Response& response);
  void HandleVersion(httplib::Response& response);
  void HandleSubmission(const httplib::Request& request, httplib::Response& response);
  void HandleWorldTable(const httplib::Request& request, httplib::Response& response);
  void Refuse(const httplib::Request& request, httplib::Response& response, int status,
              std::string_view reason);
  std::string ClientAddress(const httplib::Request& request) const;
  int64_t Now() const;

  ScoreStore& store_;
  ServerOptions options_;
  TokenMinter tokens_;
  RateLimiter limiter_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  std::atomic<bool> running_ = false;
  std::atomic<bool> stopRequested_ = false;
};

// One line on stderr: the time, the client, the status, why, and the request
// (shortened, control characters shown as '?').
void LogRefusal(const std::string& client, int status, std::string_view reason,
                std::string_view method, std::string_view target);

}  // namespace server
