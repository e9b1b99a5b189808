// What the game costs while it idles on a screen, against a bare SDL program
// that only presents a streaming texture every 16 ms (bare_presenter), and how
// late its frame ticks come. Run under Xvfb (see run_idle_cpu.sh).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/form1.h"
#include "app/message_loop.h"
#include "core/paths.h"
#include "platform/fake/fake_dialogs.h"
#include "platform/sdl/sdl_platform.h"
#include "records/config.h"

// Handed to posix_spawn so that bare_presenter runs with this process's environment.
extern char** environ;

namespace {

// This is the CPU share measured by BM_BarePresenter. It stays 0 unless that benchmark ran first
// and succeeded, and then share_vs_bare is left out.
double bareShare = 0;

uint32_t Seconds() {
  // An unset variable gives 10 seconds. Text that is not a positive number, such as "0" or "abc",
  // gives 1 second.
  const char* s = std::getenv("REEDWATER_BENCH_SECONDS");
  return s ? uint32_t(std::max(1, std::atoi(s))) : 10;
}

double Now() {
  // Uses a monotonic clock, read only for differences, so wall-clock changes cannot skew the
  // results.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CpuSeconds(const rusage& r) {
  // Adds user and system time. For example, 1 s + 400000 µs user and 0 s + 700000 µs system gives
  // 2.1 s.
  return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

void BM_BarePresenter(benchmark::State& state) {
  std::string exe = core::ExecutableDirectory() + "bare_presenter";
  std::string seconds = std::to_string(Seconds());
  for (auto _ : state) {
    char* argv[] = {exe.data(), seconds.data(), nullptr};
    pid_t pid = 0;
    double start = Now();
    // The timer starts before the spawn, so the child's start-up is counted in wall time.
    if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("bare_presenter cannot be started");
      return;
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the child's own usage, so the CPU time counted is bare_presenter's alone and
    // not this process's.
    wait4(pid, &status, 0, &usage);
    double wall = Now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("bare_presenter failed (no display?)");
      return;
    }
    // The result is a share of one core: 0.3 CPU seconds over 10 s of wall time gives 0.03.
    bareShare = CpuSeconds(usage) / wall;
    state.SetIterationTime(wall);
  }
  state.counters["cpu_share"] = bareShare;
}

void BM_IdleGame(benchmark::State& state) {
  platform::sdl::SdlPlatform sdl;
  std::string error;
  if (!sdl.Start(error)) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  // Message boxes must not stop the run; the game's folder is a fresh one
  // with a window and no music.
  platform::fake::FakeMessageBoxes boxes;
  platform::Services services = sdl.MakeServices();
  services.messageBoxes = &boxes;
  platform::Install(services);
  // Config is saved into a fresh folder that AppPath points at, before the form is built.
  std::string dir = std::filesystem::temp_directory_path() / "reedwater-idle-bench/";
  std::filesystem::create_directories(dir);
  core::AppPath = dir;
  records::Cfg = records::TConfigRec{};
  records::Cfg.Windowed = 1;
  records::Cfg.MusicOn = 0;
  records::SaveConfig();

  std::vector<double> lateUs;
  double share = 0;
  {
    app::TForm1 form(dir);
    platform::sdl::SdlClock& clock = sdl.Clock();
    // Holds the millisecond time at which the previous tick was handled. It starts at the moment
    // the form is made.
    uint32_t lastTickMs = clock.Milliseconds();
    form.DXTimer1.OnTimer = [&](engine::TCustomDXTimer& timer, uint32_t lag) {
      // The tick was due when the millisecond clock reached last + Interval.
      uint64_t dueUs = uint64_t(lastTickMs + timer.Interval()) * 1000;
      // Lateness is in microseconds past the due time. With last = 1000 ms and interval 16, the
      // tick is due at 1,016,000 µs; a clock reading of 1,016,450 records 450. Early ticks come
      // out negative through the signed cast.
      uint64_t nowUs = clock.Microseconds();
      if (uint32_t(dueUs / 1000) == lastTickMs + timer.Interval())
        lateUs.push_back(double(int64_t(nowUs - dueUs)));
      // Read before the game's work runs, so the next due time counts from when this tick arrived.
      lastTickMs = clock.Milliseconds();
      // Passes the tick on to the form's own handler, so the game runs as usual.
      form.DXTimer1Timer(lag);
    };
    app::MessageLoop loop(clock, *services.events, form);
    loop.RunFor(500);  // settle
    // Drops the ticks from the half-second settling run, so start-up does not count.
    lateUs.clear();
    for (auto _ : state) {
      rusage before{}, after{};
      getrusage(RUSAGE_SELF, &before);
      double start = Now();
      loop.RunFor(Seconds() * 1000);
      double wall = Now() - start;
      getrusage(RUSAGE_SELF, &after);
      // RUSAGE_SELF covers every thread of this process, so the game's and SDL's threads are all
      // included.
      share = (CpuSeconds(after) - CpuSeconds(before)) / wall;
      state.SetIterationTime(wall);
    }
  }
  // Runs after the form's block has closed, so the form is destroyed while the services are still
  // installed.
  platform::Install(platform::Services{});
  std::filesystem::remove_all(dir);

  std::sort(lateUs.begin(), lateUs.end());
  auto at = [&](double q) {
    // Takes index floor(q × (n − 1)). With 11 samples, q = 0.95 gives index 9, and q = 1.0 gives
    // the largest sample.
    return lateUs.empty() ? 0.0 : lateUs[size_t(q * (lateUs.size() - 1))];
  };
  state.counters["cpu_share"] = share;
  state.counters["ticks"] = double(lateUs.size());
  state.counters["late_median_us"] = at(0.5);
  state.counters["late_p95_us"] = at(0.95);
  state.counters["late_max_us"] = at(1.0);
  if (bareShare > 0) state.counters["share_vs_bare"] = share / bareShare;
}

}  // namespace

BENCHMARK(BM_BarePresenter)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleGame)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
