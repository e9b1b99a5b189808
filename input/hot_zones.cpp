#include "input/hot_zones.h"

#include "game/shell_state.h"
#include "input/selection.h"

namespace input {
namespace {

using namespace game;  // the hover flags

// The zone of a button whose top-left corner is (x, y), as wide as button
// widthOf's picture and as high as button heightOf's.
THotZone ButtonZone(int32_t x, int32_t y, int widthOf, int heightOf, bool& hover, uint8_t item) {
  return {x, y, x + ButtonWidth(widthOf), y + ButtonHeight(heightOf), &hover, item};
}

THotZone ButtonZone(int32_t x, int32_t y, int entry, bool& hover, uint8_t item) {
  return ButtonZone(x, y, entry, entry, hover, item);
}

std::vector<THotZone> MenuZones() {
  bool* hovers[] = {&HoverButton1, &HoverButton2, &HoverButton3,
                    &HoverButton4, &HoverButton5, &HoverButton6};
  std::vector<THotZone> zones;
  for (int entry = 1; entry <= 6; ++entry)
    zones.push_back(
        ButtonZone(260, 270 + 50 * (entry - 1), entry, *hovers[entry - 1], uint8_t(entry)));
  return zones;
}

// A row reaches as far as its right-hand button is wide and is as high as its
// left-hand button; the buttons themselves come after the rows, so a pointer
// on a button sets both the row's flag and the button's.
std::vector<THotZone> OptionsZones() {
  return {
      ButtonZone(350, 110, 2, 1, HoverButton1, 1), ButtonZone(350, 170, 4, 3, HoverButton2, 2),
      ButtonZone(350, 230, 6, 5, HoverButton3, 3), ButtonZone(350, 110, 1, HoverWin, 1),
      ButtonZone(540, 110, 2, HoverFull, 1),       ButtonZone(350, 170, 3, HoverMusicOn, 2),
      ButtonZone(447, 170, 4, HoverMusicOff, 2),   ButtonZone(350, 230, 5, HoverSoundOn, 3),
      ButtonZone(447, 230, 6, HoverSoundOff, 3),   THotZone{350, 330, 780, 385, &HoverField, 4},
      THotZone{0, 519, 152, 556, &HoverBack, 5},
  };
}

// The back button stands at 520 on the table, but its zone starts above 519
// as on the other screens.
std::vector<THotZone> HiScoresZones() {
  return {
      ButtonZone(0, 437, 1, HoverButton1, 1),
      ButtonZone(0, 477, 2, HoverButton2, 2),
      ButtonZone(0, 519, 3, HoverButton3, 3),
  };
}

std::vector<THotZone> HelpZones() {
  return {
      ButtonZone(0, 450, 1, HoverButton1, 1),
      ButtonZone(375, 450, 2, HoverButton2, 2),
      ButtonZone(0, 519, 3, HoverButton3, 3),
  };
}

std::vector<THotZone> QuestionZones() {
  return {
      THotZone{320, 260, 380, 300, &HoverYes, 1},
      THotZone{430, 260, 483, 300, &HoverNo, 2},
  };
}

}  // namespace

std::vector<THotZone> HotZones(const std::string& screen) {
  if (screen == "Menu") return MenuZones();
  if (screen == "Options") return OptionsZones();
  if (screen == "HiScores") return HiScoresZones();
  if (screen == "Help") return HelpZones();
  if (IsQuestionScreen(screen)) return QuestionZones();
  if (screen == "EnterName") return {THotZone{270, 255, 330, 315, &HoverCheck, 0}};
  return {};
}

}  // namespace input
