// A small display for tests: owns an 800x600 surface and sends the notifications
// a real display sends when it is initialized, restored, finalized or destroyed.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/display_notify.h"

namespace testing_display {

using engine::TDXDrawNotifyType;

class TestDisplay : public engine::TDisplayNotifier {
 public:
  explicit TestDisplay(int width = 800, int height = 600) : surface(width, height) {}
  ~TestDisplay() override { Destroy(); }

  // A listener added while the display is already initialized is sent Initialize and then Restore
  // at once. It therefore sees the same start-up sequence as one registered before Initialize.
  void RegisterNotifyEvent(const void* owner, Listener listener) override {
    listeners_.emplace_back(owner, listener);
    if (initialized_) {
      listener(TDXDrawNotifyType::dxntInitialize);
      listener(TDXDrawNotifyType::dxntRestore);
    }
  }
  // Removes every entry with this owner, so an owner that registered twice loses both listeners.
  void UnRegisterNotifyEvent(const void* owner) override {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == owner; });
  }
  bool Initialized() const override { return initialized_; }
  engine::Surface* DrawSurface() override { return initialized_ ? &surface : nullptr; }

  void Initialize() {
    initialized_ = true;
    Notify(TDXDrawNotifyType::dxntInitialize);
    Notify(TDXDrawNotifyType::dxntRestore);
  }
  void Restore() { Notify(TDXDrawNotifyType::dxntRestore); }
  void Finalize() {
    Notify(TDXDrawNotifyType::dxntFinalize);
    initialized_ = false;
  }
  // Finalize runs only when the display is initialized, so listeners hear Finalize before
  // Destroying. Clearing the list afterwards means the second Destroy, run from the destructor,
  // notifies nobody.
  void Destroy() {
    if (initialized_) Finalize();
    Notify(TDXDrawNotifyType::dxntDestroying);
    listeners_.clear();
  }
  int ListenerCount() const { return int(listeners_.size()); }

  engine::Surface surface;

 private:
  // Loops over a copy so a listener may register or unregister during the call without breaking
  // the loop. A listener removed mid-loop still receives this notification.
  void Notify(TDXDrawNotifyType type) {
    auto copy = listeners_;
    for (auto& l : copy)
      l.second(type);
  }
  bool initialized_ = false;
  std::vector<std::pair<const void*, Listener>> listeners_;
};

}  // namespace testing_display
