/*
 * Turns SDL's queue into the program's events and answers key, focus and joystick queries from
 * SDL's live state. Termination signals only set a flag that PollEvent turns into a single
 * Terminate event, while WaitEventUntil polls, then waits in short SDL waits and a precise sleep
 * until its deadline. Window, render and device events act on the shared SdlWindow, and the first
 * joystick or game controller is opened at construction and reopened as devices come and go.
 */
#include "platform/sdl/sdl_events.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "platform/keys.h"
#include "platform/sdl/sdl_keys.h"

namespace platform::sdl {
namespace {

// Set by the signal handler, read by the event source; nothing else may be
// touched from inside a handler.
volatile std::sig_atomic_t terminationRequested = 0;
// How many modal waits are open now.
volatile std::sig_atomic_t modalWaits = 0;

// While any modal wait is open the handler ends the process at once with status 0 instead of
// leaving the flag for PollEvent.
void OnTerminationSignal(int) {
  terminationRequested = 1;
  if (modalWaits > 0) _exit(0);
}

// The longest single wait, so that a signal caught by another thread is noticed
// soon even when nothing else happens.
constexpr uint64_t kLongestWaitMs = 50;

uint8_t ShiftFromModifiers(Uint16 mod) {
  uint8_t shift = 0;
  if (mod & KMOD_SHIFT) shift |= kShiftShift;
  if (mod & KMOD_ALT) shift |= kShiftAlt;
  if (mod & KMOD_CTRL) shift |= kShiftCtrl;
  return shift;
}

uint8_t ShiftFromButtons(Uint32 buttons) {
  uint8_t shift = 0;
  if (buttons & SDL_BUTTON_LMASK) shift |= kShiftLeft;
  if (buttons & SDL_BUTTON_RMASK) shift |= kShiftRight;
  if (buttons & SDL_BUTTON_MMASK) shift |= kShiftMiddle;
  return shift;
}

uint8_t CurrentShift() {
  return uint8_t(ShiftFromModifiers(Uint16(SDL_GetModState())) |
                 ShiftFromButtons(SDL_GetMouseState(nullptr, nullptr)));
}

}  // namespace

void SdlEventSource::InstallTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call the signal interrupts returns EINTR, which SdlClock::SleepUntil
  // retries.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

void SdlEventSource::BeginModalWait() {
  // Counts nested waits; every BeginModalWait needs its EndModalWait, or later signals end the
  // process at once.
  modalWaits = modalWaits + 1;
}

void SdlEventSource::EndModalWait() {
  modalWaits = modalWaits - 1;
}

SdlEventSource::SdlEventSource(SdlClock& clock, SdlWindow& window)
    : clock_(clock), window_(window) {
  // Maps each virtual key below 256 to every scancode giving it, so IsKeyDown can report a key
  // down when any of them is held.
  for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
    uint16_t vk = VirtualKeyFromScancode(SDL_Scancode(s));
    if (vk != 0 && vk < 256) scancodesOfKey_[vk].push_back(SDL_Scancode(s));
  }
  OpenJoystick();
}

SdlEventSource::~SdlEventSource() {
  CloseJoystick();
}

bool SdlEventSource::PollEvent(Event& event) {
  // Terminate is delivered once; afterwards SDL's queue is read as usual even though the flag
  // stays set.
  if (terminationRequested && !terminateDelivered_) {
    terminateDelivered_ = true;
    event = Event{};
    event.kind = EventKind::Terminate;
    return true;
  }
  SDL_Event sdlEvent;
  // SDL events that Translate drops are consumed and skipped, so false means the queue is empty.
  while (SDL_PollEvent(&sdlEvent)) {
    if (Translate(sdlEvent, event)) return true;
  }
  return false;
}

bool SdlEventSource::WaitEventUntil(Event& event, uint64_t deadlineMicroseconds) {
  for (;;) {
    if (PollEvent(event)) return true;
    uint64_t now = clock_.Microseconds();
    if (now >= deadlineMicroseconds) return false;
    uint64_t remaining = deadlineMicroseconds - now;
    // Example: with 5,300 µs left SDL waits (5,300 - 1,000) / 1,000 = 4 ms, with 200 ms left it
    // waits at most 50 ms, and under 2 ms the remainder is slept on the clock.
    if (remaining >= 2000) {
      // The window system's wait has millisecond steps: wake a little early and
      // sleep the rest precisely.
      int timeoutMs = int(std::min<uint64_t>((remaining - 1000) / 1000, kLongestWaitMs));
      SDL_Event sdlEvent;
      // The event SDL returns here is consumed; when Translate drops it the loop polls again.
      if (SDL_WaitEventTimeout(&sdlEvent, timeoutMs) && Translate(sdlEvent, event)) return true;
    } else {
      clock_.SleepUntil(deadlineMicroseconds);
    }
  }
}

bool SdlEventSource::Translate(const SDL_Event& sdlEvent, Event& event) {
  // Cleared first so no field of an earlier event reaches the caller.
  event = Event{};
  switch (sdlEvent.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeated key downs are dropped so only real presses and releases arrive, and keys
      // with no virtual code are ignored.
      if (sdlEvent.key.repeat) return false;
      uint16_t vk = VirtualKeyFromScancode(sdlEvent.key.keysym.scancode);
      if (vk == 0) return false;
      event.kind = sdlEvent.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      event.key = vk;
      event.shift = uint8_t(ShiftFromModifiers(sdlEvent.key.keysym.mod) |
                            ShiftFromButtons(SDL_GetMouseState(nullptr, nullptr)));
      return true;
    }
    case SDL_MOUSEMOTION:
      event.kind = EventKind::MouseMove;
      event.shift = CurrentShift();
      SetPointer(sdlEvent.motion.x, sdlEvent.motion.y, event);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = sdlEvent.button;
      if (b.button == SDL_BUTTON_LEFT)
        event.button = MouseButton::Left;
      else if (b.button == SDL_BUTTON_RIGHT)
        event.button = MouseButton::Right;
      else if (b.button == SDL_BUTTON_MIDDLE)
        event.button = MouseButton::Middle;
      else
        return false;
      event.kind = b.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
      event.shift = CurrentShift();
      // SDL counts the second press of a double click as clicks == 2; only the down event gets the
      // double flag.
      if (b.type == SDL_MOUSEBUTTONDOWN && b.clicks == 2) event.shift |= kShiftDouble;
      SetPointer(b.x, b.y, event);
      return true;
    }
    case SDL_WINDOWEVENT:
      return TranslateWindowEvent(sdlEvent.window, event);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      window_.RecreateTexture();
      return false;
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEADDED:
      if (!joystick_) OpenJoystick();
      return false;
    case SDL_JOYDEVICEREMOVED:
      // Only the removal of the open device closes it; reopening then takes whatever device is now
      // at index 0, if any.
      if (joystick_ && sdlEvent.jdevice.which == joystickId_) {
        CloseJoystick();
        OpenJoystick();
      }
      return false;
    default:
      // SDL_QUIT included: signals come through our own handler and the
      // window's close button as a close request.
      return false;
  }
}

bool SdlEventSource::TranslateWindowEvent(const SDL_WindowEvent& windowEvent, Event& event) {
  // Events for other windows, or before the window exists, are ignored.
  if (!window_.Handle() || windowEvent.windowID != SDL_GetWindowID(window_.Handle())) return false;
  switch (windowEvent.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      event.kind = EventKind::Activate;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      event.kind = EventKind::Deactivate;
      return true;
    case SDL_WINDOWEVENT_CLOSE:
      event.kind = EventKind::CloseRequest;
      return true;
    case SDL_WINDOWEVENT_MINIMIZED:
      event.kind = EventKind::Minimize;
      return true;
    case SDL_WINDOWEVENT_MAXIMIZED:
      // The window manager's maximise (its title-bar double-click does the same).
      // Full screen reports itself as maximised on some desktops: not a command.
      if (window_.IsFullscreen()) return false;
      event.kind = EventKind::Maximize;
      return true;
    case SDL_WINDOWEVENT_EXPOSED:
      // While the game is inactive no frames come; keep the last picture on screen.
      window_.Redraw();
      return false;
    default:
      return false;
  }
}

void SdlEventSource::SetPointer(int x, int y, Event& event) const {
  int w = window_.PictureWidth(), h = window_.PictureHeight();
  // Positions outside the picture are flagged and clamped onto its edge: with a 640-wide picture x
  // = 700 gives overPicture false and x = 639; an empty picture clamps to 0.
  event.overPicture = x >= 0 && y >= 0 && x < w && y < h;
  event.x = std::clamp(x, 0, std::max(w - 1, 0));
  event.y = std::clamp(y, 0, std::max(h - 1, 0));
}

bool SdlEventSource::IsKeyDown(uint16_t virtualKey) {
  if (virtualKey >= 256) return false;
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  for (SDL_Scancode s : scancodesOfKey_[virtualKey])
    if (keys[s]) return true;
  return false;
}

bool SdlEventSource::CapsLockOn() {
  return (SDL_GetModState() & KMOD_CAPS) != 0;
}

bool SdlEventSource::HasForeground() {
  return window_.Handle() && (SDL_GetWindowFlags(window_.Handle()) & SDL_WINDOW_INPUT_FOCUS);
}

void SdlEventSource::OpenJoystick() {
  // Does nothing unless the joystick subsystem was started and a device exists; device 0 opens as
  // a game controller when SDL recognises it, else as a plain joystick.
  if (!SDL_WasInit(SDL_INIT_JOYSTICK) || SDL_NumJoysticks() < 1) return;
  if (SDL_IsGameController(0)) {
    controller_ = SDL_GameControllerOpen(0);
    if (controller_) joystick_ = SDL_GameControllerGetJoystick(controller_);
  } else {
    joystick_ = SDL_JoystickOpen(0);
  }
  joystickId_ = joystick_ ? SDL_JoystickInstanceID(joystick_) : -1;
}

void SdlEventSource::CloseJoystick() {
  // A controller's joystick belongs to the controller, so only the controller is closed then.
  if (controller_)
    SDL_GameControllerClose(controller_);
  else if (joystick_)
    SDL_JoystickClose(joystick_);
  controller_ = nullptr;
  joystick_ = nullptr;
  joystickId_ = -1;
}

JoystickState SdlEventSource::Joystick(int index) {
  JoystickState state;
  // Only index 0 is served; any other index, or no open device, returns the default state.
  if (index != 0 || !joystick_) return state;
  state.present = true;
  if (controller_) {
    state.x = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX);
    state.y = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY);
    // The pad's cross steers like the stick.
    if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) state.x = -32768;
    if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) state.x = 32767;
    if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_UP)) state.y = -32768;
    if (SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) state.y = 32767;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX && b < 32; ++b)
      if (SDL_GameControllerGetButton(controller_, SDL_GameControllerButton(b)))
        state.buttons |= 1u << b;
    return state;
  }
  // Axes 0 and 1 are read only when both exist; the hat, like the d-pad, then overrides them.
  if (SDL_JoystickNumAxes(joystick_) >= 2) {
    state.x = SDL_JoystickGetAxis(joystick_, 0);
    state.y = SDL_JoystickGetAxis(joystick_, 1);
  }
  if (SDL_JoystickNumHats(joystick_) >= 1) {
    Uint8 hat = SDL_JoystickGetHat(joystick_, 0);
    if (hat & SDL_HAT_LEFT) state.x = -32768;
    if (hat & SDL_HAT_RIGHT) state.x = 32767;
    if (hat & SDL_HAT_UP) state.y = -32768;
    if (hat & SDL_HAT_DOWN) state.y = 32767;
  }
  // Only the first 32 buttons fit the mask.
  int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
  for (int b = 0; b < buttons; ++b)
    if (SDL_JoystickGetButton(joystick_, b)) state.buttons |= 1u << b;
  return state;
}

}  // namespace platform::sdl
