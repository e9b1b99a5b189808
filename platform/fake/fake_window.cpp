/*
 * In-memory window double that records what the program asks of it and lets a test decide which
 * calls fail. Create must succeed before either full-screen call can, and the full-screen flags,
 * mode and stored placement change together through EnterFullscreen, EnterDesktopFullscreen,
 * LeaveFullscreen and RestorePlacement.
 */
#include "platform/fake/fake_window.h"

#include <algorithm>
#include <cstddef>

namespace platform::fake {

// A common desktop: its own 1024x768 and the classic smaller modes.
FakeWindow::FakeWindow()
    : modes_{{640, 480, 16}, {640, 480, 32},  {800, 600, 16},
             {800, 600, 32}, {1024, 768, 16}, {1024, 768, 32}} {}

bool FakeWindow::Create(const std::string& title, int clientWidth, int clientHeight) {
  if (!canCreate_) return false;
  created_ = true;
  title_ = title;
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
  return true;
}

bool FakeWindow::EnterFullscreen(const DisplayMode& mode) {
  // Every attempt is recorded, also one that fails because no window exists yet.
  modesTried_.push_back(mode);
  if (!created_) return false;
  auto listed = std::find(modes_.begin(), modes_.end(), mode) != modes_.end();
  auto refused = std::find(refused_.begin(), refused_.end(), mode) != refused_.end();
  if (!listed || refused) return false;
  fullscreen_ = true;
  desktopFullscreen_ = false;
  fullscreenMode_ = mode;
  return true;
}

bool FakeWindow::EnterDesktopFullscreen() {
  if (!created_ || !desktopWorks_) return false;
  fullscreen_ = true;
  desktopFullscreen_ = true;
  fullscreenMode_ = {};
  return true;
}

void FakeWindow::LeaveFullscreen() {
  fullscreen_ = false;
  desktopFullscreen_ = false;
  fullscreenMode_ = {};
}

void FakeWindow::PlaceCentred(int clientWidth, int clientHeight) {
  ++placeCentredCalls_;
  clientWidth_ = clientWidth;
  clientHeight_ = clientHeight;
}

void FakeWindow::Present(const uint32_t* pixels, int width, int height, int pitchPixels) {
  ++presents_;
  lastWidth_ = width;
  lastHeight_ = height;
  // Rows are copied without their padding: width 3, pitch 4 and height 2 give 6 pixels, taken from
  // offsets 0 to 2 and 4 to 6.
  lastPicture_.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    std::copy(pixels + size_t(y) * size_t(pitchPixels),
              pixels + size_t(y) * size_t(pitchPixels) + width,
              lastPicture_.begin() + std::ptrdiff_t(y) * width);
}

bool FakeWindow::StorePlacement() {
  ++storeCalls_;
  if (!created_ || fullscreen_) return false;
  placementStored_ = true;
  return true;
}

void FakeWindow::RestorePlacement() {
  ++restoreCalls_;
  // Without a prior successful StorePlacement nothing changes; otherwise full screen is left and
  // the stored placement is used up.
  if (!placementStored_) return;
  LeaveFullscreen();
  placementStored_ = false;
}

}  // namespace platform::fake
