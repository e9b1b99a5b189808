// The 13 sound effects built into the program (RIFF WAVE data), in the wave
// list's collection order, with their play settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

struct EmbeddedWave {
  const char* name;
  int maxPlayingCount;
  bool looped;
  const uint8_t* data;
  size_t size;
};

std::span<const EmbeddedWave> EmbeddedWaves();

}  // namespace engine
