/*
 * Defines the shell variables with their start values; ResetShellState puts each back to that same
 * value.
 */
#include "app/shell_state.h"

namespace app {

int32_t SongHandle = 0;
std::string CurScreen;
uint8_t Paused = 0;
int CurItem = 1;
int ReturnItem = 1;
engine::TColor HighlightColor = engine::RGB(0, 255, 0);
uint8_t FrameCount = 0;

void ResetShellState() {
  SongHandle = 0;
  CurScreen.clear();
  Paused = 0;
  CurItem = 1;
  ReturnItem = 1;
  HighlightColor = engine::RGB(0, 255, 0);
  FrameCount = 0;
}

}  // namespace app
