/*
 * Creates and draws the catch-task pictures. CreateTaskPanel places one picture per fish kind and
 * records where that kind's count text goes, and each picture draws its first pattern only while
 * Shown is set.
 */
#include "game/task_panel.h"

#include <string>

#include "game/components.h"
#include "game/game_state.h"

namespace game {

TToDoFish::TToDoFish(engine::TSprite* parent, uint8_t kind) : engine::TImageSprite(parent) {
  SetPicture(*this, Form1->GameImgs, "Fish" + std::to_string(kind));
  SetZ(-1);
}

void TToDoFish::DrawSelf() {
  if (!Shown || !Image || !Engine()->Surface) return;
  Image->Draw(*Engine()->Surface, X, Y, 0);
}

void CreateTaskPanel(engine::TSprite* root) {
  struct Place {
    int32_t countX, x, y;
  };
  // The pictures differ in height, so each sits at its own Y.
  constexpr Place kPlaces[] = {{50, 0, 6},      {120, 70, -1}, {190, 140, -19},
                               {260, 210, -10}, {330, 280, 2}, {400, 350, 2}};
  for (uint8_t kind = 1; kind <= 6; ++kind) {
    // kind runs from 1 to 6 while kPlaces starts at 0, hence kind - 1; kind 3, for example, sits
    // at (140, -19) with its count text at X 190.
    const Place& place = kPlaces[kind - 1];
    CountTextX[kind] = place.countX;
    auto* picture = new TToDoFish(root, kind);
    picture->X = place.x;
    picture->Y = place.y;
    TaskPanel[kind] = picture;
  }
}

}  // namespace game
