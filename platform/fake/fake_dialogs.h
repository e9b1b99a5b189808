// Recorded message boxes (closed with a scripted answer) and recorded "open"s.
#pragma once

#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/shell.h"

namespace platform::fake {

// One recorded box, with the title and text passed to Show.
struct ShownMessage {
  std::string title;
  std::string text;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  // Logs each box and answers with the scripted result, Ok until SetResult changes it.
  MessageBoxResult Show(const std::string& title, const std::string& text) override {
    shown_.push_back({title, text});
    return result_;
  }
  void SetResult(MessageBoxResult result) { result_ = result; }
  const std::vector<ShownMessage>& Shown() const { return shown_; }
  // Forgets the shown boxes but keeps the scripted result.
  void Clear() { shown_.clear(); }

 private:
  std::vector<ShownMessage> shown_;
  MessageBoxResult result_ = MessageBoxResult::Ok;
};

class FakeShell : public Shell {
 public:
  // Logs every target whether or not it is reported opened; returns true until SetSucceeds(false).
  bool Open(const std::string& target) override {
    opened_.push_back(target);
    return succeeds_;
  }
  void SetSucceeds(bool succeeds) { succeeds_ = succeeds; }
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  std::vector<std::string> opened_;
  bool succeeds_ = true;
};

}  // namespace platform::fake
