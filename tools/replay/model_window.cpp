#include "tools/replay/model_window.h"

namespace tools {

bool ModelWindow::Create(const std::string& title, int clientWidth, int clientHeight) {
  // Without the real window there is nothing to record from.
  if (real_ && !real_->Create(title, clientWidth, clientHeight)) return false;
  return model_.Create(title, clientWidth, clientHeight);
}

bool ModelWindow::EnterFullscreen(const platform::DisplayMode& mode) {
  const bool entered = model_.EnterFullscreen(mode);
  // The real screen may not offer the mode (Xvfb has one): the picture then
  // fills the desktop instead, which looks the same to the player.
  if (entered && real_ && !real_->EnterFullscreen(mode)) real_->EnterDesktopFullscreen();
  return entered;
}

bool ModelWindow::EnterDesktopFullscreen() {
  const bool entered = model_.EnterDesktopFullscreen();
  if (entered && real_) real_->EnterDesktopFullscreen();
  return entered;
}

void ModelWindow::LeaveFullscreen() {
  model_.LeaveFullscreen();
  if (real_) real_->LeaveFullscreen();
}

void ModelWindow::PlaceCentred(int clientWidth, int clientHeight) {
  model_.PlaceCentred(clientWidth, clientHeight);
  if (real_) real_->PlaceCentred(clientWidth, clientHeight);
}

void ModelWindow::Present(const uint32_t* pixels, int width, int height, int pitchPixels) {
  if (observer_) observer_(pixels, width, height, pitchPixels);
  if (real_) real_->Present(pixels, width, height, pitchPixels);
}

void ModelWindow::SetVerticalSync(bool wait) {
  model_.SetVerticalSync(wait);
  if (real_) real_->SetVerticalSync(wait);
}

int ModelWindow::ShowCursor(bool show) {
  if (real_) real_->ShowCursor(show);
  return model_.ShowCursor(show);
}

bool ModelWindow::StorePlacement() {
  if (real_) real_->StorePlacement();
  return model_.StorePlacement();
}

void ModelWindow::RestorePlacement() {
  model_.RestorePlacement();
  if (real_) real_->RestorePlacement();
}

void ModelWindow::Minimize() {
  model_.Minimize();
  if (real_) real_->Minimize();
}

}  // namespace tools
