/*
 * Shows the game's picture in an SDL window through one streaming texture that the renderer scales
 * to a fixed logical size. It also switches among windowed, exclusive full screen and desktop full
 * screen. Most methods do nothing or return false until Create has made the window and renderer.
 * Present uploads a frame and remakes the texture when the frame size changes. Redraw shows the
 * last upload again. Calling StorePlacement before going full screen lets RestorePlacement put the
 * window back afterwards.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// Storage bits per pixel: SDL calls XRGB8888 a 24-bit format, but it takes four
// bytes a pixel, which is what a 32-bit request means.
int StorageBits(Uint32 format) {
  // A format that reports 0 bytes per pixel falls back to SDL's bit count.
  int bytes = SDL_BYTESPERPIXEL(format);
  return bytes > 0 ? bytes * 8 : SDL_BITSPERPIXEL(format);
}

}  // namespace

// The texture and renderer are destroyed before the window they were made on.
SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindow::Create(const std::string& title, int clientWidth, int clientHeight) {
  // A second call keeps the first window as it is. It does not change the title or size.
  if (window_) return true;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             clientWidth, clientHeight, SDL_WINDOW_SHOWN);
  if (!window_) return false;
  // Smooth scaling when full screen blows the picture up.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  // If no accelerated renderer with vsync can be made, a software renderer is tried.
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  verticalSync_ = true;
  // The renderer keeps the picture's aspect, centres it and turns pointer
  // positions into picture pixels.
  SDL_RenderSetLogicalSize(renderer_, clientWidth, clientHeight);
  // The window is cleared to black once, so it shows nothing stale before the first picture.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  // If the texture cannot be made, the window and renderer stay in place and the call returns
  // false.
  return EnsureTexture(clientWidth, clientHeight);
}

bool SdlWindow::EnsureTexture(int width, int height) {
  // A texture of the same size keeps its picture. Any other size replaces the texture, which drops
  // the picture until the next Present.
  if (texture_ && textureWidth_ == width && textureHeight_ == height) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  hasPicture_ = false;
  // On failure the size reads 0, so PictureWidth reports 0 and the next call tries again.
  textureWidth_ = texture_ ? width : 0;
  textureHeight_ = texture_ ? height : 0;
  return texture_ != nullptr;
}

void SdlWindow::RecreateTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  // The size is saved before it is zeroed, so the texture can be remade at the same size. If there
  // is no renderer, the picture size is left at 0.
  int w = textureWidth_, h = textureHeight_;
  textureWidth_ = textureHeight_ = 0;
  if (renderer_ && w > 0) EnsureTexture(w, h);
}

std::vector<DisplayMode> SdlWindow::DisplayModes() {
  std::vector<DisplayMode> modes;
  // With no window, or when SDL cannot tell the window's display, the first display is listed.
  int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  if (display < 0) display = 0;
  int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    DisplayMode mode{m.w, m.h, StorageBits(m.format)};
    // The same size and depth comes once per refresh rate.
    if (std::find(modes.begin(), modes.end(), mode) == modes.end()) modes.push_back(mode);
  }
  return modes;
}

bool SdlWindow::EnterFullscreen(const DisplayMode& mode) {
  if (!window_) return false;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0) display = 0;
  // The fastest refresh rate among the matching modes (SDL lists them first).
  SDL_DisplayMode chosen{};
  bool found = false;
  int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count && !found; ++i) {
    SDL_DisplayMode m{};
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    // Matching uses StorageBits, so a bitCount taken from DisplayModes finds its mode again.
    if (m.w == mode.width && m.h == mode.height && StorageBits(m.format) == mode.bitCount) {
      chosen = m;
      found = true;
    }
  }
  if (!found) return false;
  // A window already in full screen is first made windowed, so the new mode is set before it goes
  // full screen again.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
  if (SDL_SetWindowDisplayMode(window_, &chosen) != 0) return false;
  // If the switch fails, the window is put back to windowed rather than left half-switched.
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(window_, 0);
    return false;
  }
  return true;
}

bool SdlWindow::EnterDesktopFullscreen() {
  if (!window_) return false;
  // Desktop full screen keeps the desktop's own mode. The logical size set in Create does the
  // scaling.
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(window_, 0);
    return false;
  }
  return true;
}

void SdlWindow::LeaveFullscreen() {
  if (window_ && IsFullscreen()) SDL_SetWindowFullscreen(window_, 0);
}

// This is true for desktop full screen too, because SDL_WINDOW_FULLSCREEN_DESKTOP contains the
// SDL_WINDOW_FULLSCREEN bit.
bool SdlWindow::IsFullscreen() {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::PlaceCentred(int clientWidth, int clientHeight) {
  if (!window_) return;
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, clientWidth, clientHeight);
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0) display = 0;
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlWindow::Present(const uint32_t* pixels, int width, int height, int pitchPixels) {
  if (!renderer_ || !EnsureTexture(width, height)) return;
  // pitchPixels counts 32-bit pixels, but SDL wants bytes. A pitch of 640 pixels becomes 2560
  // bytes.
  SDL_UpdateTexture(texture_, nullptr, pixels, pitchPixels * int(sizeof(uint32_t)));
  hasPicture_ = true;
  // Clearing first, with the black draw colour set in Create, keeps the bars outside the logical
  // area black.
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::Redraw() {
  // There is nothing to show until a picture has been presented into the current texture.
  if (!renderer_ || !texture_ || !hasPicture_) return;
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::SetVerticalSync(bool wait) {
  if (!renderer_ || wait == verticalSync_) return;
  // verticalSync_ changes only when SDL accepts the switch, so a failed switch is tried again on
  // the next call.
  if (SDL_RenderSetVSync(renderer_, wait ? 1 : 0) == 0) verticalSync_ = wait;
}

int SdlWindow::ShowCursor(bool show) {
  // The cursor shows while the count is 0 or above. For example, hide, hide, show leaves the count
  // at -1, so the cursor stays hidden.
  cursorCount_ += show ? 1 : -1;
  SDL_ShowCursor(cursorCount_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return cursorCount_;
}

bool SdlWindow::StorePlacement() {
  if (!window_) return false;
  Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_FULLSCREEN) return false;  // nothing worth keeping
  SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
  SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
  placementStored_ = true;
  return true;
}

void SdlWindow::RestorePlacement() {
  // A stored placement is used once. The flag is cleared, so a second restore does nothing until
  // StorePlacement runs again.
  if (!window_ || !placementStored_) return;
  LeaveFullscreen();
  SDL_RestoreWindow(window_);
  SDL_SetWindowSize(window_, placement_.width, placement_.height);
  SDL_SetWindowPosition(window_, placement_.x, placement_.y);
  placementStored_ = false;
}

// Does nothing before Create.
void SdlWindow::Minimize() {
  if (window_) SDL_MinimizeWindow(window_);
}

}  // namespace platform::sdl
