// The desktop's "open" on SDL (xdg-open behind it).
#pragma once

#include "platform/shell.h"

namespace platform::sdl {

class SdlShell : public Shell {
 public:
  bool Open(const std::string& target) override;
};

}  // namespace platform::sdl
