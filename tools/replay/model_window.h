// The window of a recorded game. Every answer the game gets (display modes,
// whether full screen could be entered, the cursor count) comes from the same
// in-memory model that a playback uses, so both runs take the same decisions;
// while recording, each request is also carried out on the real window, which
// shows the pictures. Each presented picture goes to an observer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/fake/fake_window.h"
#include "platform/window.h"

namespace tools {

class ModelWindow : public platform::Window {
 public:
  using PictureObserver =
      std::function<void(const uint32_t* pixels, int width, int height, int pitchPixels)>;
  // real: the window the player sees, or null in a playback.
  explicit ModelWindow(platform::Window* real) : real_(real) {}
  void SetPictureObserver(PictureObserver observer) { observer_ = std::move(observer); }

  bool Create(const std::string& title, int clientWidth, int clientHeight) override;
  std::vector<platform::DisplayMode> DisplayModes() override { return model_.DisplayModes(); }
  bool EnterFullscreen(const platform::DisplayMode& mode) override;
  bool EnterDesktopFullscreen() override;
  void LeaveFullscreen() override;
  bool IsFullscreen() override { return model_.IsFullscreen(); }
  void PlaceCentred(int clientWidth, int clientHeight) override;
  void Present(const uint32_t* pixels, int width, int height, int pitchPixels) override;
  void SetVerticalSync(bool wait) override;
  int ShowCursor(bool show) override;
  bool StorePlacement() override;
  void RestorePlacement() override;
  void Minimize() override;

 private:
  platform::Window* real_;
  platform::fake::FakeWindow model_;
  PictureObserver observer_;
};

}  // namespace tools
