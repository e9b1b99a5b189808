/*
 * Building blocks for synthesising sound effects: level conversions, reproducible noise,
 * breakpoint curves, band-limited oscillators, filters, a stereo reverb, a formant-shaped harmonic
 * voice, and helpers on Signal buffers. The stateful types keep their own phase or filter memory
 * between calls, so each instance serves one stream and must be fed sample by sample in order,
 * against the sample rate it holds. Sounds are built by generating Signals and adding them
 * together with MixInto.
 */
#include "tools/sfxsynth/dsp.h"

#include <algorithm>
#include <cmath>

namespace tools {

double DbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}
double GainToDb(double gain) {
  // Gain is floored at 1e-12, so zero or a negative value gives -240 dB instead of infinity or
  // NaN.
  return 20.0 * std::log10(std::max(gain, 1e-12));
}
double NoteHz(double midiNote) {
  // Note 69 is 440 Hz and each step is a semitone, a factor of 2^(1/12); e.g. note 81 gives 880
  // Hz.
  return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}
float Saturate(float x) {
  return std::tanh(x);
}

float Noise::White() {
  // xorshift32: plenty for audio noise and reproducible everywhere.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dividing by 2^31 and subtracting 1 maps the state to [-1, 1). A zero state stays zero for
  // ever, so the seed must be nonzero.
  return float(double(state_) / 2147483648.0 - 1.0);
}

double Noise::Uniform(double lo, double hi) {
  // White is moved from [-1, 1) to [0, 1) and then scaled to lie between lo and hi.
  return lo + (White() * 0.5 + 0.5) * (hi - lo);
}

Curve::Curve(std::initializer_list<std::pair<double, double>> points, bool exponential)
    : points_(points), exponential_(exponential) {}

void Curve::Add(double time, double value) {
  points_.emplace_back(time, value);
}

// Points must be in ascending time, and beyond either end the end value is held. E.g. with points
// (0,1) and (1,3), At(0.5) is 2 when linear, or 3^0.5 ≈ 1.73 when exponential.
double Curve::At(double time) const {
  if (points_.empty()) return 0.0;
  if (time <= points_.front().first) return points_.front().second;
  if (time >= points_.back().first) return points_.back().second;
  for (size_t i = 1; i < points_.size(); ++i) {
    const auto& [t1, v1] = points_[i];
    if (time > t1) continue;
    const auto& [t0, v0] = points_[i - 1];
    const double span = t1 - t0;
    // Two points at the same time make a step, and the later value is taken.
    const double f = span > 0 ? (time - t0) / span : 1.0;
    // Exponential interpolation needs both ends positive; otherwise it falls back to linear.
    if (exponential_ && v0 > 0 && v1 > 0) return v0 * std::pow(v1 / v0, f);
    return v0 + (v1 - v0) * f;
  }
  return points_.back().second;
}

namespace {

// Correction applied around a step of a naive waveform to remove its aliasing.
double PolyBlep(double t, double dt) {
  // t is the phase in cycles and dt the phase step per sample; the residual is nonzero only within
  // one sample either side of the wrap, and it rounds off the step there.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

double Oscillator::Advance(double hz) {
  const double p = phase_;
  // Returns the phase before the step, and the phase is kept in [0, 1).
  phase_ += hz / sampleRate_;
  phase_ -= std::floor(phase_);
  return p;
}

float Oscillator::Sine(double hz) {
  return float(std::sin(kTwoPi * Advance(hz)));
}

float Oscillator::Saw(double hz) {
  // dt is capped at 0.5 so that the two correction windows cannot overlap at very high pitch.
  const double dt = std::min(hz / sampleRate_, 0.5);
  const double p = Advance(hz);
  return float(2.0 * p - 1.0 - PolyBlep(p, dt));
}

float Oscillator::Square(double hz, double duty) {
  const double dt = std::min(hz / sampleRate_, 0.5);
  const double p = Advance(hz);
  double v = p < duty ? 1.0 : -1.0;
  v += PolyBlep(p, dt);
  // The falling edge at duty gets its own correction, measured from duty and wrapped into [0, 1).
  double q = p - duty;
  if (q < 0) q += 1.0;
  v -= PolyBlep(q, dt);
  return float(v);
}

float Oscillator::Triangle(double hz) {
  const double p = Advance(hz);
  // Runs from -1 at phase 0 up to +1 at 0.5 and back down; no correction is applied here.
  return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

Svf::Out Svf::Process(float x, double cutoffHz, double q) {
  // The cutoff is kept between 5 Hz and just under Nyquist, where tan grows without bound, and q
  // is floored at 0.05 so that k stays finite.
  cutoffHz = std::clamp(cutoffHz, 5.0, sampleRate_ * 0.49);
  // Trapezoidal state-variable filter: g prewarps the cutoff, and s1_ and s2_ carry the two
  // integrator states between samples. The outputs are low-pass (v2), band-pass (v1) and
  // high-pass, in that order.
  const double g = std::tan(kPi * cutoffHz / sampleRate_);
  const double k = 1.0 / std::max(q, 0.05);
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = x - s2_;
  const double v1 = a1 * s1_ + a2 * v3;
  const double v2 = s2_ + a2 * s1_ + a3 * v3;
  s1_ = 2.0 * v1 - s1_;
  s2_ = 2.0 * v2 - s2_;
  return {float(v2), float(v1), float(x - k * v1 - v2)};
}

OnePole::OnePole(double sampleRate, double cutoffHz)
    : a_(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate)) {}

float OnePole::Process(float x) {
  y_ += a_ * (x - y_);
  return float(y_);
}

// A roomSize from 0 to 1 maps feedback to 0.7 through 0.98.
Reverb::Reverb(double sampleRate, double roomSize, double damping, uint32_t seed)
    : feedback_(float(0.7 + 0.28 * roomSize)), damping_(float(damping)) {
  // Delay lengths of a classic small room, scaled from 44.1 kHz; the right
  // channel is spread a little so the tail is wide.
  static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllpasses[] = {556, 441, 341, 225};
  const double scale = sampleRate / 44100.0;
  Noise spread(seed);
  for (int len : kCombs) {
    // The +1 keeps every buffer at least one sample long; the scaled length is truncated.
    combsL_.push_back({std::vector<float>(size_t(len * scale) + 1, 0.0f)});
    // Right comb lengths get 23 to 30 extra samples from the seeded noise, so the same seed always
    // gives the same stereo spread.
    const int extra = 23 + int(spread.Uniform(0, 8));
    combsR_.push_back({std::vector<float>(size_t((len + extra) * scale) + 1, 0.0f)});
  }
  for (int len : kAllpasses) {
    allpassL_.push_back({std::vector<float>(size_t(len * scale) + 1, 0.0f)});
    allpassR_.push_back({std::vector<float>(size_t((len + 23) * scale) + 1, 0.0f)});
  }
}

float Reverb::RunComb(Comb& c, float x) {
  const float out = c.buffer[c.pos];
  // A one-pole low-pass in the feedback path: higher damping makes the tail lose its highs sooner.
  c.store = out * (1.0f - damping_) + c.store * damping_;
  c.buffer[c.pos] = x + c.store * feedback_;
  // Each buffer is a ring whose length is its delay in samples.
  c.pos = (c.pos + 1) % c.buffer.size();
  return out;
}

float Reverb::RunAllpass(Allpass& a, float x) {
  const float delayed = a.buffer[a.pos];
  const float out = delayed - x;
  a.buffer[a.pos] = x + delayed * 0.5f;
  a.pos = (a.pos + 1) % a.buffer.size();
  return out;
}

std::pair<float, float> Reverb::Process(float x) {
  // The input is scaled down because eight combs with feedback near 1 are summed.
  const float in = x * 0.015f;
  float l = 0.0f, r = 0.0f;
  for (auto& c : combsL_)
    l += RunComb(c, in);
  for (auto& c : combsR_)
    r += RunComb(c, in);
  for (auto& a : allpassL_)
    l = RunAllpass(a, l);
  for (auto& a : allpassR_)
    r = RunAllpass(a, r);
  return {l, r};
}

float HarmonicVoice::Next(double f0, const std::vector<Formant>& formants, double tiltDbPerOctave) {
  const double nyquistGuard = sampleRate_ * 0.45;
  double sum = 0.0;
  // Harmonics are summed up to 45% of the sample rate. Each is weighted by a tilt of
  // tiltDbPerOctave, where 6.0206 dB per octave doubles amplitude per octave, so -6.0206 gives
  // 1/k, and by the sum of formant bumps, each falling off as 1/sqrt(1+d²) with distance d from
  // its centre in half-bandwidths.
  for (int k = 1; k * f0 < nyquistGuard; ++k) {
    const double hz = k * f0;
    double amp = std::pow(double(k), tiltDbPerOctave / 6.0206);
    double shape = 0.0;
    for (const Formant& f : formants) {
      const double d = (hz - f.hz) / (0.5 * f.bandwidth);
      shape += f.gain / std::sqrt(1.0 + d * d);
    }
    amp *= shape;
    // Fade the top harmonics in and out smoothly as the pitch moves past Nyquist.
    const double edge = (nyquistGuard - hz) / (0.05 * sampleRate_);
    if (edge < 1.0) amp *= edge;
    sum += amp * std::sin(kTwoPi * phase_ * k);
  }
  // One phase serves all harmonics, so they stay locked to f0.
  phase_ += f0 / sampleRate_;
  phase_ -= std::floor(phase_);
  return float(sum);
}

Signal Silence(double seconds, double sampleRate) {
  return Signal(size_t(SampleCount(seconds, sampleRate)), 0.0f);
}

// Rounded to the nearest sample, e.g. 0.5 s at 44100 Hz gives 22050.
int SampleCount(double seconds, double sampleRate) {
  return int(std::lround(seconds * sampleRate));
}

// Samples of src that land before dst's start or past its end are dropped, so at may be negative
// or run off the end.
void MixInto(Signal& dst, const Signal& src, int at, double gain) {
  for (size_t i = 0; i < src.size(); ++i) {
    const long j = long(at) + long(i);
    if (j < 0) continue;
    if (size_t(j) >= dst.size()) break;
    dst[size_t(j)] += float(src[i] * gain);
  }
}

// An empty signal gives 0.
float Peak(const Signal& s) {
  float p = 0.0f;
  for (float v : s)
    p = std::max(p, std::fabs(v));
  return p;
}

}  // namespace tools
