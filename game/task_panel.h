// The task panel: one fish picture per kind at the top of the play screen,
// shown while that kind is on the level's catch task.
#pragma once

#include <cstdint>

#include "engine/sprite.h"

namespace game {

class TToDoFish : public engine::TImageSprite {
 public:
  // Picture "Fish" + kind from the game pictures; hidden until a task asks for it.
  TToDoFish(engine::TSprite* parent, uint8_t kind);
  void DrawSelf() override;

  bool Shown = false;
};

// Creates the six panel pictures (kinds 1 to 6) in TaskPanel at their places
// and sets the count-text X of each kind. They live for the whole run.
void CreateTaskPanel(engine::TSprite* root);

}  // namespace game
