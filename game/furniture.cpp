#include "game/furniture.h"

#include <algorithm>

#include "core/random.h"
#include "engine/image_list.h"
#include "game/components.h"
#include "game/game_state.h"
#include "game/shell_state.h"
#include "records/config.h"

namespace game {
namespace {

engine::TDXImageList& MenuPictures() {
  return Form1->DXImageList1;
}

engine::TDXImageList& GamePictures() {
  return Form1->GameImgs;
}

// Draws pattern index of sprite's picture with its top-left corner at the sprite's place.
void DrawPattern(engine::TImageSprite& sprite, int32_t index) {
  if (!sprite.Image || !sprite.Engine() || !sprite.Engine()->Surface) return;
  sprite.Image->Draw(*sprite.Engine()->Surface, sprite.X, sprite.Y, index);
}

}  // namespace

TFon::TFon(engine::TSprite* parent, const std::string& name) : engine::TImageSprite(parent) {
  SetPicture(*this, MenuPictures(), name);
  SetZ(-10);
}

TFonB::TFonB(engine::TSprite* parent, const std::string& name) : engine::TImageSprite(parent) {
  SetPicture(*this, MenuPictures(), name);
  // The high-score backdrop sits one pixel lower than the others.
  Y = name == "FonHScr" ? 1 : 0;
  SetZ(-5);
}

TMenuB::TMenuB(engine::TSprite* parent, int32_t x, int32_t y, const std::string& name)
    : engine::TImageSprite(parent) {
  SetPicture(*this, MenuPictures(), name);
  X = x;
  Y = y;
}

void TMenuB::DrawSelf() {
  if (Lit) DrawPattern(*this, 0);
}

TAsk::TAsk(engine::TSprite* parent, const std::string& name) : engine::TImageSprite(parent) {
  SetPicture(*this, MenuPictures(), name);
  X = 165;
  Y = 59;
  SetZ(10);
}

THlp::THlp(engine::TSprite* parent) : engine::TImageSprite(parent) {
  SetPicture(*this, MenuPictures(), "Hlp" + std::to_string(HelpPage));
  X = 0;
  Y = 84;
}

TChk::TChk(engine::TSprite* parent) : engine::TImageSprite(parent) {
  SetPicture(*this, MenuPictures(), "Chk");
  X = 290;
  Y = 260;
  SetZ(11);
}

void TChk::DrawSelf() {
  if (Shown) DrawPattern(*this, records::Cfg.SendScore ? 1 : 0);
}

TPlayerTime::TPlayerTime(engine::TSprite* parent) : engine::TImageSprite(parent) {
  SetPicture(*this, GamePictures(), "Time2");
  // One pixel wide: the bar is stretched to its length when drawn.
  Width = 1;
  AnimFrames = Image ? Image->PatternTotal() : 0;
  AnimLoop = false;
  AnimRate = 0;
  X = 187;
  Y = 579;
  SetZ(-1);
}

TTimeBarShape TimeBarShape(int32_t timeLeft, int32_t timeLimit, bool blink) {
  // A level always has a limit; without one the bar is empty rather than
  // endless, and it never runs past its frame.
  double fraction = timeLimit > 0 ? double(timeLeft) / double(timeLimit) / 100.0 : 0.0;
  fraction = std::clamp(fraction, 0.0, 1.0);
  // At 30 % or less it blinks; compared in whole ticks so that exactly 30 %
  // counts as 30 % whatever the rounding of the fraction.
  const bool low = int64_t(timeLeft) * 10 <= int64_t(timeLimit) * 100 * 3;
  TTimeBarShape shape;
  shape.Pattern = low && blink ? 1 : 0;
  shape.Length = core::RoundHalfEven(fraction * kTimeBarLength);
  return shape;
}

void TPlayerTime::DrawSelf() {
  // The clock can go below 1 for a moment after a penalty; the bar lifts it.
  if (TimeLeft < 1) TimeLeft = 1;
  if (FrameCount % 32 == 0) Blink = false;
  if (FrameCount % 32 == 16) Blink = true;
  if (!Image || !Engine() || !Engine()->Surface) return;
  const TTimeBarShape shape = TimeBarShape(TimeLeft, TimeLimit, Blink);
  Image->DrawStretched(*Engine()->Surface,
                       {kTimeBarLeft, kTimeBarTop, kTimeBarLeft + shape.Length, 581 + Height},
                       shape.Pattern);
}

TLimitTime::TLimitTime(engine::TSprite* parent) : engine::TImageSprite(parent) {
  SetPicture(*this, GamePictures(), "Time1");
  X = 183;
  Y = 576;
  Bar = new TPlayerTime(parent);
}

void TLimitTime::Remove() {
  Bar->MarkDead();
  MarkDead();
}

}  // namespace game
