/*
 * Serves the game's HTTP requests on top of cpp-httplib. The constructor sets limits, routes and
 * handlers; Bind, Run and Stop then drive the listener. Requests to the script path are dispatched
 * on their query to a token answer, a result submission or the world table page, and these share
 * the store, the token minter and the rate limiter. Handlers only set the status and text of a
 * refusal, and the logger writes one line for each answer with a status of 400 or more.
 */
#include "server/score_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <thread>
#include <utility>

#include "server/pages.h"
#include "server/submission.h"

namespace server {
namespace {

// A request for the script must name exactly this program in "prg".
constexpr std::string_view kScriptPath = "/cgi/version.pl";
constexpr std::string_view kProgram = "Reedwater";
// Far more than any request of the game needs (a submission is about 230 bytes).
constexpr size_t kMaxTargetLength = 1024;
constexpr size_t kMaxBodyLength = 1024;
constexpr size_t kKeepAliveRequests = 100;
constexpr size_t kTokenSecretBytes = 32;
constexpr size_t kLoggedTargetLength = 300;
constexpr int kListenBacklog = 1024;

constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr const char* kHtmlType = "text/html; charset=utf-8";

// Writes each byte as two lowercase hex digits, high half first: byte 0xA5 gives "a5", so 32
// random bytes become 64 characters.
std::string Hex(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string hex;
  for (char c : bytes) {
    hex.push_back(kDigits[uint8_t(c) >> 4]);
    hex.push_back(kDigits[uint8_t(c) & 15]);
  }
  return hex;
}

// A steady clock for the rate limiter, so that changes of the wall clock neither refill nor freeze
// buckets.
double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The default clock for token times and SubmittedAt.
int64_t SystemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// With no newline, find returns npos and the whole text is kept; the log shows a reason without
// its trailing newline.
std::string FirstLine(std::string_view text) {
  return std::string(text.substr(0, text.find('\n')));
}

// Body texts for error statuses whose handler wrote none; any status not listed gets "Refused.".
std::string_view StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad request.";
    case 404:
      return "Not found.";
    case 405:
      return "Method not allowed.";
    case 413:
      return "Request too large.";
    case 414:
      return "Request too long.";
    case 500:
      return "Internal error.";
    case 503:
      return "Service unavailable.";
    default:
      return "Refused.";
  }
}

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The library listens with a backlog of five: a burst of new connections
// would wait for the client's retry a second later. Listening again on the
// bound socket widens the queue.
class ListeningServer : public httplib::Server {
 public:
  void WidenBacklog() { ::listen(svr_sock_, kListenBacklog); }
};

}  // namespace

// Example: token "abc" and lifetime 300 give "OK|Reedwater|1|300|abc|".
std::string VersionAnswer(const std::string& token, int64_t lifetimeSeconds) {
  std::string answer = "OK|";
  answer += kProgram;
  answer += "|1|" + std::to_string(lifetimeSeconds) + "|" + token + "|";
  return answer;
}

// Targets over 300 characters are cut to 300 and end in "...".
void LogRefusal(const std::string& client, int status, std::string_view reason,
                std::string_view method, std::string_view target) {
  std::string shown;
  for (char c : target.substr(0, kLoggedTargetLength))
    shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (target.size() > kLoggedTargetLength) shown += "...";

  std::time_t now = std::time(nullptr);
  std::tm parts{};
  // UTC, to match the "Z" in the format.
  gmtime_r(&now, &parts);
  char when[32];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &parts);

  std::string line = std::string(when) + " refused " + client + " " + std::to_string(status) +
                     " \"" + std::string(reason) + "\" " + std::string(method) + " " + shown + "\n";
  // One write of the whole line: stdio keeps lines of several threads apart.
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// The random candidate is stored only if the store has no secret yet, so servers on one store sign
// with the same secret. The later initializers read options_, not options, which has been moved
// from; this works because options_ is declared before tokens_ and limiter_.
ScoreServer::ScoreServer(ScoreStore& store, ServerOptions options)
    : store_(store),
      options_(std::move(options)),
      tokens_(store.SharedSecret(Hex(RandomBytes(kTokenSecretBytes))),
              options_.tokenLifetimeSeconds),
      limiter_(options_.submissionsPerMinute, options_.submissionBurst),
      http_(std::make_unique<ListeningServer>()) {
  if (!options_.clock) options_.clock = SystemSeconds;
  httplib::Server& http = *http_;

  // At least one worker thread and one second of timeout, even when the options give 0 or less.
  size_t threads = std::max<size_t>(1, options_.threads);
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  time_t timeout = std::max(1, options_.timeoutSeconds);
  http.set_read_timeout(timeout);
  http.set_write_timeout(timeout);
  http.set_keep_alive_timeout(timeout);
  http.set_keep_alive_max_count(kKeepAliveRequests);
  http.set_payload_max_length(kMaxBodyLength);
  http.set_tcp_nodelay(true);
  // Without SO_REUSEPORT a second server on the same port fails to start
  // instead of silently sharing it.
  http.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  http.set_default_headers({{"X-Content-Type-Options", "nosniff"}});

  // Runs before routing, so an overlong target gets 414 without reaching any handler; the error
  // handler adds its text.
  http.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
    if (request.target.size() <= kMaxTargetLength)
      return httplib::Server::HandlerResponse::Unhandled;
    response.status = 414;
    return httplib::Server::HandlerResponse::Handled;
  });
  http.Get(std::string(kScriptPath),
           [this](const httplib::Request& request, httplib::Response& response) {
             HandleScript(request, response);
           });
  http.Get("/", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(HomePage(), kHtmlType);
  });
  http.Get("/health", [this](const httplib::Request&, httplib::Response& response) {
    // Health is asked of the store on each request and is never cached.
    bool healthy = store_.Healthy();
    response.status = healthy ? 200 : 503;
    response.set_content(healthy ? "OK\n" : "Storage unavailable\n", kTextType);
    response.set_header("Cache-Control", "no-store");
  });
  // Browsers ask for it on every visit; an empty answer keeps the log quiet.
  http.Get("/favicon.ico",
           [](const httplib::Request&, httplib::Response& response) { response.status = 204; });

  // Rethrowing the stored exception is the only way to reach its message; any type still ends in a
  // 500 answer.
  http.set_exception_handler(
      [](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
        try {
          if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          std::fprintf(stderr, "Request failed: %s\n", e.what());
        } catch (...) {
          std::fprintf(stderr, "Request failed.\n");
        }
        response.status = 500;
        response.set_content(std::string(StatusText(500)), kTextType);
      });
  // Every error status gets a short text, unless its handler wrote one.
  http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty())
      response.set_content(std::string(StatusText(response.status)) + "\n", kTextType);
  });
  // Runs after every answer; client errors, the library's own included, are logged here and
  // nowhere else.
  http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    if (response.status >= 400)
      LogRefusal(ClientAddress(request), response.status, FirstLine(response.body), request.method,
                 request.target);
  });
}

ScoreServer::~ScoreServer() = default;

// With port 0 the library picks a free port and returns it. A failed bind leaves port_ at 0 or
// below, so the check covers both branches. The backlog can only be widened once the socket is
// bound.
bool ScoreServer::Bind() {
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
  } else if (http_->bind_to_port(options_.host, options_.port)) {
    port_ = options_.port;
  }
  if (port_ > 0) {
    static_cast<ListeningServer&>(*http_).WidenBacklog();
    return true;
  }
  std::fprintf(stderr, "Cannot listen on %s port %d.\n", options_.host.c_str(), options_.port);
  return false;
}

void ScoreServer::Run() {
  // running_ is set before stopRequested_ is read: Stop then either sees running_ and waits for
  // the listener, or Run sees the request and skips listening.
  running_ = true;
  if (!stopRequested_) http_->listen_after_bind();
  running_ = false;
}

void ScoreServer::Stop() {
  // The listener ignores a stop that comes before it runs: wait for it to run,
  // unless Run sees the request first and returns at once.
  stopRequested_ = true;
  // When Run is not running there is nothing to wait for and the loop ends at once.
  while (running_ && !http_->is_running())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  http_->stop();
}

int64_t ScoreServer::Now() const {
  return options_.clock();
}

std::string ScoreServer::ClientAddress(const httplib::Request& request) const {
  if (options_.trustForwardedFor) {
    size_t count = request.get_header_value_count("X-Forwarded-For");
    if (count > 0) {
      std::string chain = request.get_header_value("X-Forwarded-For", count - 1);
      size_t comma = chain.rfind(',');
      std::string last = Trimmed(comma == std::string::npos ? chain : chain.substr(comma + 1));
      if (!last.empty()) return last;
    }
  }
  // Before its request line is read a client has no address on record.
  return request.remote_addr.empty() ? "-" : request.remote_addr;
}

void ScoreServer::Refuse(const httplib::Request&, httplib::Response& response, int status,
                         std::string_view reason) {
  // The logger writes the line: it sees every refusal, the library's own too.
  response.status = status;
  response.set_content(std::string(reason) + "\n", kTextType);
}

void ScoreServer::HandleScript(const httplib::Request& request, httplib::Response& response) {
  // Exactly one mode must be present: a query with both "version" and "hs" is refused with 400, as
  // is one with none.
  if (request.get_param_value_count("prg") != 1 || request.get_param_value("prg") != kProgram) {
    Refuse(request, response, 404, "Unknown program.");
    return;
  }
  int modes = int(request.has_param("version")) + int(request.has_param("hs")) +
              int(request.has_param("show"));
  if (modes != 1) {
    Refuse(request, response, 400, "Unknown request.");
  } else if (request.has_param("version")) {
    HandleVersion(response);
  } else if (request.has_param("hs")) {
    HandleSubmission(request, response);
  } else {
    HandleWorldTable(request, response);
  }
}

void ScoreServer::HandleVersion(httplib::Response& response) {
  // no-store makes every version request fetch a new token.
  response.set_header("Cache-Control", "no-store");
  response.set_content(VersionAnswer(tokens_.Issue(Now()), tokens_.LifetimeSeconds()), kTextType);
}

void ScoreServer::HandleSubmission(const httplib::Request& request, httplib::Response& response) {
  response.set_header("Cache-Control", "no-store");
  Verdict verdict;
  CheckedSubmission checked;
  // The limiter is asked first, so malformed submissions also use up an address's budget.
  if (!limiter_.Allow(ClientAddress(request), SteadySeconds())) {
    verdict = Verdict::RateLimited;
    response.set_header("Retry-After", "60");
  } else if (request.get_param_value_count("inf") != 1) {
    verdict = Verdict::Malformed;
  } else {
    int64_t now = Now();
    // The same now checks the token and becomes SubmittedAt. A token that passes the check may
    // still turn out used when the store refuses it.
    checked = CheckSubmission(request.get_param_value("inf"), tokens_, now);
    verdict = checked.verdict;
    if (verdict == Verdict::Accepted) {
      ScoreEntry entry{checked.result.Name, checked.result.Score, checked.result.AddText, now};
      try {
        if (store_.Store(entry, checked.result.P) == StoreOutcome::TokenAlreadyUsed)
          verdict = Verdict::TokenUsed;
      } catch (const StoreError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        verdict = Verdict::StoreFailed;
      }
    }
  }
  if (verdict == Verdict::Accepted)
    response.set_content(std::string(VerdictText(verdict)) + "\n", kTextType);
  else
    Refuse(request, response, HttpStatus(verdict), VerdictText(verdict));
}

void ScoreServer::HandleWorldTable(const httplib::Request& request, httplib::Response& response) {
  // Only table type "0", or no type at all, exists.
  if (request.has_param("type") && request.get_param_value("type") != "0") {
    Refuse(request, response, 404, "No such table.");
    return;
  }
  try {
    response.set_content(WorldTablePage(store_.Best(options_.tableSize)), kHtmlType);
    // no-cache lets a client keep the page but asks it to revalidate before reusing it.
    response.set_header("Cache-Control", "no-cache");
  } catch (const StoreError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    Refuse(request, response, 503, VerdictText(Verdict::StoreFailed));
  }
}

}  // namespace server
