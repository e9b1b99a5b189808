// The play screen's components on the test platform with small pictures of
// every creature built here (each kind its own size and pattern count), an
// angler at his start place and a level under way. Expectations come from the
// pictures' sizes, never from the game's art.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/dxinput.h"
#include "engine/image_list.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/shell_state.h"
#include "play_fixture.h"
#include "records/config.h"

namespace creaturetest {

using playtest::Picture;

// A colour for pattern i of the n-th picture: never black (the colour key).
inline uint32_t PatternColour(int picture, int pattern) {
  return 0x101010u + uint32_t(picture * 0x0A0B07 + pattern * 0x030507) % 0xE0E0E0u;
}

// The creatures' pictures. Sizes differ between kinds and between the two
// sides where the game must take one side's size for the other.
inline std::vector<Picture> CreaturePictures() {
  std::vector<Picture> pictures;
  auto add = [&](const std::string& name, int w, int h, int patterns) {
    std::vector<uint32_t> colours;
    for (int i = 0; i < patterns; ++i)
      colours.push_back(PatternColour(int(pictures.size()) + 1, i));
    pictures.push_back({name, w, h, colours});
  };
  for (int kind = 1; kind <= 6; ++kind) {
    const int w = 30 + 6 * kind, h = 14 + 3 * kind;
    for (const char* base : {"Fish", "FishG"})
      for (const char* side : {"L", "R"})
        add(base + std::to_string(kind) + side, w, h, 3);
    add("DressL" + std::to_string(kind), 14 + kind, 16 + kind, 1);
    add("DressR" + std::to_string(kind), 16 + kind, 16 + kind, 1);
  }
  add("Obj1", 20, 22, 6);
  add("Obj2", 18, 15, 1);
  add("Obj3", 20, 21, 1);
  add("Obj4", 22, 30, 1);
  add("Obj5", 24, 50, 1);  // tall enough to touch the floor from the lowest hook
  add("KotikL", 40, 28, 4);
  add("KotikR", 40, 28, 4);
  add("SobakaL", 46, 32, 4);
  add("SobakaR", 46, 32, 4);
  add("KotVOkne", 30, 24, 2);
  add("Volna", 120, 40, 2);
  add("PtcL", 30, 18, 4);
  add("PtcR", 34, 20, 4);
  add("Kakashka", 6, 5, 2);
  return pictures;
}

class CreatureTest : public playtest::PlayTest {
 protected:
  CreatureTest() {
    std::vector<Picture> all = playtest::GamePictures();
    for (Picture& p : CreaturePictures())
      all.push_back(std::move(p));
    form->GameImgs.Items().LoadFromStream(playtest::BuildDxg(all));
    records::Cfg.SoundOn = 1;
    game::CurScreen = "Game";
    game::Level = 1;
    SetTask({{1, 1}});
    game::TimeLimit = 11;
    game::TimeLeft = 1100;
    angler = &CreateAngler();
    angler->Visible = true;
  }

  int Width(const std::string& name) { return GamePicture(name.c_str()).Width(); }
  int Height(const std::string& name) { return GamePicture(name.c_str()).Height(); }
  int Patterns(const std::string& name) { return GamePicture(name.c_str()).PatternTotal(); }
  const engine::TPictureCollectionItem* Item(const std::string& name) {
    return &GamePicture(name.c_str());
  }

  // The catch task, entries in order.
  void SetTask(std::initializer_list<game::TTask> entries) {
    game::Tasks.Fill({});
    game::TaskCount = 0;
    for (const game::TTask& task : entries)
      game::Tasks[++game::TaskCount] = task;
    game::TasksDone = 0;
  }

  // Live (not dead) sprites of class T, in creation order.
  template <class T>
  std::vector<T*> Live() {
    std::vector<T*> found;
    for (int i = 0; i < Root().ChildCount(); ++i)
      if (auto* s = dynamic_cast<T*>(Root().Child(i)); s && !s->IsDead()) found.push_back(s);
    return found;
  }
  template <class T>
  int LiveCount() {
    return int(Live<T>().size());
  }

  // Holds Down until the hook is at its lowest (36 frames from rest), then lets go.
  void LowerHookFully() {
    Hold(engine::isDown, true);
    Frames(36);
    Hold(engine::isDown, false);
  }
  // Frames until the hook is back at rest (at most 40).
  void ReelIn() {
    for (int i = 0; i < 40 && angler->Hook->Y > game::kHookRestY; ++i)
      Frame();
  }
  // The rectangle of a sprite on the screen.
  static engine::TRect Rect(const engine::TSprite& s) {
    return engine::Bounds(s.X, s.Y, s.Width, s.Height);
  }
  int32_t Score() { return int32_t(uint32_t(angler->Score) ^ records::ScoreMask); }

  game::TPlayer* angler = nullptr;
};

}  // namespace creaturetest
