// What the sprite engine and the image lists see of the display: its drawing
// surface and its notifications when surfaces appear, vanish or must be rebuilt.
#pragma once

#include <functional>

#include "engine/surface.h"

namespace engine {

enum class TDXDrawNotifyType {
  dxntDestroying,
  dxntInitializing,
  dxntInitialize,
  dxntInitializeSurface,
  dxntFinalize,
  dxntFinalizeSurface,
  dxntRestore,
  dxntSetSurfaceSize,
};

class TDisplayNotifier {
 public:
  using Listener = std::function<void(TDXDrawNotifyType)>;
  virtual ~TDisplayNotifier() = default;
  // owner identifies the registration; a listener registered while the display is
  // initialized is told at once what it missed.
  virtual void RegisterNotifyEvent(const void* owner, Listener listener) = 0;
  virtual void UnRegisterNotifyEvent(const void* owner) = 0;
  virtual bool Initialized() const = 0;
  // The drawing surface; null while the display is not initialized.
  virtual Surface* DrawSurface() = 0;
};

}  // namespace engine
