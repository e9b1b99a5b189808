// The base of the game's window: keeps the window's placement across a
// full-screen period and completes the minimise command.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace engine {

// System command codes as the window system numbers them.
inline constexpr uint32_t kScMinimize = 0xF020;
inline constexpr uint32_t kScMaximize = 0xF030;

class TDXForm {
 public:
  explicit TDXForm(platform::Window* window) : window_(window) {}
  virtual ~TDXForm() = default;

  // Saves the window's placement; sets the saved flag when that worked.
  void StoreWindow();
  // Re-applies a saved placement and clears the flag.
  void RestoreWindow();
  bool WindowStored() const { return stored_; }

  // The default handling of a system command: minimise leaves the window minimised.
  virtual void WMSysCommand(uint32_t command);

 protected:
  platform::Window* window_;

 private:
  bool stored_ = false;
};

}  // namespace engine
