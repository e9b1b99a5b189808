// Modal message boxes on SDL, over the game's window when it exists.
#pragma once

#include "platform/message_box.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

class SdlMessageBoxes : public MessageBoxes {
 public:
  explicit SdlMessageBoxes(SdlWindow* owner) : owner_(owner) {}
  MessageBoxResult Show(const std::string& title, const std::string& text) override;

 private:
  SdlWindow* owner_;
};

}  // namespace platform::sdl
