// A player made of rules, for recordings made without a person at the keys.
// It looks at the game between frames and answers with key events, one at a
// time: Enter on the menu starts a game, the scripted angler (the one the
// scenario tests play with) catches fish for the first levels, the clock is
// then let run out, a name is typed into the table, and the game is left
// through "Exit?" YES. Variations are chosen by a plan.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/events.h"
#include "tests/game/scripted_angler.h"

namespace tools {

struct ScriptPlan {
  int levelsToWin = 2;             // levels played for; later levels are waited out
  std::string name = "Replay";     // typed on the name entry (Shift for capitals)
  bool escapeFromPlay = false;     // leave the first level early with Escape and YES
  bool skipName = false;           // Escape on the name entry instead of a name
  bool visitScreensFirst = false;  // Options, the table and Help before the game
  bool useMouse = false;           // start the game with a click on "Start"
};

// The plans that tests/replays/ holds recordings of, by name; none for an unknown name.
std::optional<ScriptPlan> NamedPlan(const std::string& name);

class ScriptedPlayer : public platform::EventSource {
 public:
  ScriptedPlayer(platform::Clock& clock, ScriptPlan plan) : clock_(clock), plan_(std::move(plan)) {}

  bool PollEvent(platform::Event& event) override;
  bool WaitEventUntil(platform::Event& event, uint64_t) override { return PollEvent(event); }
  bool IsKeyDown(uint16_t virtualKey) override;
  bool CapsLockOn() override { return false; }
  bool HasForeground() override { return true; }
  platform::JoystickState Joystick(int) override { return {}; }

 private:
  void Decide();
  void Key(uint16_t key, uint8_t shift = 0);  // press and release
  void Hold(uint16_t key, bool down);
  void Click(int x, int y);
  void Type(const std::string& text);
  // True once the current screen has been shown for at least ms.
  bool ShownFor(uint32_t ms);

  platform::Clock& clock_;
  ScriptPlan plan_;
  std::deque<platform::Event> queue_;
  std::array<bool, 256> held_{};
  std::string screen_;
  uint32_t screenSinceMs_ = 0;
  bool gamePlayed_ = false;
  int visitStep_ = 0;
  playscript::ScriptedAngler angler_;
};

}  // namespace tools
