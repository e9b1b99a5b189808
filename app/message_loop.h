// The message loop: takes the window system's events, fires the timers whose
// time has come, and otherwise sleeps until the next of them is due or an event
// arrives. It never spins.
//
// A handler that must wait for work on another thread (a request to the web
// server) can have the loop serve the window meanwhile: frames keep coming and
// window events are handled, while key and mouse events are held back and
// delivered in order after the handler has returned. So the game looks alive,
// yet nothing the player does acts before the handler's result.
#pragma once

#include <cstdint>
#include <deque>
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

  // Called from inside an event handler: serves the window until ready() holds
  // (see above). True when ready; false when the application was told to
  // terminate first. From inside a timer handler the window cannot be served
  // (its frame would run inside itself): then blockUntilReady() is called.
  bool ServeUntil(const std::function<bool()>& ready, const std::function<void()>& blockUntilReady);

  // Key and mouse events waiting to be delivered.
  size_t HeldEvents() const { return held_.size(); }

 private:
  // Handles what is pending and then waits, at most until limitMicroseconds.
  // While serving, input is held back and held events stay where they are.
  void Step(uint64_t limitMicroseconds, bool serving);
  bool NextEvent(platform::Event& event, bool serving);
  void Deliver(const platform::Event& event, bool serving);
  void RunTimers();
  template <typename F>
  void Guarded(F&& f);

  platform::Clock& clock_;
  platform::EventSource& events_;
  LoopClient& client_;
  std::deque<platform::Event> held_;
  bool inTimers_ = false;
};

// The innermost message loop running now on this thread, or null.
MessageLoop* RunningLoop();

// Waits for work of another thread from an event handler: serves the window
// through the running loop, or, with no loop running, calls blockUntilReady().
// False when the application was told to terminate before the work was ready.
bool WaitForWork(const std::function<bool()>& ready, const std::function<void()>& blockUntilReady);

}  // namespace app
