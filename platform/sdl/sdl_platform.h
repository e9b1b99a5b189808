// The platform services on SDL for play: starts the window system and holds the
// clock, window, events, message boxes, shell and text renderer.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_shell.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services.h"

namespace platform::sdl {

class SdlPlatform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Starts video, events and joysticks. False, with the reason in error, when
  // there is no display to show the game on.
  bool Start(std::string& error);

  // The services on SDL. Audio and HTTP come from their own units and are left
  // unset here.
  Services MakeServices();

  SdlClock& Clock() { return *clock_; }
  SdlWindow& Window() { return *window_; }

 private:
  bool started_ = false;
  std::unique_ptr<SdlClock> clock_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlEventSource> events_;
  std::unique_ptr<SdlMessageBoxes> messageBoxes_;
  std::unique_ptr<SdlShell> shell_;
  std::unique_ptr<SdlTextRenderer> text_;
};

}  // namespace platform::sdl
