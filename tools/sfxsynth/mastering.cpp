#include "tools/sfxsynth/mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace tools {

namespace {

void RemoveDc(Signal& s, double sampleRate) {
  Svf highPass(sampleRate);
  for (float& v : s)
    v = highPass.High(v, 25.0, 0.6);
}

Signal Weighted(const Signal& s, double sampleRate) {
  Svf lowCut(sampleRate);
  Svf presence(sampleRate);
  Signal out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    const float x = lowCut.High(s[i], 120.0, 0.6);
    // A gentle shelf: add a share of the band above 1.5 kHz (about +4 dB there).
    out[i] = x + 0.6f * presence.High(x, 1500.0, 0.6);
  }
  return out;
}

// Gain per sample that keeps |x| at or below ceiling, reached smoothly: a
// moving minimum over the look-ahead window, averaged over the same window,
// then released slowly.
std::vector<float> LimiterGain(const std::vector<Signal>& channels, double sampleRate,
                               float ceiling) {
  const size_t n = channels.front().size();
  std::vector<float> need(n, 1.0f);
  for (const Signal& s : channels)
    for (size_t i = 0; i < n; ++i) {
      const float a = std::fabs(s[i]);
      if (a > ceiling) need[i] = std::min(need[i], ceiling / a);
    }
  const size_t window = std::max<size_t>(1, size_t(sampleRate * 0.0025));
  // Moving minimum over [i, i + window].
  std::vector<float> ahead(n);
  std::deque<size_t> q;
  size_t next = 0;
  for (size_t i = 0; i < n; ++i) {
    while (next < n && next <= i + window) {
      while (!q.empty() && need[q.back()] >= need[next])
        q.pop_back();
      q.push_back(next++);
    }
    while (q.front() < i)
      q.pop_front();
    ahead[i] = need[q.front()];
  }
  // Average over [i - window, i]; each term is at most need[i].
  std::vector<float> gain(n);
  double sum = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sum += ahead[i];
    if (i > window) sum -= ahead[i - window - 1];
    // Before the start the gain counts as 1; the min keeps the first samples safe.
    const double missing = double(window + 1 - std::min(i + 1, window + 1));
    gain[i] = std::min(float((sum + missing) / double(window + 1)), ahead[i]);
  }
  const float release = float(1.0 / (sampleRate * 0.08));
  for (size_t i = 1; i < n; ++i)
    gain[i] = std::min(gain[i], gain[i - 1] + release);
  return gain;
}

}  // namespace

double MomentaryLoudnessDb(const std::vector<Signal>& channels, double sampleRate) {
  const size_t n = channels.front().size();
  const size_t window = std::min(n, size_t(sampleRate * 0.3));
  std::vector<double> power(n, 0.0);
  for (const Signal& s : channels) {
    const Signal w = Weighted(s, sampleRate);
    for (size_t i = 0; i < n; ++i)
      power[i] += double(w[i]) * w[i];
  }
  double sum = 0.0, best = 0.0;
  for (size_t i = 0; i < n; ++i) {
    sum += power[i];
    if (i >= window) sum -= power[i - window];
    best = std::max(best, sum / double(window));
  }
  return 10.0 * std::log10(std::max(best / double(channels.size()), 1e-20));
}

void Master(std::vector<Signal>& channels, double sampleRate, const MasterSettings& settings) {
  for (Signal& s : channels)
    RemoveDc(s, sampleRate);
  const double loudness = MomentaryLoudnessDb(channels, sampleRate);
  const float gain = float(DbToGain(settings.loudnessDb - loudness));
  for (Signal& s : channels)
    for (float& v : s)
      v *= gain;

  const float ceiling = float(DbToGain(settings.peakDb));
  const std::vector<float> limit = LimiterGain(channels, sampleRate, ceiling);
  for (Signal& s : channels)
    for (size_t i = 0; i < s.size(); ++i)
      s[i] *= limit[i];

  const size_t n = channels.front().size();
  const size_t fadeIn = std::min(n / 2, size_t(sampleRate * settings.fadeInMs / 1000.0));
  const size_t fadeOut = std::min(n / 2, size_t(sampleRate * settings.fadeOutMs / 1000.0));
  for (Signal& s : channels) {
    // Raised-cosine ramps; the very first and last samples become zero.
    for (size_t i = 0; i < fadeIn; ++i)
      s[i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fadeIn)));
    for (size_t i = 0; i < fadeOut; ++i)
      s[n - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * double(i) / double(fadeOut)));
    // A last safety net for rounding in the limiter.
    for (float& v : s)
      v = std::clamp(v, -ceiling, ceiling);
  }
}

void GateBelow(std::vector<Signal>& channels, double sampleRate, float floor) {
  const size_t n = channels.front().size();
  // Envelope: instant rise, 40 ms fall, looked at from both directions so the
  // gate opens just before a sound starts and closes after it ends.
  std::vector<float> level(n, 0.0f);
  for (const Signal& s : channels)
    for (size_t i = 0; i < n; ++i)
      level[i] = std::max(level[i], std::fabs(s[i]));
  const float fall = float(std::exp(-1.0 / (sampleRate * 0.04)));
  std::vector<float> forward(level), backward(level);
  for (size_t i = 1; i < n; ++i)
    forward[i] = std::max(forward[i], forward[i - 1] * fall);
  for (size_t i = n - 1; i-- > 0;)
    backward[i] = std::max(backward[i], backward[i + 1] * fall);
  for (size_t i = 0; i < n; ++i) {
    const float env = std::max(forward[i], backward[i]);
    const float open = std::clamp((env - floor) / floor, 0.0f, 1.0f);
    for (Signal& s : channels)
      s[i] *= open;
  }
}

}  // namespace tools
