// The sprites that furnish the screens: backgrounds and backdrops, menu
// buttons, the question box, the help pages, the check mark of the name entry,
// and the time frame with its bar. None moves by itself; the screens create
// and remove them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/sprite.h"

namespace game {

// A full-screen background from the menu pictures ("FonMenu", "FonGame").
class TFon : public engine::TImageSprite {
 public:
  TFon(engine::TSprite* parent, const std::string& name);
};

// The backdrop of a menu-like screen ("FonOpt", "FonHScr", "FonHelp"), over
// the background.
class TFonB : public engine::TImageSprite {
 public:
  TFonB(engine::TSprite* parent, const std::string& name);
};

// A button: its picture shows only while it is lit (selected or hovered); the
// label itself is part of the backdrop underneath.
class TMenuB : public engine::TImageSprite {
 public:
  TMenuB(engine::TSprite* parent, int32_t x, int32_t y, const std::string& name);
  void DrawSelf() override;

  bool Lit = false;
};

// The question box of the YES/NO screens and of the name entry.
class TAsk : public engine::TImageSprite {
 public:
  TAsk(engine::TSprite* parent, const std::string& name);
};

// The help page HelpPage ("Hlp1" to "Hlp4").
class THlp : public engine::TImageSprite {
 public:
  explicit THlp(engine::TSprite* parent);
};

// The tick box of the name entry: ticked while the score is to be sent.
class TChk : public engine::TImageSprite {
 public:
  explicit TChk(engine::TSprite* parent);
  void DrawSelf() override;

  bool Shown = false;
};

// The bar of the level clock: as long as the time left, blinking at 30 % or less.
class TPlayerTime : public engine::TImageSprite {
 public:
  explicit TPlayerTime(engine::TSprite* parent);
  void DrawSelf() override;

  bool Blink = false;
};

// The time frame at the bottom of the play screen, with its bar.
class TLimitTime : public engine::TImageSprite {
 public:
  explicit TLimitTime(engine::TSprite* parent);
  // Marks the bar and the frame dead.
  void Remove();

  TPlayerTime* Bar = nullptr;
};

// The full length of the time bar, and where it starts.
inline constexpr int32_t kTimeBarLength = 429;
inline constexpr int32_t kTimeBarLeft = 187;
inline constexpr int32_t kTimeBarTop = 578;

// The bar's pattern and length for a clock of timeLeft ticks out of
// timeLimit units, in the blink phase given.
struct TTimeBarShape {
  int32_t Pattern = 0;
  int32_t Length = 0;
};
TTimeBarShape TimeBarShape(int32_t timeLeft, int32_t timeLimit, bool blink);

}  // namespace game
