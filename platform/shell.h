// The desktop's "open" operation: a web address or a file goes to the program
// the desktop opens it with.
#pragma once

#include <string>

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Asks the desktop to open target; false when that could not even be started.
  virtual bool Open(const std::string& target) = 0;
};

}  // namespace platform
