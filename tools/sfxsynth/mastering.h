// Finishing an effect: loudness matching, a look-ahead peak limiter and short
// fades, so that every effect sits at the same level with no clicks or clipping.
#pragma once

#include <vector>

#include "tools/sfxsynth/dsp.h"

namespace tools {

struct MasterSettings {
  double loudnessDb = -12.0;  // target of MomentaryLoudnessDb
  double peakDb = -1.5;       // ceiling of the limiter, below the -1 dBFS promise
  double fadeInMs = 3.0;
  double fadeOutMs = 12.0;
};

// The loudest 300 ms (or the whole sound if shorter) of the channels after a
// hearing-like weighting (lows cut, presence lifted), as mean-square in dB.
double MomentaryLoudnessDb(const std::vector<Signal>& channels, double sampleRate);

// Removes DC, matches loudness, limits peaks, then fades the ends in place.
void Master(std::vector<Signal>& channels, double sampleRate, const MasterSettings& settings);

// Closes smoothly to true silence wherever the sound stays below 'floor' (a
// level of a couple of quantisation steps), so coarse formats do not crackle
// one step up and down through decaying tails and pauses.
void GateBelow(std::vector<Signal>& channels, double sampleRate, float floor);

}  // namespace tools
