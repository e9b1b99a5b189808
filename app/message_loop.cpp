#include "app/message_loop.h"

#include <algorithm>

#include "app/application.h"

namespace app {

template <typename F>
void MessageLoop::Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    client_.ReportError(e);
  }
}

void MessageLoop::Step(uint64_t limitMicroseconds) {
  platform::Event event;
  while (!Application.Terminated && events_.PollEvent(event))
    Guarded([&] { client_.HandleEvent(event); });
  if (Application.Terminated) return;
  Guarded([&] { client_.RunDue(); });
  if (Application.Terminated) return;

  uint64_t nowUs = clock_.Microseconds();
  uint64_t deadline = limitMicroseconds;
  if (std::optional<uint32_t> due = client_.NextDue()) {
    // The moment the millisecond clock reads the due value.
    int32_t remainingMs = int32_t(*due - uint32_t(nowUs / 1000));
    uint64_t dueUs = remainingMs <= 0 ? nowUs : (nowUs / 1000 + uint64_t(remainingMs)) * 1000;
    deadline = std::min(deadline, dueUs);
  }
  if (deadline <= nowUs) return;
  if (events_.WaitEventUntil(event, deadline)) Guarded([&] { client_.HandleEvent(event); });
}

void MessageLoop::Run() {
  while (!Application.Terminated)
    Step(clock_.Microseconds() + 1'000'000);
}

void MessageLoop::RunFor(uint32_t ms) {
  uint64_t end = clock_.Microseconds() + uint64_t(ms) * 1000;
  while (!Application.Terminated && clock_.Microseconds() < end)
    Step(end);
}

bool MessageLoop::RunUntil(const std::function<bool()>& done, uint32_t maxMs) {
  uint64_t end = clock_.Microseconds() + uint64_t(maxMs) * 1000;
  while (!done()) {
    if (Application.Terminated || clock_.Microseconds() >= end) return false;
    Step(end);
  }
  return true;
}

}  // namespace app
