// The message loop: takes the window system's events, fires the timers whose
// time has come, and otherwise sleeps until the next of them is due or an event
// arrives. It never spins.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/events.h"

namespace app {

// What the loop drives: the main window.
class LoopClient {
 public:
  virtual ~LoopClient() = default;
  virtual void HandleEvent(const platform::Event& event) = 0;
  // The millisecond-clock reading at which the next timer is due; none when no
  // timer runs.
  virtual std::optional<uint32_t> NextDue() = 0;
  // Fires every timer whose time has come.
  virtual void RunDue() = 0;
  // An error a handler did not catch: it is shown, and the program goes on.
  virtual void ReportError(const std::exception& error) = 0;
};

class MessageLoop {
 public:
  MessageLoop(platform::Clock& clock, platform::EventSource& events, LoopClient& client)
      : clock_(clock), events_(events), client_(client) {}

  // Runs until the application is told to terminate.
  void Run();
  // Runs for ms milliseconds of the clock (or until terminated).
  void RunFor(uint32_t ms);
  // Runs until done() holds (checked after each step), at most maxMs.
  bool RunUntil(const std::function<bool()>& done, uint32_t maxMs);

 private:
  // Handles what is pending and then waits, at most until limitMicroseconds.
  void Step(uint64_t limitMicroseconds);
  template <typename F>
  void Guarded(F&& f);

  platform::Clock& clock_;
  platform::EventSource& events_;
  LoopClient& client_;
};

}  // namespace app
