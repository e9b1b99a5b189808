// The SDL window, events and signals on SDL's display-less "dummy" video driver.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/sdl/sdl_platform.h"

namespace {

using platform::DisplayMode;
using platform::Event;
using platform::EventKind;

// All tests in the suite share one SdlPlatform and one 800x600 window, created once, so any window
// state a test leaves behind is seen by the tests after it.
class SdlWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must be set before Start, since that is when SDL picks its video driver.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    sdl = new platform::sdl::SdlPlatform;
    std::string error;
    ASSERT_TRUE(sdl->Start(error)) << error;
    ASSERT_TRUE(sdl->Window().Create("Reedwater", 800, 600));
  }
  static void TearDownTestSuite() {
    delete sdl;
    sdl = nullptr;
  }
  static platform::sdl::SdlPlatform* sdl;
};

platform::sdl::SdlPlatform* SdlWindowTest::sdl = nullptr;

TEST_F(SdlWindowTest, FourBytePixelModesAreReportedAs32Bits) {
  std::vector<DisplayMode> modes = sdl->Window().DisplayModes();
  ASSERT_FALSE(modes.empty());
  // The dummy display offers 1024x768 in XRGB8888, which SDL calls 24-bit.
  EXPECT_NE(std::find(modes.begin(), modes.end(), DisplayMode{1024, 768, 32}), modes.end());
  EXPECT_EQ(std::find(modes.begin(), modes.end(), DisplayMode{1024, 768, 24}), modes.end());
}

// 1234x567 is not an offered mode, so the request fails and the window stays windowed. Desktop
// full screen needs no mode to be chosen.
TEST_F(SdlWindowTest, FullScreenInAnOfferedModeAndBack) {
  platform::sdl::SdlWindow& window = sdl->Window();
  EXPECT_FALSE(window.EnterFullscreen({1234, 567, 32}));
  EXPECT_FALSE(window.IsFullscreen());
  ASSERT_TRUE(window.EnterFullscreen({1024, 768, 32}));
  EXPECT_TRUE(window.IsFullscreen());
  window.LeaveFullscreen();
  EXPECT_FALSE(window.IsFullscreen());
  ASSERT_TRUE(window.EnterDesktopFullscreen());
  EXPECT_TRUE(window.IsFullscreen());
  window.LeaveFullscreen();
  EXPECT_FALSE(window.IsFullscreen());
}

// Each call returns the counter after adding or removing one, so with start as the first result
// the sequence runs start−1, start−2, then start−1 again.
TEST_F(SdlWindowTest, CursorCountBehavesLikeTheWindowSystemsCounter) {
  platform::sdl::SdlWindow& window = sdl->Window();
  int start = window.ShowCursor(true);
  EXPECT_EQ(window.ShowCursor(false), start - 1);
  EXPECT_EQ(window.ShowCursor(false), start - 2);
  EXPECT_EQ(window.ShowCursor(true), start - 1);
  window.ShowCursor(false);
}

// The picture is 800x600 with a row stride of 800 pixels. It is presented with vertical sync on
// and then off, and a redraw must keep the picture size the window reports.
TEST_F(SdlWindowTest, PresentingAPictureKeepsTheWindowUsable) {
  std::vector<uint32_t> picture(800 * 600, 0x00336699);
  sdl->Window().Present(picture.data(), 800, 600, 800);
  sdl->Window().SetVerticalSync(false);
  sdl->Window().Present(picture.data(), 800, 600, 800);
  sdl->Window().Redraw();
  EXPECT_EQ(sdl->Window().PictureWidth(), 800);
  EXPECT_EQ(sdl->Window().PictureHeight(), 600);
}

TEST_F(SdlWindowTest, WaitingEndsAtTheDeadlineNotBefore) {
  platform::Services services = sdl->MakeServices();
  Event event;
  // Drains queued events so each wait below begins with an empty queue.
  while (services.events->PollEvent(event)) {
  }
  for (uint64_t waitUs : {0u, 700u, 3500u, 20000u}) {
    uint64_t deadline = services.clock->Microseconds() + waitUs;
    bool got = services.events->WaitEventUntil(event, deadline);
    // An arriving event may end a wait early. A wait that returns nothing must not have ended
    // before its deadline, and this holds for a zero wait too.
    if (!got) EXPECT_GE(services.clock->Microseconds(), deadline) << waitUs;
  }
}

TEST_F(SdlWindowTest, TerminationSignalBecomesOneTerminateEvent) {
  platform::Services services = sdl->MakeServices();
  // raise runs the handler before it returns, so the event is already queued when polling begins.
  std::raise(SIGTERM);  // handled: the process goes on
  Event event;
  bool terminated = false;
  while (services.events->PollEvent(event))
    if (event.kind == EventKind::Terminate) terminated = true;
  EXPECT_TRUE(terminated);
  // Delivered once; the loop that took it is gone by then.
  while (services.events->PollEvent(event))
    EXPECT_NE(event.kind, EventKind::Terminate);
}

}  // namespace
