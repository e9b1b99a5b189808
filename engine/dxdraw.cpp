#include "engine/dxdraw.h"

#include <algorithm>
#include <cstdio>

#include "engine/errors.h"
#include "platform/services.h"

namespace engine {
namespace {

using O = TDXDrawOption;
using platform::DisplayMode;

bool ValidRequest(const TDXDrawDisplay& r) {
  bool bits = r.BitCount == 8 || r.BitCount == 16 || r.BitCount == 24 || r.BitCount == 32;
  return bits && r.Width > 0 && r.Height > 0;
}

bool Qualifies(const DisplayMode& m, const TDXDrawDisplay& r, bool ratioRule) {
  // Compared as cross products, so 1024x768 and 800x600 are the same aspect exactly.
  if (ratioRule && int64_t(m.width) * r.Height != int64_t(r.Width) * m.height) return false;
  if (r.FixedSize ? (m.width != r.Width || m.height != r.Height)
                  : (m.width < r.Width || m.height < r.Height))
    return false;
  if (r.FixedBitCount) return m.bitCount == r.BitCount;
  if (m.bitCount > 8 && r.BitCount > 8) return true;
  return m.bitCount >= r.BitCount;
}

}  // namespace

TDXDrawOptions EffectiveOptions(TDXDrawOptions stored) {
  TDXDrawOptions o = stored;
  if (!o.Contains(O::doFullScreen)) {
    o.Exclude(O::doNoWindowChange).Exclude(O::doAllowReboot);
    o.Exclude(O::doAllowPalette256).Exclude(O::doFlip);
  }
  if (!o.Contains(O::do3D)) {
    o.Exclude(O::doDirectX7Mode).Exclude(O::doRetainedMode).Exclude(O::doHardware);
    o.Exclude(O::doSelectDriver).Exclude(O::doZBuffer);
  }
  if (o.Contains(O::doSystemMemory)) o.Exclude(O::doFlip);
  return o;
}

std::optional<DisplayMode> SearchDisplayMode(const std::vector<DisplayMode>& modes,
                                             const TDXDrawDisplay& request, bool ratioRule) {
  if (!ValidRequest(request)) return std::nullopt;
  std::vector<DisplayMode> sorted = modes;
  std::sort(sorted.begin(), sorted.end(), [](const DisplayMode& a, const DisplayMode& b) {
    if (a.width != b.width) return a.width < b.width;
    if (a.height != b.height) return a.height < b.height;
    return a.bitCount < b.bitCount;
  });
  std::optional<DisplayMode> kept;
  for (const DisplayMode& m : sorted) {
    if (!Qualifies(m, request, ratioRule)) continue;
    // Walking upwards, only a mode no larger than the kept one replaces it:
    // the same size at a higher bit count.
    if (!kept || (m.width <= kept->width && m.height <= kept->height)) kept = m;
  }
  if (kept && kept->bitCount != request.BitCount) {
    DisplayMode same{kept->width, kept->height, request.BitCount};
    if (std::find(modes.begin(), modes.end(), same) != modes.end()) kept = same;
  }
  return kept;
}

std::vector<DisplayMode> DisplayModeCandidates(const std::vector<DisplayMode>& modes,
                                               const TDXDrawDisplay& request) {
  std::vector<DisplayMode> candidates;
  if (!ValidRequest(request)) return candidates;
  auto add = [&](const std::optional<DisplayMode>& m) {
    if (m && std::find(candidates.begin(), candidates.end(), *m) == candidates.end())
      candidates.push_back(*m);
  };
  add(DisplayMode{request.Width, request.Height, request.BitCount});
  if (request.FixedRatio) add(SearchDisplayMode(modes, request, true));
  add(SearchDisplayMode(modes, request, false));
  return candidates;
}

TCustomDXDraw::TCustomDXDraw(platform::Window* form)
    : form_(form),
      options_{O::doAllowReboot,  O::doWaitVBlank, O::doCenter,
               O::doDirectX7Mode, O::doHardware,   O::doSelectDriver},
      nowOptions_(EffectiveOptions(options_)) {}

TCustomDXDraw::~TCustomDXDraw() {
  // Listeners drop their binding when told; after that nobody is left to tell.
  Notify(TDXDrawNotifyType::dxntDestroying);
  listeners_.clear();
  Finalize();
}

void TCustomDXDraw::SetOptions(TDXDrawOptions options) {
  options_ = options;
  if (!initialized_) {
    nowOptions_ = EffectiveOptions(options);
    return;
  }
  // While initialized only these take effect at once; the rest wait for the
  // next initialization.
  for (O o : {O::doWaitVBlank, O::doStretch, O::doCenter}) {
    if (options.Contains(o))
      nowOptions_.Include(o);
    else
      nowOptions_.Exclude(o);
  }
}

void TCustomDXDraw::Loaded() {
  if (AutoInitialize) Initialize();
}

void TCustomDXDraw::Initialize() {
  if (initialized_) Finalize();
  if (!form_) throw EDXDrawError("Form not found");
  initializing_ = true;
  try {
    internalInitialized_ = true;
    Notify(TDXDrawNotifyType::dxntInitializing);
    nowOptions_ = EffectiveOptions(options_);
    desktopScaled_ = false;
    if (nowOptions_.Contains(O::doFullScreen))
      SetFullScreenMode();
    else
      form_->LeaveFullscreen();
    if (AutoSize) {
      SurfaceWidth = Width;
      SurfaceHeight = Height;
    }
    surface_ = std::make_unique<Surface>(std::max(SurfaceWidth, 1), std::max(SurfaceHeight, 1));
    canvas_ = std::make_unique<TCanvas>(*surface_, platform::Current().text);
    form_->SetVerticalSync(nowOptions_.Contains(O::doWaitVBlank));
  } catch (...) {
    initializing_ = false;
    Finalize();
    throw;
  }
  initializing_ = false;
  initialized_ = true;
  sendingInitialization_ = true;
  Notify(TDXDrawNotifyType::dxntSetSurfaceSize);
  Notify(TDXDrawNotifyType::dxntInitialize);
  surfaceInitialized_ = true;
  Notify(TDXDrawNotifyType::dxntInitializeSurface);
  sendingInitialization_ = false;
  Restore();
}

void TCustomDXDraw::SetFullScreenMode() {
  for (const DisplayMode& mode : DisplayModeCandidates(form_->DisplayModes(), Display)) {
    if (form_->EnterFullscreen(mode)) {
      Display.Width = mode.width;
      Display.Height = mode.height;
      Display.BitCount = mode.bitCount;
      return;
    }
  }
  // No mode could be set: the desktop's own mode with the picture scaled up
  // still gives the player a full screen.
  if (form_->EnterDesktopFullscreen()) {
    desktopScaled_ = true;
    return;
  }
  char text[96];
  std::snprintf(text, sizeof text, "Display mode cannot be changed (%dx%d %dbit)", Display.Width,
                Display.Height, Display.BitCount);
  throw EDXDrawError(text);
}

void TCustomDXDraw::Finalize() {
  if (!internalInitialized_) return;
  if (surface_) {
    SurfaceWidth = surface_->Width();
    SurfaceHeight = surface_->Height();
  }
  initializing_ = true;
  Notify(TDXDrawNotifyType::dxntFinalizeSurface);
  Notify(TDXDrawNotifyType::dxntFinalize);
  initialized_ = false;
  internalInitialized_ = false;
  surfaceInitialized_ = false;
  nowOptions_ = EffectiveOptions(options_);
  canvas_.reset();
  surface_.reset();
  initializing_ = false;
}

bool TCustomDXDraw::ReadyToDraw() {
  // The surfaces live in ordinary memory and are never lost, so there is
  // nothing to restore before drawing.
  return initialized_ && !initializing_ && surface_ != nullptr;
}

void TCustomDXDraw::Restore() {
  if (!initialized_ || initializing_) return;
  initializing_ = true;
  // Palette and colour tables mean nothing to a 32-bit surface; the image lists
  // rebuild their pictures on this notification.
  Notify(TDXDrawNotifyType::dxntRestore);
  initializing_ = false;
}

void TCustomDXDraw::Flip() {
  if (!initialized_ || initializing_ || !surface_) return;
  if (nowOptions_.Contains(O::doFullScreen) && ApplicationActive && !ApplicationActive()) return;
  form_->SetVerticalSync(nowOptions_.Contains(O::doWaitVBlank));
  form_->Present(surface_->Pixels(), surface_->Width(), surface_->Height(), surface_->Width());
}

void TCustomDXDraw::UpdatePalette() {
  // A 32-bit display has no palette: the table is kept for whoever reads it.
}

void TCustomDXDraw::RegisterNotifyEvent(const void* owner, Listener listener) {
  UnRegisterNotifyEvent(owner);
  listeners_.push_back({owner, listener});
  listener(TDXDrawNotifyType::dxntSetSurfaceSize);
  // A listener that registers during the initialization notifications gets
  // the restore that ends them like everyone else.
  if (initialized_ && !sendingInitialization_) {
    listener(TDXDrawNotifyType::dxntInitialize);
    if (surfaceInitialized_) listener(TDXDrawNotifyType::dxntInitializeSurface);
    listener(TDXDrawNotifyType::dxntRestore);
  }
}

void TCustomDXDraw::UnRegisterNotifyEvent(const void* owner) {
  std::erase_if(listeners_, [owner](const Registration& r) { return r.owner == owner; });
}

void TCustomDXDraw::Notify(TDXDrawNotifyType type) {
  // Listeners may register or leave while being told; those present when the
  // notification started and still present when their turn comes hear it.
  std::vector<const void*> owners;
  for (const Registration& r : listeners_)
    owners.push_back(r.owner);
  for (const void* owner : owners) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [owner](const Registration& r) { return r.owner == owner; });
    if (it == listeners_.end()) continue;
    Listener listener = it->listener;  // the call may change the list
    listener(type);
  }
}

}  // namespace engine
