// What the window system tells the program, already in the program's own terms
// (virtual-key codes, client pixels of the 800x600 picture), and the input state
// the keyboard and joystick devices poll.
#pragma once

#include <cstdint>

namespace platform {

enum class EventKind {
  KeyDown,
  KeyUp,  // delivered once per physical release; auto-repeat gives none
  MouseMove,
  MouseDown,
  MouseUp,
  Activate,      // the application became active (focus came back)
  Deactivate,    // the application lost activation
  CloseRequest,  // the window's close button, Alt+F4, the window manager
  Maximize,      // the window system's maximise command
  Minimize,      // the window system's minimise command
  TitleBarDoubleClick,
  Terminate,  // SIGTERM/SIGINT: end at once, saving nothing
  Wake,       // posted from another thread to end a wait (no meaning of its own)
};

enum class MouseButton : uint8_t { Left, Right, Middle };

struct Event {
  EventKind kind = EventKind::Wake;
  uint16_t key = 0;   // virtual-key code for key events
  uint8_t shift = 0;  // ShiftFlag bits held at the time of the event (kShiftDouble
                      // marks the second press of a double click)
  MouseButton button = MouseButton::Left;
  int x = 0;  // pointer position in picture pixels (0..799, 0..599)
  int y = 0;
  bool overPicture = true;  // false when the pointer is outside the picture
};

struct JoystickState {
  bool present = false;
  int x = 0;  // axes as the device reports them, -32768..32767
  int y = 0;
  uint32_t buttons = 0;  // bit n = button n + 1
};

class EventSource {
 public:
  virtual ~EventSource() = default;
  // Takes the next pending event without waiting; false when there is none.
  virtual bool PollEvent(Event& event) = 0;
  // Waits until an event arrives or the clock's Microseconds() reaches
  // deadlineMicroseconds; false on time-out. Never spins while it waits.
  virtual bool WaitEventUntil(Event& event, uint64_t deadlineMicroseconds) = 0;

  // Held keys by virtual-key code, as of the last event taken.
  virtual bool IsKeyDown(uint16_t virtualKey) = 0;
  virtual bool CapsLockOn() = 0;
  // Whether the game's window has the keyboard focus.
  virtual bool HasForeground() = 0;
  virtual JoystickState Joystick(int index) = 0;
};

}  // namespace platform
