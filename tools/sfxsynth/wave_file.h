// Writing PCM RIFF WAVE files from float samples in [-1, 1].
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfxsynth/dsp.h"

namespace tools {

struct PcmFormat {
  int sampleRate;
  int channels;       // 1 or 2
  int bitsPerSample;  // 8 (unsigned) or 16 (signed)
};

// A complete RIFF WAVE file: "RIFF" size "WAVE", a 16-byte "fmt " chunk (PCM)
// and the "data" chunk, samples interleaved. All channels have the same length.
std::vector<uint8_t> EncodeWav(const std::vector<Signal>& channels, const PcmFormat& format);

}  // namespace tools
