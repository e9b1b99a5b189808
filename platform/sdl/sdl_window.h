// The game's window on SDL: a renderer with one streaming texture of the picture,
// scaled with its aspect kept and centred when the window is full screen.
#pragma once

#include <SDL.h>

#include "platform/window.h"

namespace platform::sdl {

class SdlWindow : public Window {
 public:
  SdlWindow() = default;
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Create(const std::string& title, int clientWidth, int clientHeight) override;
  std::vector<DisplayMode> DisplayModes() override;
  bool EnterFullscreen(const DisplayMode& mode) override;
  bool EnterDesktopFullscreen() override;
  void LeaveFullscreen() override;
  bool IsFullscreen() override;
  void PlaceCentred(int clientWidth, int clientHeight) override;
  void Present(const uint32_t* pixels, int width, int height, int pitchPixels) override;
  void SetVerticalSync(bool wait) override;
  int ShowCursor(bool show) override;
  bool StorePlacement() override;
  void RestorePlacement() override;
  void Minimize() override;

  SDL_Window* Handle() const { return window_; }
  int PictureWidth() const { return textureWidth_; }
  int PictureHeight() const { return textureHeight_; }
  // Shows the last presented picture again (the window was uncovered).
  void Redraw();
  // The renderer lost its textures (a driver reset); they are made again.
  void RecreateTexture();

 private:
  bool EnsureTexture(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  bool hasPicture_ = false;  // the texture holds a presented picture
  bool verticalSync_ = true;
  int cursorCount_ = 0;

  struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
  };
  Placement placement_;
  bool placementStored_ = false;
};

}  // namespace platform::sdl
