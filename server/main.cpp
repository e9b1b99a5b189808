// reedwater-server: the world high-score table on SQLite (default) or PostgreSQL.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/paths.h"
#include "server/options.h"
#include "server/postgres_store.h"
#include "server/score_server.h"
#include "server/sqlite_store.h"

// Exit status 2 means a bad command line, 1 means the store or server could not be set up or
// bound, and 0 means a clean stop.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<server::CommandLine> line =
      server::ParseCommandLine(args, core::ExecutableDirectory(), &error);
  if (!line) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), server::UsageText().c_str());
    return 2;
  }
  if (line->help) {
    std::fputs(server::UsageText().c_str(), stdout);
    return 0;
  }

  // A client that goes away mid-answer must not end the process; INT and TERM
  // are taken by a thread of their own so that the server can stop cleanly.
  signal(SIGPIPE, SIG_IGN);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // The mask is set before any thread is started, and new threads inherit it. INT and TERM
  // therefore reach only the sigwait below and never stop a server thread.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  std::unique_ptr<server::ScoreStore> store;
  std::unique_ptr<server::ScoreServer> scoreServer;
  std::string storage;
  try {
    if (line->postgres.empty()) {
      store = std::make_unique<server::SqliteStore>(line->sqlitePath);
      storage = "SQLite file " + line->sqlitePath;
    } else {
      store = std::make_unique<server::PostgresStore>(line->postgres);
      storage = "PostgreSQL";
    }
    scoreServer = std::make_unique<server::ScoreServer>(*store, line->server);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (!scoreServer->Bind()) return 1;
  std::fprintf(stderr, "Reedwater world table on http://%s:%d/ (%s)\n", line->server.host.c_str(),
               scoreServer->Port(), storage.c_str());

  // The exchange lets only one side act. Either the signal thread calls Stop, or the main thread
  // wakes it after Run returns by itself.
  std::atomic<bool> stopping = false;
  std::thread signals([&] {
    int received = 0;
    sigwait(&stopSignals, &received);
    if (!stopping.exchange(true)) scoreServer->Stop();
  });
  scoreServer->Run();
  // The signal is blocked, so it does not end the process. It only makes sigwait return, so the
  // join below cannot hang.
  if (!stopping.exchange(true)) pthread_kill(signals.native_handle(), SIGTERM);
  signals.join();
  std::fprintf(stderr, "Reedwater world table stopped.\n");
  return 0;
}
