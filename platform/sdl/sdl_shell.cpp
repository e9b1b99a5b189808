/*
 * Passes target to SDL_OpenURL and reports only whether SDL accepted the request.
 */
#include "platform/sdl/sdl_shell.h"

#include <SDL.h>

namespace platform::sdl {

bool SdlShell::Open(const std::string& target) {
  return SDL_OpenURL(target.c_str()) == 0;
}

}  // namespace platform::sdl
