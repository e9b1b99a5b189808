// The game's one window: showing the 800x600 picture in a window or full screen,
// display modes, the mouse cursor and the window's placement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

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

  // The display modes the screen offers.
  virtual std::vector<DisplayMode> DisplayModes() = 0;
  // Switches to full screen in the given mode; false when the mode cannot be set.
  virtual bool EnterFullscreen(const DisplayMode& mode) = 0;
  // Back to a window with the given client size, centred on the screen.
  virtual void LeaveFullscreen(int clientWidth, int clientHeight) = 0;
  virtual bool IsFullscreen() = 0;

  // Shows one picture of 0x00RRGGBB pixels (a window shows it 1:1; full screen
  // scales it to the screen with its aspect kept, centred).
  virtual void Present(const uint32_t* pixels, int width, int height, int pitchPixels) = 0;
  // Waits for the display's next vertical blank (returns at once where there is none).
  virtual void WaitVerticalBlank() = 0;

  // Shows or hides the cursor and returns the resulting display count, as the
  // window system's show counter does (>= 0 shown, < 0 hidden).
  virtual int ShowCursor(bool show) = 0;

  // Window placement kept across a full-screen period.
  virtual bool StorePlacement() = 0;
  virtual void RestorePlacement() = 0;
  virtual void Minimize() = 0;
};

}  // namespace platform
