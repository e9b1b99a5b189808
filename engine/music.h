// The module-music boundary: load a module file, play it in the background until
// stopped, stop it. Modules sound through the program's one audio output.
#pragma once

#include <cstdint>

namespace engine {

// Loads a module file (full path). 0 when the file is missing or unreadable;
// otherwise a handle that stays valid for the rest of the run. Loading works
// without an audio device; the module then just never sounds.
int32_t SongLoadFromFile(const char* fileName);
// Starts the module from its beginning; it loops until SongStop.
void SongPlay(int32_t handle);
void SongStop(int32_t handle);

}  // namespace engine
