#include "platform/sdl/sdl_clock.h"

#include <time.h>

#include <cerrno>

namespace platform::sdl {
namespace {

uint64_t MonotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return uint64_t(ts.tv_sec) * 1'000'000'000u + uint64_t(ts.tv_nsec);
}

}  // namespace

// Counting from boot, as the system's tick count does: readings differ from run to
// run (they seed the random generator) and are never near 0 at start-up.
SdlClock::SdlClock() : startNanoseconds_(0) {}

uint64_t SdlClock::Microseconds() {
  return (MonotonicNanoseconds() - startNanoseconds_) / 1000;
}

uint32_t SdlClock::Milliseconds() {
  return uint32_t(Microseconds() / 1000);
}

void SdlClock::Sleep(uint32_t ms) {
  SleepUntil(Microseconds() + uint64_t(ms) * 1000);
}

void SdlClock::SleepUntil(uint64_t deadlineMicroseconds) {
  // An absolute deadline keeps a sleep that a signal interrupts from drifting.
  uint64_t deadline = startNanoseconds_ + deadlineMicroseconds * 1000;
  timespec ts{};
  ts.tv_sec = time_t(deadline / 1'000'000'000u);
  ts.tv_nsec = long(deadline % 1'000'000'000u);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

}  // namespace platform::sdl
