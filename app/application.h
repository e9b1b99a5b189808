// The application as the window system sees it: whether it is active, and the
// request to end the message loop.
#pragma once

namespace app {

struct TApplication {
  bool Active = true;          // the game's window has the focus
  bool Terminated = false;     // the message loop ends
  bool EndedBySignal = false;  // a termination signal, not the game, ended it

  void Terminate() { Terminated = true; }
};

extern TApplication Application;

void ResetApplication();

}  // namespace app
