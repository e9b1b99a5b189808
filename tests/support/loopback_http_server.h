// A small HTTP server on 127.0.0.1 for tests: it records every request and
// answers each with what the test's handler says, or not at all. It serves one
// connection at a time on its own thread and stops when it goes out of scope.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// One parsed request: the request line split into three parts and the header lines; any body is
// never read.
struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string version;
  // Repeated headers are kept in order, which is what Count counts.
  std::vector<std::pair<std::string, std::string>> headers;  // in the order sent

  // With no '?', find gives npos and substr returns the whole target.
  std::string Path() const { return target.substr(0, target.find('?')); }
  // Empty both when the target has no '?' and when '?' is its last character.
  std::string Query() const {
    size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
  }
  // How often a header came (names without regard to case).
  size_t Count(std::string_view name) const {
    size_t n = 0;
    for (const auto& header : headers)
      if (SameName(header.first, name)) ++n;
    return n;
  }
  // The first value of a header; empty when it did not come.
  std::string Header(std::string_view name) const {
    for (const auto& header : headers)
      if (SameName(header.first, name)) return header.second;
    return {};
  }

 private:
  // Compares lengths first, then folds only ASCII A to Z. "Content-Type" therefore matches
  // "content-type", while other bytes must match exactly.
  static bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }
};

// What the handler returns for one request; the server writes it out and closes the connection
// unless silent is set.
struct Reply {
  int status = 200;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // besides the usual ones
  bool silent = false;  // keep the connection open and never answer

  static Reply Ok(std::string body) { return {200, std::move(body), {}, false}; }
  static Reply Status(int status, std::string body) { return {status, std::move(body), {}, false}; }
  // Status 0 is never written, because a silent reply sends nothing.
  static Reply Silent() { return {0, {}, {}, true}; }
};

// How a reply shows in a test's failure message.
inline void PrintTo(const Reply& reply, std::ostream* os) {
  if (reply.silent)
    *os << "no answer";
  else
    *os << reply.status << " \"" << reply.body << "\"";
}

// The constructor binds, learns the port and starts the serving thread. The handler runs on that
// thread, one request at a time, so whatever it touches is reached from a thread other than the
// test's. The destructor stops and joins the thread before closing sockets.
class LoopbackHttpServer {
 public:
  using Handler = std::function<Reply(const ReceivedRequest&)>;

  explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("no socket for the test server");
    int yes = 1;
    // SO_REUSEADDR lets a port still in TIME_WAIT be bound again.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it chose.
    sockaddr_in address = LoopbackAddress(0);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 8) != 0) {
      close(listener_);
      throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, after port_ is set, so BaseUrl is correct as soon as the constructor
    // returns.
    thread_ = std::thread([this] { Serve(); });
  }

  // The serve loop sees stop_ within about 20 ms because Readable polls in 20 ms slices. The join
  // comes before any close, so the thread never polls a closed descriptor. Silent connections stay
  // open until here, so their clients see no answer rather than an end of stream.
  ~LoopbackHttpServer() {
    stop_ = true;
    thread_.join();
    for (int fd : silent_)
      close(fd);
    close(listener_);
  }

  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Returns a copy taken under the lock, because the serving thread appends concurrently.
  std::vector<ReceivedRequest> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // Waits (a bounded while) until at least count requests have come.
  bool WaitForRequests(size_t count) const {
    for (int i = 0; i < 500; ++i) {
      if (Requests().size() >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // A loopback address where nothing listens: a port bound a moment ago and
  // released again, so a connection there is refused.
  static std::string RefusingBaseUrl() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = LoopbackAddress(0);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

 private:
  static sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

  // Only these four statuses get their usual reason phrase; any other status is sent with the word
  // "Status".
  static const char* Reason(int status) {
    switch (status) {
      case 200:
        return "OK";
      case 302:
        return "Found";
      case 404:
        return "Not Found";
      case 500:
        return "Internal Server Error";
      default:
        return "Status";
    }
  }

  // Waits up to timeoutMs for fd to become readable, checking for the stop.
  bool Readable(int fd, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs && !stop_; waited += 20) {
      pollfd p{fd, POLLIN, 0};
      int n = poll(&p, 1, 20);
      if (n > 0) return true;
      if (n < 0 && errno != EINTR) return false;
    }
    return false;
  }

  // Handles one connection to the end before accepting the next. A request is recorded only after
  // the handler returns, so WaitForRequests counts it once its reply is decided.
  void Serve() {
    while (!stop_) {
      // Waking every 100 ms lets the loop notice stop_ even when no client connects.
      if (!Readable(listener_, 100)) continue;
      int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) continue;
      ReceivedRequest request;
      // A connection whose head is incomplete or whose request line is bad is closed without
      // calling the handler or recording a request.
      if (!ReadRequest(connection, request)) {
        close(connection);
        continue;
      }
      Reply reply = handler_(request);
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
      }
      if (reply.silent) {
        silent_.push_back(connection);  // closed when the server stops
        continue;
      }
      // Content-Type text/html and Connection: close are always sent, with the length taken from
      // the body. Handler headers follow, so one with the same name goes out as a second line.
      std::string out =
          "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
          "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(reply.body.size()) +
          "\r\nConnection: close\r\n";
      for (const auto& [name, value] : reply.headers)
        out += name + ": " + value + "\r\n";
      out += "\r\n" + reply.body;
      // Loops because send may write only part of the buffer, and gives up on error. MSG_NOSIGNAL
      // keeps a peer that has closed from raising SIGPIPE.
      for (size_t sent = 0; sent < out.size();) {
        ssize_t n = send(connection, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
      }
      close(connection);
    }
  }

  // Reads until the blank line that ends the head. Fails when the head passes 64 KiB without
  // ending, when no data comes for 2 s, or when the peer closes. Bytes after the head are dropped.
  bool ReadRequest(int fd, ReceivedRequest& request) {
    std::string head;
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (head.size() > 64 * 1024 || !Readable(fd, 2000)) return false;
      char buffer[4096];
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      head.append(buffer, size_t(n));
    }
    head.resize(head.find("\r\n\r\n"));
    size_t lineEnd = head.find("\r\n");
    std::string requestLine = head.substr(0, lineEnd);
    // The method ends at the first space and the version starts after the last one, so for "GET
    // /a?b HTTP/1.1" the target is "/a?b".
    size_t firstSpace = requestLine.find(' ');
    size_t lastSpace = requestLine.rfind(' ');
    // Rejects a request line with no space or only one.
    if (firstSpace == std::string::npos || lastSpace == firstSpace) return false;
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    request.version = requestLine.substr(lastSpace + 1);
    // Takes each later line up to the next CRLF. Lines without a colon are skipped, and leading
    // spaces of a value are dropped while trailing ones are kept.
    while (lineEnd != std::string::npos) {
      size_t start = lineEnd + 2;
      lineEnd = head.find("\r\n", start);
      std::string line =
          head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
      size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      size_t valueStart = line.find_first_not_of(' ', colon + 1);
      request.headers.emplace_back(line.substr(0, colon), valueStart == std::string::npos
                                                              ? std::string()
                                                              : line.substr(valueStart));
    }
    return true;
  }

  Handler handler_;
  int listener_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  // Descriptors of connections given a silent reply, kept open until the destructor closes them.
  std::vector<int> silent_;
};

}  // namespace testsupport
