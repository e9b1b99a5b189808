/*
 * Drives the game with rule-made input: the game's loop polls ScriptedPlayer as its event source,
 * and each poll that finds nothing queued runs Decide, which reads the current screen, level and
 * menu item from game state and queues the key or mouse events that answer them. Events then leave
 * the queue one per poll, so a whole answer, such as a press and release or a typed name, is
 * delivered before the game is looked at again. held_ mirrors which keys are down, so IsKeyDown
 * agrees with the KeyDown and KeyUp events already sent. ShownFor times how long a screen has
 * stood on the given clock. NamedPlan picks the variations.
 */
#include "tools/replay/scripted_player.h"

#include <cctype>

#include "game/components.h"
#include "game/game_state.h"
#include "game/shell_state.h"
#include "platform/keys.h"
#include "tests/game/scripted_angler.h"

namespace tools {
namespace {

using platform::Event;
using platform::EventKind;
namespace vk = platform;

// The menu's items, as the selection counts them.
constexpr uint8_t kStartItem = 1;
constexpr uint8_t kOptionsItem = 2;
constexpr uint8_t kTableItem = 3;
constexpr uint8_t kHelpItem = 4;
// Where "Start" lies on the menu (its button's middle).
constexpr int kStartX = 400, kStartY = 290;

// A screen is looked at for a moment before the player acts on it.
constexpr uint32_t kLookMs = 400;

}  // namespace

std::optional<ScriptPlan> NamedPlan(const std::string& name) {
  ScriptPlan plan;
  // The defaults as they stand: two levels played for, the name "Replay" typed, keys only.
  if (name == "two-levels") return plan;
  if (name == "menus-then-one-level") {
    plan.levelsToWin = 1;
    plan.name = "Menus";
    plan.visitScreensFirst = true;
    plan.useMouse = true;
    return plan;
  }
  if (name == "escape-no-name") {
    plan.levelsToWin = 0;
    plan.escapeFromPlay = true;
    plan.skipName = true;
    return plan;
  }
  return std::nullopt;
}

bool ScriptedPlayer::ShownFor(uint32_t ms) {
  // A change of screen restarts the timer; since this runs only when Decide looks, the time counts
  // from the first look at the new screen.
  if (game::CurScreen != screen_) {
    screen_ = game::CurScreen;
    screenSinceMs_ = clock_.Milliseconds();
  }
  return clock_.Milliseconds() - screenSinceMs_ >= ms;
}

void ScriptedPlayer::Hold(uint16_t key, bool down) {
  // Keys beyond held_'s 256 slots are dropped, and a key already in the wanted state queues
  // nothing, so Decide can call this on every poll without repeating presses.
  if (key >= held_.size() || held_[key] == down) return;
  held_[key] = down;
  Event e;
  e.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
  e.key = key;
  queue_.push_back(e);
}

// Unlike Hold, this leaves held_ untouched, so IsKeyDown never reports a tapped key as down.
void ScriptedPlayer::Key(uint16_t key, uint8_t shift) {
  Event e;
  e.key = key;
  e.shift = shift;
  e.kind = EventKind::KeyDown;
  queue_.push_back(e);
  e.kind = EventKind::KeyUp;
  queue_.push_back(e);
}

// The pointer moves first so that the press lands at (x, y); the press carries kShiftLeft in its
// shift field and the release carries 0.
void ScriptedPlayer::Click(int x, int y) {
  Event e;
  e.x = x;
  e.y = y;
  e.kind = EventKind::MouseMove;
  queue_.push_back(e);
  e.kind = EventKind::MouseDown;
  e.shift = vk::kShiftLeft;
  queue_.push_back(e);
  e.kind = EventKind::MouseUp;
  e.shift = 0;
  queue_.push_back(e);
}

// Only letters and digits are typed, and anything else is skipped. A capital such as 'R' goes out
// as Shift down, R down and up carrying kShiftShift, then Shift up; 'e' becomes kVkA + 4 with no
// Shift.
void ScriptedPlayer::Type(const std::string& text) {
  for (char c : text) {
    const bool capital = std::isupper(static_cast<unsigned char>(c)) != 0;
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    uint16_t key = 0;
    if (upper >= 'A' && upper <= 'Z') key = uint16_t(vk::kVkA + (upper - 'A'));
    if (upper >= '0' && upper <= '9') key = uint16_t(vk::kVk0 + (upper - '0'));
    if (key == 0) continue;
    if (capital) Hold(vk::kVkShift, true);
    Key(key, capital ? vk::kShiftShift : 0);
    if (capital) Hold(vk::kVkShift, false);
  }
}

bool ScriptedPlayer::PollEvent(Event& event) {
  // Decide runs only once the queue is drained, so a queued sequence is never mixed with a new
  // decision; if Decide queues nothing, this poll has no event.
  if (queue_.empty()) Decide();
  if (queue_.empty()) return false;
  event = queue_.front();
  queue_.pop_front();
  return true;
}

bool ScriptedPlayer::IsKeyDown(uint16_t virtualKey) {
  return virtualKey < held_.size() && held_[virtualKey];
}

void ScriptedPlayer::Decide() {
  const std::string& screen = game::CurScreen;
  // Called on every decision so that the timer starts at the first look at a screen, even when its
  // answer has to wait.
  const bool looked = ShownFor(kLookMs);
  if (screen == "Game") {
    gamePlayed_ = true;
    playscript::ScriptedAngler::Keys keys;
    if (plan_.escapeFromPlay) {
      // Let the first level run a few seconds, then leave it.
      if (ShownFor(6000) && !game::PlayFrozen()) {
        Hold(vk::kVkDown, false);
        Hold(vk::kVkLeft, false);
        Hold(vk::kVkRight, false);
        if (queue_.empty()) Key(vk::kVkEscape);
        return;
      }
      // Until then Down is held and let go in alternating 1500 ms spans, e.g. held from 0 to 1499
      // ms and released from 1500 to 2999 ms.
      keys.down = (clock_.Milliseconds() / 1500) % 2 == 0;
    } else if (game::Level <= plan_.levelsToWin && game::Form1) {
      keys = angler_.Decide(*game::Form1->Root());
    }
    Hold(vk::kVkDown, keys.down);
    Hold(vk::kVkLeft, keys.left);
    Hold(vk::kVkRight, keys.right);
    return;
  }
  // Off the play screen nothing stays held.
  for (uint16_t key : {vk::kVkDown, vk::kVkLeft, vk::kVkRight})
    Hold(key, false);
  // Other screens are answered only after the releases above have been taken and the screen has
  // been shown for kLookMs.
  if (!queue_.empty() || !looked) return;

  // Back on the menu after a game, Escape opens "Exit?". Before a game, the visit plan moves one
  // Up or Down per decision toward the wanted item, then presses Return, and visitStep_ counts the
  // visits made.
  if (screen == "Menu") {
    if (gamePlayed_) {
      Key(vk::kVkEscape);  // "Exit?"
    } else if (plan_.visitScreensFirst && visitStep_ < 3) {
      const uint8_t wanted = visitStep_ == 0   ? kOptionsItem
                             : visitStep_ == 1 ? kTableItem
                                               : kHelpItem;
      if (game::CurItem != wanted) {
        Key(game::CurItem < wanted ? vk::kVkDown : vk::kVkUp);
      } else {
        Key(vk::kVkReturn);
        ++visitStep_;
      }
    } else if (plan_.useMouse) {
      Click(kStartX, kStartY);
    } else if (game::CurItem != kStartItem) {
      Key(vk::kVkUp);
    } else {
      Key(vk::kVkReturn);
    }
  } else if (screen == "Options" || screen == "HiScores" || screen == "Help") {
    Key(vk::kVkEscape);
  } else if (screen == "ExitGame?") {
    // Up and then Return choose YES, here and on "Exit?".
    Key(vk::kVkUp);  // YES
    Key(vk::kVkReturn);
  } else if (screen == "EnterName") {
    if (plan_.skipName) {
      Key(vk::kVkEscape);
    } else {
      Type(plan_.name);
      Key(vk::kVkReturn);
    }
  } else if (screen == "Exit?") {
    Key(vk::kVkUp);  // YES
    Key(vk::kVkReturn);
  }
  // "GameOver" and "GameOver2" go on by themselves.
}

}  // namespace tools
