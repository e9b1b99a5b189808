// Small signal-processing kit shared by the effect synthesiser and the module
// composer: oscillators, noise, filters, envelopes, a room reverb and a harmonic
// voice with formants. Everything is deterministic (seeded noise), so a build
// makes the same sounds every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tools {

using Signal = std::vector<float>;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double DbToGain(double db);
double GainToDb(double gain);
// Frequency of a MIDI note number (69 = A 440 Hz).
double NoteHz(double midiNote);

// Deterministic white noise in [-1, 1).
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  float White();
  // Uniform in [lo, hi).
  double Uniform(double lo, double hi);

 private:
  uint32_t state_;
};

// Piecewise curve through (time, value) points; flat before the first and after
// the last. Exponential mode interpolates in the log domain (for pitches).
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<std::pair<double, double>> points, bool exponential = false);
  void Add(double time, double value);
  double At(double time) const;

 private:
  std::vector<std::pair<double, double>> points_;
  bool exponential_ = false;
};

// Phase-accumulating oscillator; frequency may change every sample. Saw and
// square are band-limited with polyBLEP corrections.
class Oscillator {
 public:
  explicit Oscillator(double sampleRate, double phase = 0.0)
      : sampleRate_(sampleRate), phase_(phase) {}
  float Sine(double hz);
  float Saw(double hz);
  float Square(double hz, double duty = 0.5);
  float Triangle(double hz);
  double Phase() const { return phase_; }

 private:
  double Advance(double hz);
  double sampleRate_;
  double phase_;
};

// Zero-delay-feedback state-variable filter: stable while its cutoff sweeps.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  explicit Svf(double sampleRate) : sampleRate_(sampleRate) {}
  // q: 0.5 is gentle, 10 rings.
  Out Process(float x, double cutoffHz, double q);
  float Low(float x, double cutoffHz, double q = 0.707) { return Process(x, cutoffHz, q).low; }
  float Band(float x, double cutoffHz, double q) { return Process(x, cutoffHz, q).band; }
  float High(float x, double cutoffHz, double q = 0.707) { return Process(x, cutoffHz, q).high; }
  void Reset() { s1_ = s2_ = 0.0; }

 private:
  double sampleRate_;
  double s1_ = 0.0, s2_ = 0.0;
};

// One-pole smoothing low-pass (also a DC blocker as 'x - Low').
class OnePole {
 public:
  OnePole(double sampleRate, double cutoffHz);
  float Process(float x);

 private:
  double a_;
  double y_ = 0.0;
};

// Small stereo room (parallel combs into all-passes). Wet signal only.
class Reverb {
 public:
  Reverb(double sampleRate, double roomSize, double damping, uint32_t seed = 1);
  std::pair<float, float> Process(float x);

 private:
  struct Comb {
    std::vector<float> buffer;
    size_t pos = 0;
    float store = 0.0f;
  };
  struct Allpass {
    std::vector<float> buffer;
    size_t pos = 0;
  };
  float RunComb(Comb& c, float x);
  static float RunAllpass(Allpass& a, float x);
  std::vector<Comb> combsL_, combsR_;
  std::vector<Allpass> allpassL_, allpassR_;
  float feedback_;
  float damping_;
};

// A resonance of a voice: centre, bandwidth, gain (linear).
struct Formant {
  double hz;
  double bandwidth;
  double gain;
};

// Harmonic voice: a sum of harmonics of one fundamental, each weighted by a
// tilt of the harmonics and by how close it lies to each formant. Stays band-limited
// however the pitch moves, so sweeping squeals never alias.
class HarmonicVoice {
 public:
  explicit HarmonicVoice(double sampleRate) : sampleRate_(sampleRate) {}
  // tiltDbPerOctave: negative for softer highs.
  float Next(double f0, const std::vector<Formant>& formants, double tiltDbPerOctave);

 private:
  double sampleRate_;
  double phase_ = 0.0;
};

// Helpers over whole signals.
Signal Silence(double seconds, double sampleRate);
int SampleCount(double seconds, double sampleRate);
// Adds src into dst starting at sample 'at', scaled.
void MixInto(Signal& dst, const Signal& src, int at, double gain = 1.0);
float Peak(const Signal& s);
// Soft saturation (tanh), unity slope near zero.
float Saturate(float x);

}  // namespace tools
