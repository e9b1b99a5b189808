/*
 * Opens the audio output (the one passed in, else the platform's) and tells listeners, keyed by an
 * owner pointer, about initialization, finalization and destruction. Initialize finalizes first,
 * so calling it again while initialized sends dsntFinalize before dsntInitialize.
 */
#include "engine/dxsound.h"

#include <algorithm>

#include "platform/services.h"

namespace engine {

TDXSound::~TDXSound() {
  Finalize();
  Notify(TDXSoundNotifyType::dsntDestroying);
}

void TDXSound::Initialize() {
  Finalize();
  platform::AudioOutput* output = output_ ? output_ : platform::Current().audio;
  if (!output || !output->Open()) return;
  active_ = output;
  initialized_ = true;
  Notify(TDXSoundNotifyType::dsntInitialize);
}

void TDXSound::Finalize() {
  if (!initialized_) return;
  // Listeners are told before the state clears, so during dsntFinalize Output() still returns the
  // device.
  Notify(TDXSoundNotifyType::dsntFinalize);
  initialized_ = false;
  active_ = nullptr;
}

void TDXSound::RegisterNotifyEvent(const void* owner, Listener listener) {
  // Removing the owner's earlier entry first keeps at most one listener per owner.
  UnRegisterNotifyEvent(owner);
  listeners_.emplace_back(owner, std::move(listener));
  if (initialized_) listeners_.back().second(TDXSoundNotifyType::dsntInitialize);
}

void TDXSound::UnRegisterNotifyEvent(const void* owner) {
  std::erase_if(listeners_, [owner](const auto& entry) { return entry.first == owner; });
}

void TDXSound::Notify(TDXSoundNotifyType type) {
  // A listener may unregister itself while being told; work on a copy.
  auto listeners = listeners_;
  for (auto& [owner, listener] : listeners)
    listener(type);
}

}  // namespace engine
