#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

namespace platform::sdl {
namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
}

bool SdlPlatform::Start(std::string& error) {
  if (started_) return true;
  // The program handles termination signals itself (a Terminate event), and a
  // click on the close button is a request the game may refuse.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SdlEventSource::InstallTerminationSignals();
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    error = SDL_GetError();
    return false;
  }
  started_ = true;
  // A machine without joystick support still plays with the keyboard.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  clock_ = std::make_unique<SdlClock>();
  window_ = std::make_unique<SdlWindow>();
  events_ = std::make_unique<SdlEventSource>(*clock_, *window_);
  messageBoxes_ = std::make_unique<SdlMessageBoxes>(window_.get());
  shell_ = std::make_unique<SdlShell>();
  text_ = std::make_unique<SdlTextRenderer>();
  return true;
}

Services SdlPlatform::MakeServices() {
  Services services;
  services.clock = clock_.get();
  services.events = events_.get();
  services.window = window_.get();
  services.messageBoxes = messageBoxes_.get();
  services.shell = shell_.get();
  services.text = text_.get();
  return services;
}

SdlPlatform::~SdlPlatform() {
  // Everything made on SDL goes before SDL itself.
  text_.reset();
  shell_.reset();
  messageBoxes_.reset();
  events_.reset();
  window_.reset();
  clock_.reset();
  // Only what was started here: the audio output runs its own part of SDL.
  if (started_) SDL_QuitSubSystem(kSubsystems | SDL_INIT_GAMECONTROLLER);
}

}  // namespace platform::sdl
