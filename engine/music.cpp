#include "engine/music.h"

#include "platform/audio_output.h"
#include "platform/services.h"

namespace engine {

// Without an installed audio output there is nothing to load into: 0, as for a
// file that cannot be read.
int32_t SongLoadFromFile(const char* fileName) {
  platform::AudioOutput* audio = platform::Current().audio;
  if (!audio || !fileName) return 0;
  return audio->LoadModule(fileName);
}

void SongPlay(int32_t handle) {
  platform::AudioOutput* audio = platform::Current().audio;
  if (audio && handle != 0) audio->PlayModule(handle);
}

void SongStop(int32_t handle) {
  platform::AudioOutput* audio = platform::Current().audio;
  if (audio && handle != 0) audio->StopModule(handle);
}

}  // namespace engine
