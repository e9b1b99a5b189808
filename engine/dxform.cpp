/*
 * Saves the window's placement, restores it only after a successful save, and minimises the window
 * on the minimise command.
 */
#include "engine/dxform.h"

namespace engine {

void TDXForm::StoreWindow() {
  if (window_ && window_->StorePlacement()) stored_ = true;
}

void TDXForm::RestoreWindow() {
  if (!stored_ || !window_) return;
  window_->RestorePlacement();
  stored_ = false;
}

void TDXForm::WMSysCommand(uint32_t command) {
  if (command == kScMinimize && window_) window_->Minimize();
}

}  // namespace engine
