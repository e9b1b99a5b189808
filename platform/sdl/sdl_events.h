// Window-system events on SDL, turned into the program's own events, and the
// held-key, Caps Lock, focus and joystick state. SIGTERM, SIGINT and SIGHUP
// arrive here too, as a Terminate event.
#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "platform/events.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

class SdlEventSource : public EventSource {
 public:
  SdlEventSource(SdlClock& clock, SdlWindow& window);
  ~SdlEventSource() override;
  SdlEventSource(const SdlEventSource&) = delete;
  SdlEventSource& operator=(const SdlEventSource&) = delete;

  bool PollEvent(Event& event) override;
  bool WaitEventUntil(Event& event, uint64_t deadlineMicroseconds) override;
  bool IsKeyDown(uint16_t virtualKey) override;
  bool CapsLockOn() override;
  bool HasForeground() override;
  JoystickState Joystick(int index) override;

  // Turns the termination signals into a Terminate event instead of ending the
  // process where it stands. Call before SDL starts its own threads.
  static void InstallTerminationSignals();
  // Around a modal wait of the window system (a message box), where no event
  // can be taken: a termination signal then ends the process on the spot. Nothing
  // writes files during such a wait, so nothing is left half-written.
  static void BeginModalWait();
  static void EndModalWait();

 private:
  // False for SDL events the program has no use for.
  bool Translate(const SDL_Event& sdlEvent, Event& event);
  bool TranslateWindowEvent(const SDL_WindowEvent& windowEvent, Event& event);
  void SetPointer(int x, int y, Event& event) const;
  void OpenJoystick();
  void CloseJoystick();

  SdlClock& clock_;
  SdlWindow& window_;
  // For each virtual-key code, the physical keys that give it.
  std::array<std::vector<SDL_Scancode>, 256> scancodesOfKey_;
  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
  SDL_JoystickID joystickId_ = -1;
  bool terminateDelivered_ = false;
};

}  // namespace platform::sdl
