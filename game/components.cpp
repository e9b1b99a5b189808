/*
 * Publishes the main window's components through Form1 and gives sprites helpers to reach pictures
 * and sounds through it. The constructor builds each component on the installed platform services.
 * The sound and freeze helpers dereference Form1, so they need a window to exist.
 */
#include "game/components.h"

#include <set>
#include <stdexcept>
#include <string>

#include "engine/errors.h"
#include "platform/message_box.h"
#include "platform/services.h"
#include "records/config.h"

namespace game {
namespace {

platform::Clock& TheClock() {
  // Throws instead of dereferencing a missing clock; members are built in order, so Form1 stays
  // unset when it does.
  if (!platform::Current().clock) throw std::runtime_error("No clock is installed");
  return *platform::Current().clock;
}

// Names of missing pictures already reported, so a creature that keeps being
// created does not raise the same box again.
std::set<std::string>& ReportedPictures() {
  static std::set<std::string> names;
  return names;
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
  // Cleared only if no later instance has taken Form1.
  if (Form1 == this) Form1 = nullptr;
}

engine::TPictureCollectionItem* FindPicture(engine::TDXImageList& list, std::string_view name) {
  try {
    return &list.Items().Find(name);
  } catch (const engine::EPictureCollectionError& e) {
    // insert's second is true only the first time a name is seen, so each name gives at most one
    // box.
    if (list.Items().Count() > 0 && ReportedPictures().insert(std::string(name)).second) {
      if (platform::MessageBoxes* boxes = platform::Current().messageBoxes)
        boxes->Show(kMessageTitle, e.what());
    }
    return nullptr;
  }
}

void SetPicture(engine::TImageSprite& sprite, engine::TDXImageList& list, std::string_view name) {
  sprite.Image = FindPicture(list, name);
  sprite.Width = sprite.Image ? sprite.Image->Width() : 0;
  sprite.Height = sprite.Image ? sprite.Image->Height() : 0;
}

void ResetPictureReports() {
  ReportedPictures().clear();
}

bool PlayFrozen() {
  return Form1->Timer2.Enabled();
}

void PlaySound(const char* name) {
  // An unknown name throws EWaveCollectionError from Find, but only while sound is on.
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
