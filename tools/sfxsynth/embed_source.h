// The C++ source that builds the effects into the program: one byte array per
// WAV file and the wave list's table (name, voices, looping) in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/sfxsynth/effects.h"

namespace tools {

struct RenderedEffect {
  const EffectEntry* effect;
  std::vector<uint8_t> wav;
};

// Source text defining engine::EmbeddedWaves() over the given effects.
std::string EmbeddedWavesSource(const std::vector<RenderedEffect>& effects);

}  // namespace tools
