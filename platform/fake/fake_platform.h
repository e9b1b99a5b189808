// The test doubles as one set, installed as the current platform services for
// as long as the set lives. Text, audio and HTTP are whatever the test passes:
// tests draw text with the real font renderer, which needs no display.
#pragma once

#include "platform/fake/fake_clock.h"
#include "platform/fake/fake_dialogs.h"
#include "platform/fake/fake_events.h"
#include "platform/fake/fake_window.h"
#include "platform/services.h"

namespace platform::fake {

class FakePlatform {
 public:
  explicit FakePlatform(TextRenderer* text = nullptr, AudioOutput* audio = nullptr,
                        HttpClient* http = nullptr)
      : events(clock), previous_(Current()) {
    Services services;
    services.clock = &clock;
    services.events = &events;
    services.window = &window;
    services.messageBoxes = &messageBoxes;
    services.shell = &shell;
    services.text = text;
    services.audio = audio;
    services.http = http;
    Install(services);
  }
  ~FakePlatform() { Install(previous_); }
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  ManualClock clock;
  FakeEventSource events;
  FakeWindow window;
  FakeMessageBoxes messageBoxes;
  FakeShell shell;

 private:
  Services previous_;
};

}  // namespace platform::fake
