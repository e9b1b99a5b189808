/*
 * Synthesises each music instrument as one float signal, at 44.1 kHz except the two basses at
 * 22.05 kHz. Every Make function normalises the peak, wraps the signal in a single-sample
 * XmInstrument tuned to the pitch it was rendered at, then sets envelope, fadeout and, for some,
 * vibrato and a forward loop. Sustained voices come from Periodic, with loops spanning whole
 * periods placed after every time-varying amplitude has settled. Percussion goes through Render
 * and Percussion, which fade the last samples and tune to middle C. Each noise source gets its own
 * fixed seed.
 */
#include "tools/xmcompose/instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/sfxsynth/dsp.h"

namespace tools {

namespace {

constexpr double kRate = 44100.0;

// Scales the signal so Peak(s) becomes 'peak'; a zero peak leaves it untouched rather than
// dividing by zero.
void NormalizePeak(Signal& s, double peak = 0.9) {
  const float p = Peak(s);
  if (p > 0)
    for (float& v : s)
      v *= float(peak / p);
}

// One sample, mapped to every note.
XmInstrument Instrument(const char* name, const Signal& s, double rate, double hz) {
  // TuneSample receives the rate the signal was rendered at and the pitch it sounds, so a note
  // plays at its own pitch whatever the rate.
  XmInstrument ins;
  ins.name = name;
  XmSample smp;
  smp.name = name;
  smp.data = ToPcm16(s);
  TuneSample(smp, rate, hz);
  ins.samples.push_back(smp);
  return ins;
}

// Must run after Instrument, since it edits samples.front(); start and length count sample frames.
void Loop(XmInstrument& ins, size_t start, size_t length) {
  XmSample& s = ins.samples.front();
  s.loop = XmSample::Loop::kForward;
  s.loopStart = uint32_t(start);
  s.loopLength = uint32_t(length);
}

// Holds while the key is down, then falls to silence in releaseTicks.
XmEnvelope HoldRelease(int attackTicks, int releaseTicks, uint16_t level = 64) {
  // Points are (tick, volume). HoldRelease(0, 8) gives {0,64},{8,0} with sustain on point 0, so
  // the volume stays at 64 until key-off and then falls over 8 ticks. With attack 5 it gives
  // {0,0},{5,64},{13,0} and sustains on point 1.
  XmEnvelope e;
  if (attackTicks > 0) e.points.push_back({0, 0});
  e.points.push_back({uint16_t(attackTicks), level});
  e.sustain = int(e.points.size()) - 1;
  e.points.push_back({uint16_t(attackTicks + releaseTicks), 0});
  return e;
}

// Harmonic tone whose period is exactly 'period' samples, so a loop of any
// whole number of periods is seamless. amp(k, t) gives harmonic k's level.
// topHz keeps harmonics low enough that notes played well above the sample's
// pitch do not fold back past the mixer's Nyquist.
template <typename Amp>
Signal Periodic(int period, size_t count, Amp amp, double rate = kRate, double topHz = 0.0) {
  // Phase uses i % period, so the waveform repeats exactly only while amp(k, t) has stopped
  // changing with t; loops must start after that.
  const int n = int(count);
  const double hz = rate / period;
  Signal s(size_t(n), 0.0f);
  // Harmonic count below the limit, e.g. period 84 gives 525 Hz, so 37 harmonics under the default
  // 0.45 × rate, or 14 under 7500 Hz.
  const int top = int((topHz > 0 ? topHz : rate * 0.45) / hz);
  for (int i = 0; i < n; ++i) {
    const double t = i / rate;
    double v = 0.0;
    for (int k = 1; k <= top; ++k) {
      const double a = amp(k, t);
      // The 0.7·k phase offset is fixed per harmonic, so it keeps every period identical; zero
      // amplitudes skip the sine.
      if (a != 0.0) v += a * std::sin(kTwoPi * k * double(i % period) / period + 0.7 * k);
    }
    s[size_t(i)] = float(v);
  }
  return s;
}

// Magnitude of an order-n Butterworth low-pass: 1 at low frequencies, about 0.707 at the cutoff,
// then falling by 6·order dB per octave.
double LowPass(double hz, double cutoff, double order = 2.0) {
  return 1.0 / std::sqrt(1.0 + std::pow(hz / cutoff, 2.0 * order));
}

}  // namespace

XmInstrument MakeFlute() {
  constexpr int kPeriod = 84;  // 525 Hz at 44.1 kHz, near C5
  const double hz = kRate / kPeriod;
  const double levels[] = {1.0, 0.32, 0.14, 0.05, 0.025, 0.012};
  // 60 periods is 5040 samples, about 0.114 s, past the last harmonic onset ending at 0.11 s (k =
  // 6), so the loop holds steady levels.
  const size_t loopStart = kPeriod * 60;
  const size_t loopLength = kPeriod * 120;
  Signal s = Periodic(kPeriod, loopStart + loopLength, [&](int k, double t) {
    // Only six levels exist; the early return also keeps levels[k - 1] in range.
    if (k > 6) return 0.0;
    // Upper harmonics bloom a little later than the fundamental.
    const double onset = std::min(1.0, t / (0.05 + 0.01 * k));
    return levels[k - 1] * onset * onset;
  });
  // The breathy chiff of the attack; it is gone before the loop begins.
  Noise air(101);
  Svf breath(kRate);
  for (size_t i = 0; i < loopStart; ++i) {
    const double t = i / kRate;
    // A half sine over the pre-loop span: it rises and returns to zero at loopStart, so the noise
    // never enters the loop.
    const double env = std::sin(kPi * std::min(1.0, t / (double(loopStart) / kRate)));
    s[i] += float(0.12 * env * breath.Band(air.White(), hz * 3.0, 1.5));
  }
  NormalizePeak(s);
  XmInstrument ins = Instrument("Flute", s, kRate, hz);
  Loop(ins, loopStart, loopLength);
  ins.volumeEnvelope = HoldRelease(0, 8);
  ins.vibratoType = 0;
  ins.vibratoSweep = 40;
  ins.vibratoDepth = 3;
  ins.vibratoRate = 14;
  ins.fadeout = 0x200;
  return ins;
}

XmInstrument MakeNylonGuitar() {
  // Karplus-Strong: a burst of soft noise circulating in a delay line with a
  // gentle averaging filter. The averaging adds half a sample to the period.
  constexpr int kDelay = 169;
  const int n = int(kRate * 2.6);
  std::vector<float> line(size_t(n + kDelay + 1), 0.0f);
  Noise rnd(202);
  Svf soft(kRate);
  for (int i = 0; i < kDelay; ++i)
    line[size_t(i)] = soft.Low(rnd.White(), 2500.0, 0.6);
  for (int i = kDelay; i < n + kDelay; ++i)
    line[size_t(i)] = 0.4985f * (line[size_t(i - kDelay)] + line[size_t(i - kDelay + 1)]);
  // Skips the noise seed, so the sample begins with the first filtered pass.
  Signal s(line.begin() + kDelay, line.begin() + kDelay + n);
  // Pick position: a comb that softens the tone like plucking near the middle.
  Signal picked(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    picked[i] = s[i] - (i >= 30 ? 0.6f * s[i - 30] : 0.0f);
  // A 40-sample linear ramp hides the abrupt start of the noise burst.
  for (size_t i = 0; i < 40; ++i)
    picked[i] *= float(i) / 40.0f;
  // Fade the far tail so the sample ends in silence.
  const size_t tail = size_t(kRate * 0.4);
  for (size_t i = 0; i < tail; ++i)
    picked[picked.size() - 1 - i] *= float(i) / float(tail);
  NormalizePeak(picked);
  // The period is 169.5 samples, so the sample sounds near 260.2 Hz.
  XmInstrument ins = Instrument("Nylon guitar", picked, kRate, kRate / (kDelay + 0.5));
  ins.volumeEnvelope = HoldRelease(0, 10);
  ins.fadeout = 0x100;
  return ins;
}

XmInstrument MakeWarmPad() {
  // Every partial sits on a 2 Hz grid, so the half-second loop is exact while
  // three detuned copies of each harmonic beat slowly against each other.
  constexpr double kGrid = 2.0;
  constexpr double kRoot = 262.0;
  // 22050 samples, half a second: every partial is a multiple of 2 Hz and completes whole cycles
  // in it, so the whole sample loops.
  const int n = int(kRate / kGrid);
  Signal s(size_t(n), 0.0f);
  Noise rnd(303);
  // Stops below 7000 Hz, i.e. 26 harmonics of 262 Hz (27 × 262 = 7074).
  for (int k = 1; k * kRoot < 7000.0; ++k) {
    const double level = (1.0 / k) * LowPass(k * kRoot, 1400.0, 1.5);
    // Detune is about 0.35% of the partial, rounded to the grid and at least 2 Hz. k = 1 gives ±2
    // Hz; k = 10 gives 9.17 → 10 Hz, so copies at 2610, 2620 and 2630 Hz.
    const double spread = std::max(kGrid, std::round(k * kRoot * 0.0035 / kGrid) * kGrid);
    for (int copy = -1; copy <= 1; ++copy) {
      const double hz = k * kRoot + copy * spread;
      // Random phases keep the 78 copies from all peaking together at the first sample.
      const double phase = rnd.Uniform(0.0, kTwoPi);
      for (int i = 0; i < n; ++i)
        s[size_t(i)] += float(level * std::sin(kTwoPi * hz * i / kRate + phase));
    }
  }
  // The summed copies are normalised to 0.8, a little below the 0.9 default.
  NormalizePeak(s, 0.8);
  XmInstrument ins = Instrument("Warm pad", s, kRate, kRoot);
  Loop(ins, 0, size_t(n));
  ins.volumeEnvelope.points = {{0, 0}, {14, 64}, {40, 52}, {60, 0}};
  ins.volumeEnvelope.sustain = 2;
  ins.fadeout = 0x180;
  return ins;
}

XmInstrument MakeVibes() {
  const double hz = 523.25;
  const int n = int(kRate * 2.2);
  Signal s(static_cast<size_t>(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    // FM index starts at 0.98 and decays toward 0.08, so the bell is brightest at the strike.
    const double index = 0.9 * std::exp(-t / 0.25) + 0.08;
    const double body = std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
    const double tine = 0.18 * std::sin(kTwoPi * hz * 4.0 * t) * std::exp(-t / 0.12);
    // Tremolo at 4.5 Hz dips the level by up to 12%.
    const double tremolo = 1.0 - 0.12 * (0.5 - 0.5 * std::cos(kTwoPi * 4.5 * t));
    const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.8);
    s[size_t(i)] = float((body + tine) * env * tremolo);
  }
  NormalizePeak(s);
  XmInstrument ins = Instrument("Vibes", s, kRate, hz);
  ins.volumeEnvelope = HoldRelease(0, 12);
  ins.fadeout = 0x100;
  return ins;
}

XmInstrument MakeUprightBass() {
  constexpr double kBassRate = 22050.0;
  constexpr int kPeriod = 337;  // 65.43 Hz, C2
  const double hz = kBassRate / kPeriod;
  Signal s = Periodic(
      kPeriod, size_t(2.4 * kBassRate),
      [](int k, double t) {
        if (k > 14) return 0.0;
        // Harmonic levels fall quickly: k = 2 gives 0.76, k = 14 about 0.018.
        const double level = 1.0 / (1.0 + 0.9 * (k - 1) * (k - 1) * 0.35);
        // Decay rate grows with k, from e^-1.8t for the fundamental to e^-13.5t for k = 14, so the
        // tone darkens as it rings.
        return level * std::min(1.0, t / 0.004) * std::exp(-t * (0.9 + 0.9 * k));
      },
      kBassRate);
  Noise rnd(404);
  Svf thump(kBassRate);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / kBassRate;
    // Low-passed noise with a 15 ms decay adds the finger thump.
    s[i] += float(0.25 * thump.Low(rnd.White(), 500.0, 0.7) * std::exp(-t / 0.015));
  }
  const size_t tail = size_t(kBassRate * 0.3);
  for (size_t i = 0; i < tail; ++i)
    s[s.size() - 1 - i] *= float(i) / float(tail);
  NormalizePeak(s);
  XmInstrument ins = Instrument("Upright bass", s, kBassRate, hz);
  ins.volumeEnvelope = HoldRelease(0, 5);
  ins.fadeout = 0x200;
  return ins;
}

XmInstrument MakePluckLead() {
  constexpr int kPeriod = 84;  // near C5
  const double hz = kRate / kPeriod;
  // 210 periods is 17640 samples, exactly 0.4 s, where 'settle' stops changing the cutoff.
  const size_t loopStart = kPeriod * 210;  // the filter has settled by then
  const size_t loopLength = kPeriod * 60;
  Signal s = Periodic(
      kPeriod, loopStart + loopLength,
      [&](int k, double t) {
        // Spectrum of a pulse with 30% duty: harmonics 10, 20 and so on vanish, since sin(3π) = 0.
        const double pulse = std::fabs(std::sin(kPi * k * 0.3)) / k;
        const double settle = std::min(t, 0.4);
        // Cutoff sweeps from 11.2 × 525 ≈ 5880 Hz down to about 2.23 × 525 ≈ 1170 Hz at 0.4 s.
        const double cutoff = hz * (2.2 + 9.0 * std::exp(-settle / 0.07));
        return pulse * LowPass(k * hz, cutoff, 1.5) * std::min(1.0, t / 0.004);
      },
      kRate, 7500.0);
  NormalizePeak(s);
  XmInstrument ins = Instrument("Pluck lead", s, kRate, hz);
  Loop(ins, loopStart, loopLength);
  ins.volumeEnvelope.points = {{0, 64}, {4, 50}, {14, 38}, {18, 0}};
  ins.volumeEnvelope.sustain = 2;
  ins.vibratoSweep = 60;
  ins.vibratoDepth = 2;
  ins.vibratoRate = 16;
  ins.fadeout = 0x300;
  return ins;
}

XmInstrument MakeMarimba() {
  const double hz = 523.25;
  const int n = int(kRate * 1.1);
  Signal s(static_cast<size_t>(n), 0.0f);
  Noise rnd(505);
  Svf mallet(kRate);
  for (int i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double attack = std::min(1.0, t / 0.001);
    // Partials at 1, 3.93 and 9.2 times the pitch are inharmonic, and the higher ones die faster.
    double v = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.38);
    v += 0.3 * std::sin(kTwoPi * hz * 3.93 * t) * std::exp(-t / 0.07);
    v += 0.08 * std::sin(kTwoPi * hz * 9.2 * t) * std::exp(-t / 0.02);
    v += 0.2 * mallet.Band(rnd.White(), 2500.0, 1.0) * std::exp(-t / 0.004);
    s[size_t(i)] = float(v * attack);
  }
  const size_t tail = size_t(kRate * 0.2);
  for (size_t i = 0; i < tail; ++i)
    s[s.size() - 1 - i] *= float(i) / float(tail);
  NormalizePeak(s);
  XmInstrument ins = Instrument("Marimba", s, kRate, hz);
  ins.volumeEnvelope = HoldRelease(0, 8);
  ins.fadeout = 0x200;
  return ins;
}

XmInstrument MakeOrgan() {
  constexpr int kPeriod = 168;  // 262.5 Hz
  const double hz = kRate / kPeriod;
  // 12 periods is about 45.7 ms; the click and the 3 ms ramp exist only in this span, so the loop
  // is the pure tone.
  const size_t loopStart = kPeriod * 12;
  const size_t loopLength = kPeriod * 80;
  Signal s = Periodic(kPeriod, loopStart + loopLength, [](int k, double) {
    switch (k) {
      case 1:
        return 1.0;
      case 2:
        return 0.55;
      case 3:
        return 0.45;
      case 4:
        return 0.3;
      case 6:
        return 0.15;
      case 8:
        return 0.12;
      default:
        return 0.0;
    }
  });
  // Key click, only in the attack.
  Noise rnd(606);
  Svf click(kRate);
  for (size_t i = 0; i < loopStart; ++i) {
    const double t = i / kRate;
    s[i] *= float(std::min(1.0, t / 0.003));
    s[i] += float(0.3 * click.Band(rnd.White(), 3000.0, 0.8) * std::exp(-t / 0.003));
  }
  NormalizePeak(s);
  XmInstrument ins = Instrument("Organ", s, kRate, hz);
  Loop(ins, loopStart, loopLength);
  ins.volumeEnvelope = HoldRelease(0, 3);
  ins.fadeout = 0x600;
  return ins;
}

XmInstrument MakeSynthBass() {
  constexpr double kBassRate = 22050.0;
  constexpr int kPeriod = 337;  // C2
  const double hz = kBassRate / kPeriod;
  // 30 periods is about 0.459 s, just past the 0.45 s where the cutoff stops moving.
  const size_t loopStart = kPeriod * 30;
  const size_t loopLength = kPeriod * 20;
  Signal s = Periodic(
      kPeriod, loopStart + loopLength,
      [hz](int k, double t) {
        // Cutoff falls from 9.5 × hz (about 622 Hz) to about 2.5 × hz (about 164 Hz).
        const double cutoff = hz * (2.5 + 7.0 * std::exp(-std::min(t, 0.45) / 0.06));
        return (1.0 / k) * LowPass(k * hz, cutoff, 2.0) * std::min(1.0, t / 0.003);
      },
      kBassRate);
  NormalizePeak(s);
  XmInstrument ins = Instrument("Synth bass", s, kBassRate, hz);
  Loop(ins, loopStart, loopLength);
  ins.volumeEnvelope.points = {{0, 64}, {6, 46}, {20, 36}, {23, 0}};
  ins.volumeEnvelope.sustain = 2;
  ins.fadeout = 0x400;
  return ins;
}

namespace {

XmInstrument Percussion(const char* name, Signal s, double peak = 0.9) {
  // The fade is 20 ms (882 samples), or a quarter of the sound if shorter; s is a copy, so the
  // caller's signal is untouched.
  const size_t tail = std::min(s.size() / 4, size_t(kRate * 0.02));
  for (size_t i = 0; i < tail; ++i)
    s[s.size() - 1 - i] *= float(i) / float(tail);
  NormalizePeak(s, peak);
  // 261.6255653 Hz is middle C, so a C-4 note plays the sample at its rendered rate.
  XmInstrument ins = Instrument(name, s, kRate, 261.6255653);
  ins.volumeEnvelope = HoldRelease(0, 2);
  return ins;
}

// Calls fn once per sample in time order, which the lambdas rely on: they carry filter state and,
// for the kick, phase.
template <typename Fn>
Signal Render(double seconds, Fn fn) {
  Signal s(size_t(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = float(fn(i / kRate));
  return s;
}

}  // namespace

XmInstrument MakeKick(bool soft) {
  // Phase is accumulated because the pitch sweeps, from 158 Hz (hard) or 118 Hz (soft) down to 48
  // Hz.
  double phase = 0.0;
  Noise rnd(707);
  Svf click(kRate);
  const double drop = soft ? 0.05 : 0.035;
  return Percussion(soft ? "Soft kick" : "Kick", Render(0.45, [&](double t) {
                      const double hz = 48.0 + (soft ? 70.0 : 110.0) * std::exp(-t / drop);
                      phase += hz / kRate;
                      const double body =
                          std::sin(kTwoPi * phase) * std::exp(-t / (soft ? 0.16 : 0.2));
                      const double beater = (soft ? 0.1 : 0.3) * click.Low(rnd.White(), 4000.0) *
                                            std::exp(-t / 0.003);
                      // Saturates the 1.2× mix and ramps it in over 0.5 ms.
                      return Saturate(float(1.2 * (body + beater))) * std::min(1.0, t / 0.0005);
                    }));
}

XmInstrument MakeSnare() {
  Noise rnd(808);
  Svf wires(kRate), shell(kRate);
  return Percussion(
      "Snare", Render(0.3, [&](double t) {
        const double noise = wires.Band(rnd.White(), 4500.0, 0.5) * std::exp(-t / 0.09);
        const double tone = (std::sin(kTwoPi * 190.0 * t) + 0.5 * std::sin(kTwoPi * 330.0 * t)) *
                            std::exp(-t / 0.05);
        return (0.9 * noise + 0.6 * tone) * std::min(1.0, t / 0.0008) +
               0.15 * shell.Low(rnd.White(), 1200.0) * std::exp(-t / 0.02);
      }));
}

XmInstrument MakeBrush() {
  Noise rnd(909);
  Svf sweep(kRate);
  return Percussion(
      "Brush", Render(0.32, [&](double t) {
        const double env = std::min(1.0, t / 0.012) * std::exp(-t / 0.09);
        // The band centre slides from 3500 Hz to 2000 Hz over the first 0.2 s.
        return sweep.Band(rnd.White(), 3500.0 - 1500.0 * std::min(1.0, t / 0.2), 0.6) * env;
      }));
}

XmInstrument MakeClosedHat() {
  Noise rnd(1001);
  Svf hp(kRate), bp(kRate);
  return Percussion("Closed hat", Render(0.09, [&](double t) {
                      const float n = rnd.White();
                      return (hp.High(n, 7000.0) + 0.5 * bp.Band(n, 10000.0, 1.0)) *
                             std::exp(-t / 0.018) * std::min(1.0, t / 0.0005);
                    }));
}

XmInstrument MakeOpenHat() {
  Noise rnd(1002);
  Svf hp(kRate), bp(kRate);
  return Percussion("Open hat", Render(0.5, [&](double t) {
                      const float n = rnd.White();
                      return (hp.High(n, 6500.0) + 0.5 * bp.Band(n, 9500.0, 1.0)) *
                             std::exp(-t / 0.16) * std::min(1.0, t / 0.001);
                    }));
}

XmInstrument MakeShaker() {
  Noise rnd(1003);
  Svf bp(kRate);
  return Percussion("Shaker", Render(0.12, [&](double t) {
                      const double env =
                          std::min(1.0, t / 0.018) * std::exp(-std::max(0.0, t - 0.018) / 0.025);
                      return bp.Band(rnd.White(), 6500.0, 1.2) * env;
                    }));
}

XmInstrument MakeRim() {
  Noise rnd(1004);
  Svf bp(kRate);
  return Percussion("Rim", Render(0.08, [&](double t) {
                      const double tone =
                          std::sin(kTwoPi * 1650.0 * t) + 0.5 * std::sin(kTwoPi * 560.0 * t);
                      return (tone * std::exp(-t / 0.012) +
                              0.6 * bp.Band(rnd.White(), 3000.0, 1.0) * std::exp(-t / 0.004)) *
                             std::min(1.0, t / 0.0004);
                    }));
}

XmInstrument MakeClap() {
  Noise rnd(1005);
  Svf bp(kRate);
  return Percussion("Clap", Render(0.3, [&](double t) {
                      // Several hands a few milliseconds apart, then the room.
                      double env = 0.0;
                      // Three bursts at 0, 11 and 21 ms, each decaying in 4 ms; the envelope
                      // follows the loudest.
                      for (double at : {0.0, 0.011, 0.021})
                        env = std::max(env, (t >= at ? std::exp(-(t - at) / 0.004) : 0.0));
                      // From 30 ms a room tail starts at 0.7 and decays over 90 ms.
                      env = std::max(env, t >= 0.03 ? 0.7 * std::exp(-(t - 0.03) / 0.09) : 0.0);
                      return bp.Band(rnd.White(), 1300.0, 1.1) * env * std::min(1.0, t / 0.0005);
                    }));
}

}  // namespace tools
