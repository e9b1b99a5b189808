/*
 * Shows a one-button modal box, parented to the game's window when one exists, and reports whether
 * OK was chosen. The wait is wrapped in SdlEventSource's modal calls, so a termination signal
 * during it ends the process.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/sdl_events.h"

namespace platform::sdl {

MessageBoxResult SdlMessageBoxes::Show(const std::string& title, const std::string& text) {
  SDL_MessageBoxButtonData ok{};
  ok.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  ok.buttonid = 1;
  ok.text = "OK";
  SDL_MessageBoxData data{};
  data.flags = SDL_MESSAGEBOX_INFORMATION;
  data.window = owner_ ? owner_->Handle() : nullptr;
  data.title = title.c_str();
  data.message = text.c_str();
  data.numbuttons = 1;
  data.buttons = &ok;
  int pressed = -1;
  SdlEventSource::BeginModalWait();
  int shown = SDL_ShowMessageBox(&data, &pressed);
  SdlEventSource::EndModalWait();
  if (shown != 0) {
    // No way to show it (no display): the text still reaches whoever looks.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    return MessageBoxResult::Closed;
  }
  // pressed stays -1 when the box is closed without its button, and that counts as Closed.
  return pressed == 1 ? MessageBoxResult::Ok : MessageBoxResult::Closed;
}

}  // namespace platform::sdl
