// The sound output component: opens the program's audio output and tells the
// wave lists bound to it when it has been initialized or finalized. Without a
// sound device it stays uninitialized, silently.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio_output.h"

namespace engine {

enum class TDXSoundNotifyType {
  dsntDestroying,
  dsntInitialize,
  dsntFinalize,
};

class TDXSound {
 public:
  using Listener = std::function<void(TDXSoundNotifyType)>;

  // output null: the installed platform output, looked up at Initialize.
  explicit TDXSound(platform::AudioOutput* output = nullptr) : output_(output) {}
  TDXSound(const TDXSound&) = delete;
  TDXSound& operator=(const TDXSound&) = delete;
  ~TDXSound();

  // Opens the output. When it cannot be opened (no device) nothing happens and
  // no error is raised: the program runs silently.
  void Initialize();
  // Tells the listeners, which release their buffers; the device stays open for
  // the music that shares it.
  void Finalize();
  bool Initialized() const { return initialized_; }
  // The output while initialized, null otherwise.
  platform::AudioOutput* Output() const { return initialized_ ? active_ : nullptr; }

  // A listener registered while the output is initialized is told so at once.
  void RegisterNotifyEvent(const void* owner, Listener listener);
  void UnRegisterNotifyEvent(const void* owner);

 private:
  void Notify(TDXSoundNotifyType type);

  platform::AudioOutput* output_;
  platform::AudioOutput* active_ = nullptr;
  bool initialized_ = false;
  std::vector<std::pair<const void*, Listener>> listeners_;
};

}  // namespace engine
