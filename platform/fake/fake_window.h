// An in-memory window: keeps the presented pictures, the cursor count, the
// full-screen state and the display modes a test gives it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/window.h"

namespace platform::fake {

class FakeWindow : public Window {
 public:
  FakeWindow();

  bool Create(const std::string& title, int clientWidth, int clientHeight) override;
  std::vector<DisplayMode> DisplayModes() override { return modes_; }
  bool EnterFullscreen(const DisplayMode& mode) override;
  bool EnterDesktopFullscreen() override;
  void LeaveFullscreen() override;
  bool IsFullscreen() override { return fullscreen_; }
  void PlaceCentred(int clientWidth, int clientHeight) override;
  void Present(const uint32_t* pixels, int width, int height, int pitchPixels) override;
  void SetVerticalSync(bool wait) override { verticalSync_ = wait; }
  int ShowCursor(bool show) override { return cursorCount_ += show ? 1 : -1; }
  bool StorePlacement() override;
  void RestorePlacement() override;
  void Minimize() override { ++minimizeCalls_; }

  // Set-up by the test.
  void SetCanCreate(bool can) { canCreate_ = can; }
  void SetDisplayModes(std::vector<DisplayMode> modes) { modes_ = std::move(modes); }
  // A listed mode that still refuses to be set.
  void RefuseMode(const DisplayMode& mode) { refused_.push_back(mode); }
  void SetDesktopFullscreenWorks(bool works) { desktopWorks_ = works; }
  void SetCursorCount(int count) { cursorCount_ = count; }

  // What the program did.
  bool Created() const { return created_; }
  const std::string& Title() const { return title_; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  int PlaceCentredCalls() const { return placeCentredCalls_; }
  // The mode full screen runs in; {0,0,0} for desktop full screen or a window.
  DisplayMode FullscreenMode() const { return fullscreenMode_; }
  bool DesktopFullscreen() const { return desktopFullscreen_; }
  const std::vector<DisplayMode>& ModesTried() const { return modesTried_; }
  int Presents() const { return presents_; }
  // The last presented picture, row by row without padding.
  const std::vector<uint32_t>& LastPicture() const { return lastPicture_; }
  int LastPictureWidth() const { return lastWidth_; }
  int LastPictureHeight() const { return lastHeight_; }
  bool VerticalSync() const { return verticalSync_; }
  int CursorCount() const { return cursorCount_; }
  int StorePlacementCalls() const { return storeCalls_; }
  int RestorePlacementCalls() const { return restoreCalls_; }
  int MinimizeCalls() const { return minimizeCalls_; }

 private:
  bool canCreate_ = true;
  bool created_ = false;
  std::string title_;
  int clientWidth_ = 0, clientHeight_ = 0;
  int placeCentredCalls_ = 0;
  std::vector<DisplayMode> modes_;
  std::vector<DisplayMode> refused_;
  std::vector<DisplayMode> modesTried_;
  bool desktopWorks_ = true;
  bool fullscreen_ = false;
  bool desktopFullscreen_ = false;
  DisplayMode fullscreenMode_;
  int presents_ = 0;
  std::vector<uint32_t> lastPicture_;
  int lastWidth_ = 0, lastHeight_ = 0;
  bool verticalSync_ = false;
  int cursorCount_ = 0;
  bool placementStored_ = false;
  int storeCalls_ = 0, restoreCalls_ = 0, minimizeCalls_ = 0;
};

}  // namespace platform::fake
