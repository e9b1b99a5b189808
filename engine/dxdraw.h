// The display component: an 800x600 drawing surface shown in the game's window
// or full screen, the full-screen mode search, the option set, and the
// notifications that tell the sprite engine and the image lists when surfaces
// appear, vanish or must be rebuilt.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "engine/canvas.h"
#include "engine/display_notify.h"
#include "engine/surface.h"
#include "platform/window.h"

namespace engine {

enum class TDXDrawOption : uint8_t {
  doFullScreen,
  doNoWindowChange,
  doAllowReboot,
  doWaitVBlank,
  doAllowPalette256,
  doSystemMemory,
  doStretch,
  doCenter,
  doFlip,
  do3D,
  doDirectX7Mode,
  doRetainedMode,
  doHardware,
  doSelectDriver,
  doZBuffer,
};

// A set of display options.
class TDXDrawOptions {
 public:
  constexpr TDXDrawOptions() = default;
  constexpr TDXDrawOptions(std::initializer_list<TDXDrawOption> options) {
    for (TDXDrawOption o : options)
      bits_ |= Bit(o);
  }
  constexpr bool Contains(TDXDrawOption o) const { return (bits_ & Bit(o)) != 0; }
  constexpr TDXDrawOptions& Include(TDXDrawOption o) {
    bits_ |= Bit(o);
    return *this;
  }
  constexpr TDXDrawOptions& Exclude(TDXDrawOption o) {
    bits_ = uint16_t(bits_ & ~Bit(o));
    return *this;
  }
  constexpr uint16_t Bits() const { return bits_; }
  constexpr bool operator==(const TDXDrawOptions&) const = default;

 private:
  static constexpr uint16_t Bit(TDXDrawOption o) { return uint16_t(1u << unsigned(o)); }
  uint16_t bits_ = 0;
};

// The options that take effect for a display initialized with the stored ones.
TDXDrawOptions EffectiveOptions(TDXDrawOptions stored);

// The full-screen mode request.
struct TDXDrawDisplay {
  int Width = 640;
  int Height = 480;
  int BitCount = 8;
  bool FixedBitCount = true;
  bool FixedRatio = true;
  bool FixedSize = false;
};

// One search over the offered modes: the smallest qualifying size, the highest
// depth of that size; with ratioRule only modes of the requested aspect.
std::optional<platform::DisplayMode> SearchDisplayMode(
    const std::vector<platform::DisplayMode>& modes, const TDXDrawDisplay& request, bool ratioRule);

// The modes to try, in order: the exact request, then the search with the
// aspect rule (when FixedRatio), then without it. Empty for a request that can
// never be met (bit count not 8, 16, 24 or 32, or a size that is not positive).
std::vector<platform::DisplayMode> DisplayModeCandidates(
    const std::vector<platform::DisplayMode>& modes, const TDXDrawDisplay& request);

class TCustomDXDraw : public TDisplayNotifier {
 public:
  // form is the window the display belongs to; without one, Initialize fails
  // with "Form not found".
  explicit TCustomDXDraw(platform::Window* form);
  ~TCustomDXDraw() override;
  TCustomDXDraw(const TCustomDXDraw&) = delete;
  TCustomDXDraw& operator=(const TCustomDXDraw&) = delete;

  // Published properties.
  bool AutoInitialize = true;
  bool AutoSize = true;
  int SurfaceWidth = 640;
  int SurfaceHeight = 480;
  TDXDrawDisplay Display;
  // The control's size: it fills the window's client area.
  int Width = 800;
  int Height = 600;

  TDXDrawOptions Options() const { return options_; }
  void SetOptions(TDXDrawOptions options);
  // The options in force now.
  TDXDrawOptions NowOptions() const { return nowOptions_; }

  // Whether the application is active; full-screen flips happen only then.
  std::function<bool()> ApplicationActive;

  // Runs Initialize when AutoInitialize is set (the window has been loaded).
  void Loaded();
  void Initialize();
  void Finalize();
  bool ReadyToDraw();
  void Flip();
  void Restore();
  void UpdatePalette();

  bool Initialized() const override { return initialized_; }
  bool Initializing() const { return initializing_; }
  Surface* DrawSurface() override { return surface_.get(); }
  // The canvas over the drawing surface (null while not initialized).
  TCanvas* Canvas() { return canvas_.get(); }
  // Full screen could set no mode, so the desktop's own mode shows the picture scaled.
  bool DesktopScaled() const { return desktopScaled_; }

  void RegisterNotifyEvent(const void* owner, Listener listener) override;
  void UnRegisterNotifyEvent(const void* owner) override;

  // 256 entries of blue, green, red, 0 (a little-endian 0x00RRGGBB each).
  std::array<uint32_t, 256> ColorTable{};
  std::array<uint32_t, 256> DefColorTable{};

 private:
  void Notify(TDXDrawNotifyType type);
  void SetFullScreenMode();

  platform::Window* form_;
  TDXDrawOptions options_;
  TDXDrawOptions nowOptions_;
  bool initialized_ = false;
  bool internalInitialized_ = false;
  bool initializing_ = false;
  bool sendingInitialization_ = false;
  bool surfaceInitialized_ = false;
  bool desktopScaled_ = false;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<TCanvas> canvas_;
  struct Registration {
    const void* owner;
    Listener listener;
  };
  std::vector<Registration> listeners_;
};

class TDXDraw : public TCustomDXDraw {
 public:
  using TCustomDXDraw::TCustomDXDraw;
};

}  // namespace engine
