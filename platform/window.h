// The game's one window: showing the 800x600 picture in a window or full screen,
// display modes, the mouse cursor and the window's placement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A display mode in the terms the game asks for: bitCount is the storage size of
// a pixel (a mode with 4 bytes per pixel is 32, whatever its unused bits).
struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitCount = 0;
  bool operator==(const DisplayMode&) const = default;
};

class Window {
 public:
  virtual ~Window() = default;

  // Opens the window with its title and client size, centred on the screen.
  // False when there is no display to open it on.
  virtual bool Create(const std::string& title, int clientWidth, int clientHeight) = 0;

  // The display modes the screen offers, each once.
  virtual std::vector<DisplayMode> DisplayModes() = 0;
  // Switches to full screen in the given mode; false when the mode cannot be set.
  virtual bool EnterFullscreen(const DisplayMode& mode) = 0;
  // Full screen at the desktop's own mode, the picture scaled up; false on failure.
  virtual bool EnterDesktopFullscreen() = 0;
  // Back to a window (nothing when not full screen).
  virtual void LeaveFullscreen() = 0;
  virtual bool IsFullscreen() = 0;
  // Gives the window the client size and puts it in the centre of the screen.
  virtual void PlaceCentred(int clientWidth, int clientHeight) = 0;

  // Shows one picture of 0x00RRGGBB pixels (a window shows it 1:1; full screen
  // scales it to the screen with its aspect kept, centred).
  virtual void Present(const uint32_t* pixels, int width, int height, int pitchPixels) = 0;
  // Whether Present waits for the display's vertical blank.
  virtual void SetVerticalSync(bool wait) = 0;

  // Shows or hides the cursor and returns the resulting display count, as the
  // window system's show counter does (>= 0 shown, < 0 hidden).
  virtual int ShowCursor(bool show) = 0;

  // Window placement kept across a full-screen period.
  virtual bool StorePlacement() = 0;
  virtual void RestorePlacement() = 0;
  virtual void Minimize() = 0;
};

}  // namespace platform
