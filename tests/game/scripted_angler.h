// A scripted angler for whole games on the real window: it steers with the
// keys a player holds, so a game played by it goes through every rule of play
// exactly as a player's would.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/components.h"
#include "game/fish.h"
#include "game/game_state.h"
#include "game/player.h"

namespace playscript {

// The fish on the engine whose dress is still on.
inline std::vector<game::TFish*> FreeFish(engine::TSprite& root) {
  std::vector<game::TFish*> fish;
  for (int i = 0; i < root.ChildCount(); ++i)
    if (auto* f = dynamic_cast<game::TFish*>(root.Child(i)); f && !f->IsDead() && !f->Hooked)
      fish.push_back(f);
  return fish;
}

// The scripted angler: lowers the hook and keeps it at the bottom, walks it
// under the path of the nearest free fish of a kind the task still asks for,
// lets go when the fish is about to pass, and lets the hook come back up. It
// steers only with held keys.
class ScriptedAngler {
 public:
  // The keys for the next frame.
  struct Keys {
    bool down = false, left = false, right = false;
  };
  Keys Decide(engine::TSprite& root) {
    Keys keys;
    game::TPlayer* angler = game::CurrentPlayer();
    if (!angler || game::PlayFrozen()) return keys;
    if (angler->Reeling) return keys;  // on its way up: let it come
    const game::TKruk& hook = *angler->Hook;
    const int32_t hookMiddle = hook.X + hook.Width / 2;
    keys.down = true;
    game::TFish* target = Target(root, hookMiddle);
    if (!target) return keys;
    // Where the fish's middle will be a couple of frames from now.
    const int32_t fishMiddle = target->X + target->Width / 2 + (target->Speed > 0 ? 6 : -6);
    keys.left = fishMiddle < hookMiddle - 3;
    keys.right = fishMiddle > hookMiddle + 3;
    // At the bottom and under the fish: let go, the rising hook takes it.
    if (hook.Y >= 520 && !keys.left && !keys.right) keys.down = false;
    return keys;
  }

 private:
  // The hook's middle can go from 103 to 721 with the angler's walk.
  static constexpr int32_t kReachLeft = 103, kReachRight = 721;

  // The nearest free fish of a kind still to catch that is on the screen and
  // not swimming out of the hook's reach.
  static game::TFish* Target(engine::TSprite& root, int32_t hookMiddle) {
    game::TFish* best = nullptr;
    int32_t bestDistance = 0;
    for (game::TFish* fish : FreeFish(root)) {
      if (!StillWanted(fish->Kind)) continue;
      const int32_t middle = fish->X + fish->Width / 2;
      if (middle < 0 || middle > 800) continue;
      if ((fish->Speed > 0 && middle > kReachRight) || (fish->Speed < 0 && middle < kReachLeft))
        continue;
      const int32_t distance = std::abs(middle - hookMiddle);
      if (!best || distance < bestDistance) best = fish, bestDistance = distance;
    }
    return best;
  }
  static bool StillWanted(uint8_t kind) {
    for (uint8_t i = 1; i <= game::TaskCount; ++i)
      if (game::Tasks[i].Kind == kind && game::Tasks[i].Left > 0) return true;
    return false;
  }
};

}  // namespace playscript
