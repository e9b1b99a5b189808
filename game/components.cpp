#include "game/components.h"

#include <stdexcept>

#include "platform/services.h"
#include "records/config.h"

namespace game {
namespace {

platform::Clock& TheClock() {
  if (!platform::Current().clock) throw std::runtime_error("No clock is installed");
  return *platform::Current().clock;
}

}  // namespace

TFormComponents* Form1 = nullptr;

TFormComponents::TFormComponents()
    : DXTimer1(TheClock()),
      DXInput1(platform::Current().events),
      Timer1(TheClock()),
      Timer2(TheClock()),
      DXDraw1(platform::Current().window),
      Timer3(TheClock()),
      Timer4(TheClock()) {
  Form1 = this;
}

TFormComponents::~TFormComponents() {
  if (Form1 == this) Form1 = nullptr;
}

bool PlayFrozen() {
  return Form1->Timer2.Enabled();
}

void PlaySound(const char* name) {
  if (records::Cfg.SoundOn) Form1->DXWaveList1.Items().Find(name).Play(false);
}

void StopSound(const char* name) {
  if (records::Cfg.SoundOn) Form1->DXWaveList1.Items().Find(name).Stop();
}

void StopAllEffects() {
  engine::TWaveCollection& waves = Form1->DXWaveList1.Items();
  for (int i = 0; i < waves.Count(); ++i)
    waves[i].Stop();
}

}  // namespace game
