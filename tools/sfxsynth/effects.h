// The game's 13 sound effects: their table (name, voices, format, length) and
// the synthesis of each one into a finished RIFF WAVE file.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tools/sfxsynth/dsp.h"
#include "tools/sfxsynth/wave_file.h"

namespace tools {

struct EffectEntry {
  const char* name;
  int maxPlayingCount;
  bool looped;
  PcmFormat format;
  double seconds;
  double loudnessTrimDb;  // relative to the common level: quieter for background sounds
};

// In the wave list's collection order.
std::span<const EffectEntry> EffectTable();

// Sample frames of an effect: its length at its rate, rounded so that the data
// chunk has an even number of bytes.
int EffectFrames(const EffectEntry& effect);

// The effect's channels before mastering (float, roughly unit level).
std::vector<Signal> SynthesizeEffect(const EffectEntry& effect);

// Synthesised, mastered and encoded: the file as the game embeds it.
std::vector<uint8_t> RenderEffectWav(const EffectEntry& effect);

}  // namespace tools
