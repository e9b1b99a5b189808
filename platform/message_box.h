// Modal message boxes: the program waits until the player closes the box.
#pragma once

#include <string>

namespace platform {

enum class MessageBoxResult { Ok, Closed };

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows text (UTF-8) with one OK button and waits. Closed when the box was
  // dismissed some other way than its OK button.
  virtual MessageBoxResult Show(const std::string& title, const std::string& text) = 0;
};

}  // namespace platform
