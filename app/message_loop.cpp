#include "app/message_loop.h"

#include <algorithm>

#include "app/application.h"

namespace app {
namespace {

// The loop that Run, RunFor or RunUntil is running; set for the length of
// that call and put back afterwards, so loops may nest.
thread_local MessageLoop* runningLoop = nullptr;

class RunningScope {
 public:
  explicit RunningScope(MessageLoop* loop) : previous_(runningLoop) { runningLoop = loop; }
  ~RunningScope() { runningLoop = previous_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  MessageLoop* previous_;
};

// While serving, the loop looks at the waited-for work at least this often
// even when no frame is due (the window may be inactive).
constexpr uint64_t kServeCheckMicroseconds = 10'000;

bool IsInput(platform::EventKind kind) {
  using platform::EventKind;
  switch (kind) {
    case EventKind::KeyDown:
    case EventKind::KeyUp:
    case EventKind::MouseMove:
    case EventKind::MouseDown:
    case EventKind::MouseUp:
      return true;
    default:
      return false;
  }
}

}  // namespace

template <typename F>
void MessageLoop::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    client_.ReportError(e);
  }
}

bool MessageLoop::NextEvent(platform::Event& event, bool serving) {
  // Held input goes first, in the order it came, once nobody waits any more.
  if (!serving && !held_.empty()) {
    event = held_.front();
    held_.pop_front();
    return true;
  }
  return events_.PollEvent(event);
}

void MessageLoop::Deliver(const platform::Event& event, bool serving) {
  if (serving && IsInput(event.kind)) {
    held_.push_back(event);
    return;
  }
  Guarded([&] { client_.HandleEvent(event); });
}

void MessageLoop::RunTimers() {
  inTimers_ = true;
  Guarded([&] { client_.RunDue(); });
  inTimers_ = false;
}

void MessageLoop::Step(uint64_t limitMicroseconds, bool serving) {
  platform::Event event;
  while (!Application.Terminated && NextEvent(event, serving))
    Deliver(event, serving);
  if (Application.Terminated) return;
  RunTimers();
  if (Application.Terminated) return;
  // A handler run by a timer may have waited and held input back meanwhile:
  // deliver it before sleeping.
  if (!serving && !held_.empty()) return;

  uint64_t nowUs = clock_.Microseconds();
  uint64_t deadline = limitMicroseconds;
  if (std::optional<uint32_t> due = client_.NextDue()) {
    // The moment the millisecond clock reads the due value.
    int32_t remainingMs = int32_t(*due - uint32_t(nowUs / 1000));
    uint64_t dueUs = remainingMs <= 0 ? nowUs : (nowUs / 1000 + uint64_t(remainingMs)) * 1000;
    deadline = std::min(deadline, dueUs);
  }
  if (deadline <= nowUs) return;
  if (events_.WaitEventUntil(event, deadline)) Deliver(event, serving);
}

void MessageLoop::Run() {
  RunningScope running(this);
  while (!Application.Terminated)
    Step(clock_.Microseconds() + 1'000'000, false);
}

void MessageLoop::RunFor(uint32_t ms) {
  RunningScope running(this);
  uint64_t end = clock_.Microseconds() + uint64_t(ms) * 1000;
  while (!Application.Terminated && clock_.Microseconds() < end)
    Step(end, false);
}

bool MessageLoop::RunUntil(const std::function<bool()>& done, uint32_t maxMs) {
  RunningScope running(this);
  uint64_t end = clock_.Microseconds() + uint64_t(maxMs) * 1000;
  while (!done()) {
    if (Application.Terminated || clock_.Microseconds() >= end) return false;
    Step(end, false);
  }
  return true;
}

bool MessageLoop::ServeUntil(const std::function<bool()>& ready,
                             const std::function<void()>& blockUntilReady) {
  if (inTimers_) {
    blockUntilReady();
    return true;
  }
  while (!ready()) {
    if (Application.Terminated) return false;
    Step(clock_.Microseconds() + kServeCheckMicroseconds, true);
  }
  return true;
}

MessageLoop* RunningLoop() {
  return runningLoop;
}

bool WaitForWork(const std::function<bool()>& ready, const std::function<void()>& blockUntilReady) {
  if (MessageLoop* loop = RunningLoop()) return loop->ServeUntil(ready, blockUntilReady);
  blockUntilReady();
  return true;
}

}  // namespace app
