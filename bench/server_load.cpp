// Load on the world table's server over loopback: version requests per second,
// and whole submissions (version request, then the result) per second, with
// latency percentiles and the count of requests that failed or got no answer.
// Each run is bounded in requests and in time and stops by itself.
//
// By default the server runs in this process on a SQLite file in a temporary
// folder; REEDWATER_LOAD_SERVER=http://127.0.0.1:PORT measures a running
// reedwater-server instead (started with --rate 0, since all the load comes
// from one address). Build it as Release: sanitizers distort the numbers.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "records/score_code.h"
#include "server/score_server.h"
#include "server/sqlite_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kVersionRequests = 100'000;
constexpr int kSubmissions = 5'000;
constexpr double kMaxSeconds = 20.0;

// The server under load: the one named by REEDWATER_LOAD_SERVER, or one of our
// own in this process.
class Target {
 public:
  Target() {
    if (const char* url = std::getenv("REEDWATER_LOAD_SERVER")) {
      std::string text = url;
      size_t colon = text.rfind(':');
      host_ = text.substr(text.find("//") + 2, colon - text.find("//") - 2);
      port_ = std::atoi(text.c_str() + colon + 1);
      return;
    }
    char pattern[] = "/tmp/reedwater-load-XXXXXX";
    dir_ = mkdtemp(pattern);
    store_ = std::make_unique<server::SqliteStore>(dir_ + "/scores.db");
    server::ServerOptions options;
    options.host = host_;
    options.port = 0;
    options.submissionsPerMinute = 0;
    server_ = std::make_unique<server::ScoreServer>(*store_, options);
    if (!server_->Bind()) std::abort();
    port_ = server_->Port();
    thread_ = std::thread([this] { server_->Run(); });
  }
  ~Target() {
    if (!server_) return;
    server_->Stop();
    thread_.join();
    server_.reset();
    store_.reset();
    std::filesystem::remove_all(dir_);
  }
  const std::string& Host() const { return host_; }
  int Port() const { return port_; }

 private:
  std::string host_ = "127.0.0.1";
  int port_ = 0;
  std::string dir_;
  std::unique_ptr<server::SqliteStore> store_;
  std::unique_ptr<server::ScoreServer> server_;
  std::thread thread_;
};

Target& TheTarget() {
  static Target target;
  return target;
}

struct LoadResult {
  double seconds = 0;
  int64_t done = 0;    // operations answered as expected
  int64_t failed = 0;  // answered with another status or text
  int64_t lost = 0;    // no answer at all
  std::vector<double> latenciesMs;

  double Percentile(double p) {
    if (latenciesMs.empty()) return 0;
    std::sort(latenciesMs.begin(), latenciesMs.end());
    size_t at = std::min(latenciesMs.size() - 1, size_t(p / 100.0 * double(latenciesMs.size())));
    return latenciesMs[at];
  }
};

// One operation on a kept-alive connection: true when it went as expected.
// Sets lost when no answer came.
using Operation = bool (*)(httplib::Client& client, int index, bool& lost);

bool VersionRequest(httplib::Client& client, int, bool& lost) {
  httplib::Result answer = client.Get("/cgi/version.pl?version&prg=Reedwater");
  lost = !answer;
  return answer && answer->status == 200 && records::IsGoodVersionAnswer(answer->body);
}

bool Submission(httplib::Client& client, int index, bool& lost) {
  httplib::Result version = client.Get("/cgi/version.pl?version&prg=Reedwater");
  if (!version) {
    lost = true;
    return false;
  }
  records::TScoreResult result{"Load" + std::to_string(index % 100000), uint32_t(index) * 7u,
                               records::VersionAnswerP(version->body), "bench"};
  httplib::Result answer =
      client.Get("/cgi/version.pl?hs&prg=Reedwater&inf=" +
                 records::EncodeResultRecord(result, records::kScoreKeyLetter));
  lost = !answer;
  return answer && answer->status == 200;
}

// `connections` clients, each on its own thread and connection, run operation
// until `total` have been started or kMaxSeconds have passed.
LoadResult RunLoad(int connections, int total, Operation operation) {
  Target& target = TheTarget();
  std::atomic<int> next = 0;
  std::mutex merge;
  LoadResult result;
  Clock::time_point start = Clock::now();
  Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(kMaxSeconds));
  std::vector<std::thread> clients;
  for (int c = 0; c < connections; ++c) {
    clients.emplace_back([&] {
      httplib::Client client(target.Host(), target.Port());
      client.set_keep_alive(true);
      client.set_connection_timeout(5);
      client.set_read_timeout(10);
      LoadResult mine;
      int index;
      while ((index = next++) < total && Clock::now() < deadline) {
        Clock::time_point sent = Clock::now();
        bool lost = false;
        bool ok = operation(client, index, lost);
        mine.latenciesMs.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (ok)
          ++mine.done;
        else if (lost)
          ++mine.lost;
        else
          ++mine.failed;
      }
      std::lock_guard lock(merge);
      result.done += mine.done;
      result.failed += mine.failed;
      result.lost += mine.lost;
      result.latenciesMs.insert(result.latenciesMs.end(), mine.latenciesMs.begin(),
                                mine.latenciesMs.end());
    });
  }
  for (std::thread& client : clients)
    client.join();
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

void Report(benchmark::State& state, LoadResult& result) {
  state.SetIterationTime(result.seconds);
  state.counters["per_second"] = double(result.done) / result.seconds;
  state.counters["done"] = double(result.done);
  state.counters["failed"] = double(result.failed);
  state.counters["lost"] = double(result.lost);
  state.counters["p50_ms"] = result.Percentile(50);
  state.counters["p99_ms"] = result.Percentile(99);
  state.counters["max_ms"] = result.Percentile(100);
}

void VersionRequests(benchmark::State& state) {
  for (auto _ : state) {
    LoadResult result = RunLoad(int(state.range(0)), kVersionRequests, VersionRequest);
    Report(state, result);
  }
}
BENCHMARK(VersionRequests)
    ->ArgName("connections")
    ->Arg(4)
    ->Arg(16)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void Submissions(benchmark::State& state) {
  for (auto _ : state) {
    LoadResult result = RunLoad(int(state.range(0)), kSubmissions, Submission);
    Report(state, result);
  }
}
BENCHMARK(Submissions)
    ->ArgName("connections")
    ->Arg(4)
    ->Arg(16)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
