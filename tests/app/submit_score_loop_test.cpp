// While the requests wait for the server, the window lives: frames are drawn
// with "Wait Please..." up, window events are handled, and the player's keys
// and mouse wait until the result is in, then arrive in their order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "app/submit_score.h"
#include "platform/fake/fake_http.h"
#include "platform/keys.h"
#include "submit_score_fixture.h"

namespace {

using platform::Event;
using platform::EventKind;
using platform::fake::FakeHttpClient;

// The main window with the name entry's Enter standing for the keyboard
// handler that will call SubmitScore; notes what reaches the window and when.
class NameEntryClient : public app::LoopClient {
 public:
  explicit NameEntryClient(app::TForm1& form) : form_(form) {}

  void HandleEvent(const Event& event) override {
    log.push_back(Describe(event) + (submitting ? " (while sending)" : ""));
    if (event.kind == EventKind::KeyUp && event.key == platform::kVkReturn) {
      submitting = true;
      result = app::SubmitScore();
      submitting = false;
      log.push_back("submitted");
      return;
    }
    form_.HandleEvent(event);
  }
  std::optional<uint32_t> NextDue() override { return form_.NextDue(); }
  void RunDue() override { form_.RunDue(); }
  void ReportError(const std::exception& error) override { form_.ReportError(error); }

  static std::string Describe(const Event& event) {
    switch (event.kind) {
      case EventKind::KeyDown:
        return "down " + std::to_string(event.key);
      case EventKind::KeyUp:
        return "up " + std::to_string(event.key);
      case EventKind::MouseMove:
        return "move " + std::to_string(event.x);
      case EventKind::Activate:
        return "activate";
      case EventKind::CloseRequest:
        return "close";
      case EventKind::Terminate:
        return "terminate";
      default:
        return "other";
    }
  }

  std::vector<std::string> log;
  bool submitting = false;
  std::optional<bool> result;

 private:
  app::TForm1& form_;
};

class SubmitScoreWaiting : public apptest::SubmitScoreTest {
 protected:
  void SetUp() override {
    StartNameEntry();
    platform::Current().http = &http;
    client = std::make_unique<NameEntryClient>(*form);
    nameEntryLoop = std::make_unique<app::MessageLoop>(fake.clock, fake.events, *client);
    // Every frame notes whether it came while a request waited at the hold.
    form->DXTimer1.OnTimer = [this](engine::TCustomDXTimer&, uint32_t lag) {
      form->DXTimer1Timer(lag);
      if (http.Waiting() > 0) {
        ++framesWhileWaiting;
        if (game::Sending && !CheckBoxShown()) ++framesSending;
        if (framesWhileWaiting == releaseAfterFrames) http.Release();
        if (framesWhileWaiting == terminateAfterFrames) fake.events.Push(EventKind::Terminate);
      }
    };
    http.Hold();
    // Were the window not served while the request waits, nothing would
    // release it: let go after a long while so the test fails instead of hanging.
    watchdog = std::jthread([this](std::stop_token stop) {
      std::mutex mutex;
      std::condition_variable_any never;
      std::unique_lock lock(mutex);
      if (!never.wait_for(lock, stop, std::chrono::seconds(20), [] { return false; }) &&
          !stop.stop_requested()) {
        watchdogFired = true;
        http.Release();
      }
    });
  }
  void TearDown() override {
    watchdog.request_stop();
    watchdog.join();
    EXPECT_FALSE(watchdogFired) << "the request was never released by a frame";
  }

  void PushAt(uint32_t ms, EventKind kind, uint16_t key = 0, int x = 0) {
    Event e;
    e.kind = kind;
    e.key = key;
    e.x = x;
    fake.events.PushAfter(ms, e);
  }

  FakeHttpClient http;
  std::unique_ptr<NameEntryClient> client;
  std::unique_ptr<app::MessageLoop> nameEntryLoop;
  int framesWhileWaiting = 0;
  int framesSending = 0;
  int releaseAfterFrames = 0;
  int terminateAfterFrames = 0;
  std::jthread watchdog;
  std::atomic<bool> watchdogFired{false};
};

TEST_F(SubmitScoreWaiting, FramesGoOnAndInputWaitsUntilTheResultIsIn) {
  http.Script(FakeHttpClient::Answer(200, "OK|1|2|3|4|5"));
  http.Script(FakeHttpClient::Answer(200, "thanks"));
  releaseAfterFrames = 20;  // about a third of a second of the game's clock
  PushAt(0, EventKind::KeyUp, platform::kVkReturn);
  PushAt(40, EventKind::KeyDown, 'A');
  PushAt(60, EventKind::Activate);
  PushAt(80, EventKind::KeyUp, 'A');
  PushAt(100, EventKind::CloseRequest);
  PushAt(120, EventKind::MouseMove, 0, 321);
  int presentsBefore = fake.window.Presents();

  nameEntryLoop->RunFor(1000);

  EXPECT_EQ(client->result, true);
  EXPECT_GE(framesWhileWaiting, 20);
  EXPECT_EQ(framesSending, framesWhileWaiting);
  EXPECT_GT(fake.window.Presents() - presentsBefore, framesWhileWaiting);
  // Window events at once, the refused close included; keys and mouse after.
  std::string a = std::to_string('A');
  EXPECT_EQ(client->log,
            (std::vector<std::string>{"up 13", "activate (while sending)", "close (while sending)",
                                      "submitted", "down " + a, "up " + a, "move 321"}));
  EXPECT_FALSE(app::Application.Terminated);
  EXPECT_EQ(nameEntryLoop->HeldEvents(), 0u);
  EXPECT_EQ(http.Urls().size(), 2u);
}

TEST_F(SubmitScoreWaiting, TerminationWhileWaitingStopsTheRequestAndShowsNoBox) {
  http.Script(FakeHttpClient::Answer(200, "OK|1|2|3|4|5"));
  PushAt(0, EventKind::KeyUp, platform::kVkReturn);
  PushAt(30, EventKind::KeyUp, 'A');
  terminateAfterFrames = 3;

  nameEntryLoop->RunFor(1000);

  EXPECT_EQ(client->result, false);
  EXPECT_TRUE(app::Application.Terminated);
  EXPECT_TRUE(MessageTexts().empty());
  EXPECT_FALSE(game::Sending);
  // Only the version request went out, and the held key never acted.
  EXPECT_EQ(http.Urls().size(), 1u);
  EXPECT_EQ(http.Waiting(), 0u);
  EXPECT_EQ(client->log,
            (std::vector<std::string>{"up 13", "terminate (while sending)", "submitted"}));
  EXPECT_EQ(framesWhileWaiting, 3);
}

TEST_F(SubmitScoreWaiting, AFailedAttemptShowsTheBoxThenTheHeldKeysArrive) {
  // No answer scripted: the version request fails once released.
  releaseAfterFrames = 5;
  PushAt(0, EventKind::KeyUp, platform::kVkReturn);
  PushAt(20, EventKind::KeyUp, platform::kVkEscape);

  nameEntryLoop->RunFor(500);

  EXPECT_EQ(client->result, false);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't connect to server!"});
  EXPECT_FALSE(game::Sending);
  EXPECT_EQ(client->log, (std::vector<std::string>{"up 13", "submitted", "up 27"}));
}

}  // namespace
