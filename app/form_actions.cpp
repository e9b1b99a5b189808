#include "app/form_actions.h"

#include "app/submit_score.h"
#include "engine/music.h"
#include "game/components.h"
#include "platform/events.h"
#include "platform/keys.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "platform/window.h"

namespace app {
namespace {

// The result of the desktop's "open" is not looked at: without a browser
// nothing happens, as the player will see.
void OpenPage(const std::string& url) {
  if (platform::Shell* shell = platform::Current().shell) shell->Open(url);
}

}  // namespace

void TFormActions::SongPlay(int32_t handle) {
  engine::SongPlay(handle);
}

void TFormActions::SongStop(int32_t handle) {
  engine::SongStop(handle);
}

void TFormActions::PlayClickSound() {
  game::PlaySound("Poimal");
}

bool TFormActions::SubmitScore() {
  return app::SubmitScore();
}

void TFormActions::OpenVisitPage() {
  OpenPage(VisitUrl());
}

void TFormActions::OpenWorldTable() {
  OpenPage(WorldTableUrl());
}

void TFormActions::Minimize() {
  if (platform::Window* window = platform::Current().window) window->Minimize();
}

bool TFormActions::CapsLockOn() {
  platform::EventSource* events = platform::Current().events;
  return events && (events->CapsLockOn() || events->IsKeyDown(platform::kVkCapital));
}

}  // namespace app
