#include "tools/sfxsynth/effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "tools/sfxsynth/mastering.h"

namespace tools {

namespace {

constexpr EffectEntry kEffects[] = {
    {"Up", 0, false, {22050, 2, 16}, 4.67, -6.0},
    {"Poimal", 1, false, {44100, 2, 16}, 0.62, -1.0},
    {"Level", 0, false, {22255, 1, 8}, 1.48, -1.0},
    {"Over", 1, false, {22255, 1, 8}, 2.80, -1.5},
    {"Kot", 0, false, {22000, 1, 8}, 1.00, -2.0},
    {"Sobaka", 0, false, {22000, 1, 8}, 0.32, -1.0},
    {"Scream1", 0, false, {36800, 1, 16}, 0.81, -2.5},
    {"Scream2", 0, false, {22255, 1, 8}, 0.52, -2.5},
    {"Scream3", 0, false, {22255, 1, 8}, 0.58, -2.5},
    {"Scream4", 0, false, {22255, 1, 8}, 0.92, -2.5},
    {"Scream5", 0, false, {22255, 1, 8}, 0.70, -2.5},
    {"bird", 0, false, {22000, 1, 8}, 3.62, -2.0},
    {"kakashka", 0, false, {22255, 1, 8}, 0.28, -1.0},
};

// What every effect renderer gets: its rate and length.
struct Frame {
  double sr;
  int n;
  double Time(int i) const { return i / sr; }
};

// A tone whose frequency follows a curve: sine with an optional touch of
// second harmonic, enveloped. Used for chirps, bloops and droplets.
Signal Chirp(const Frame& f, const Curve& hz, const Curve& amp, double second = 0.0) {
  Signal out(size_t(f.n), 0.0f);
  double phase = 0.0;
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    const double a = amp.At(t);
    const double fr = hz.At(t);
    phase += fr / f.sr;
    phase -= std::floor(phase);
    if (a <= 0.0) continue;
    out[size_t(i)] =
        float(a * (std::sin(kTwoPi * phase) +
                   (2.0 * fr < f.sr * 0.45 ? second * std::sin(2.0 * kTwoPi * phase) : 0.0)));
  }
  return out;
}

// Exponential decay envelope starting at 'start', with a short linear attack.
double Strike(double t, double start, double attack, double tau) {
  const double d = t - start;
  if (d < 0) return 0.0;
  if (d < attack) return d / attack;
  return std::exp(-(d - attack) / tau);
}

// --- Up: the reel winding -------------------------------------------------
// A ratchet pawl clicking over the spool's teeth, the gear whirring and the
// line swishing onto the spool. Every periodic part completes a whole number of
// cycles over the sound, so it can run again and again without a seam.
std::vector<Signal> SynthUp(const Frame& f) {
  constexpr int kTurns = 14;          // crank turns over the whole sound
  constexpr int kClicksPerTurn = 12;  // teeth the pawl passes per turn
  const double turnLength = double(f.n) / kTurns;
  const double clickSpacing = turnLength / kClicksPerTurn;
  Noise rnd(7);

  std::vector<Signal> out(2, Signal(size_t(f.n), 0.0f));
  // Excitation: one short noisy impulse per tooth, louder where the pawl spring
  // is tightest in the turn.
  Signal excite(size_t(f.n), 0.0f);
  std::vector<double> clickTone;
  const int clicks = kTurns * kClicksPerTurn;
  for (int c = 0; c < clicks; ++c) {
    const double jitter = rnd.Uniform(-0.06, 0.06) * clickSpacing;
    const int at = int(c * clickSpacing + 0.35 * clickSpacing + jitter);
    const double turnPhase = double(c % kClicksPerTurn) / kClicksPerTurn;
    const double level = (0.7 + 0.3 * std::cos(kTwoPi * turnPhase)) * rnd.Uniform(0.8, 1.0);
    // A short burst rather than a single-sample spike: the same tick, less
    // peak for the limiter to shave off.
    for (int k = 0; k < 10 && at + k < f.n; ++k)
      excite[size_t(at + k)] += float(level * 0.6 * rnd.White() * (1.0 - k / 10.0));
  }
  // Resonances of the reel body: bright metal ticks with a plastic knock below.
  struct Mode {
    double hz, q, gain, spread;
  };
  const Mode modes[] = {
      {2350, 8, 1.0, 0.02}, {3720, 9, 0.7, -0.015}, {5600, 8, 0.4, 0.01}, {980, 4, 0.6, 0.0}};
  for (int ch = 0; ch < 2; ++ch) {
    for (const Mode& m : modes) {
      Svf res(f.sr);
      const double hz = m.hz * (1.0 + (ch ? m.spread : -m.spread));
      for (int i = 0; i < f.n; ++i)
        out[size_t(ch)][size_t(i)] += float(m.gain * res.Band(excite[size_t(i)], hz, m.q) * 0.5);
    }
    // The bare tick on top, so the clicks stay crisp rather than pitched.
    Svf tick(f.sr);
    for (int i = 0; i < f.n; ++i)
      out[size_t(ch)][size_t(i)] += 0.35f * tick.High(excite[size_t(i)], 1500.0, 0.7);
  }
  // The clicks wander a little between the ears as the crank goes round.
  for (int i = 0; i < f.n; ++i) {
    const double turn = kTwoPi * i / turnLength;
    out[0][size_t(i)] *= float(0.85 + 0.15 * std::cos(turn));
    out[1][size_t(i)] *= float(0.85 - 0.15 * std::cos(turn));
  }
  // Gear whir: four teeth per click, a soft buzz in the low mids.
  const double whirHz = 4.0 * f.sr / clickSpacing;
  Oscillator gear(f.sr);
  Svf gearTone(f.sr);
  Svf lineL(f.sr), lineR(f.sr);
  Noise airL(11), airR(12);
  for (int i = 0; i < f.n; ++i) {
    const double turn = kTwoPi * i / turnLength;
    const double swell = 0.75 + 0.25 * std::sin(turn);
    const float whir = gearTone.Band(gear.Saw(whirHz), 700.0, 1.2) * float(0.10 * swell);
    const float swishL = lineL.Band(airL.White(), 1800.0, 0.9) * float(0.05 * swell);
    const float swishR = lineR.Band(airR.White(), 1900.0, 0.9) * float(0.05 * swell);
    out[0][size_t(i)] += whir + swishL;
    out[1][size_t(i)] += whir + swishR;
  }
  return out;
}

// --- Poimal: "caught!" ----------------------------------------------------
// A water bloop as the fish bites, then two bright bell notes a fourth apart,
// in a small stereo room. The first few milliseconds already say "click".
std::vector<Signal> SynthPoimal(const Frame& f) {
  std::vector<Signal> out(2, Signal(size_t(f.n), 0.0f));
  const Signal bloop = Chirp(f, Curve({{0.0, 380.0}, {0.05, 1150.0}}, true),
                             Curve({{0.0, 0.0}, {0.002, 0.9}, {0.03, 0.5}, {0.07, 0.0}}), 0.15);
  struct Bell {
    double start, hz, level, panRight;
  };
  const Bell bells[] = {{0.035, NoteHz(88), 0.55, 0.35}, {0.10, NoteHz(93), 0.75, 0.65}};
  Signal chime[2] = {Signal(size_t(f.n), 0.0f), Signal(size_t(f.n), 0.0f)};
  for (const Bell& b : bells) {
    for (int i = 0; i < f.n; ++i) {
      const double t = f.Time(i);
      const double d = t - b.start;
      if (d < 0) continue;
      // FM with a 1:2 ratio for a bright, slightly glassy tone; the modulation
      // dies faster than the tone, so the ring mellows.
      const double index = 2.2 * std::exp(-d / 0.035) + 0.05;
      const double mod = std::sin(kTwoPi * 2.0 * b.hz * d);
      double v = std::sin(kTwoPi * b.hz * d + index * mod) * Strike(t, b.start, 0.0015, 0.16);
      v += 0.22 * std::sin(kTwoPi * 2.76 * b.hz * d) * Strike(t, b.start, 0.001, 0.05);
      v *= b.level;
      chime[0][size_t(i)] += float(v * (1.0 - b.panRight) * 1.4);
      chime[1][size_t(i)] += float(v * b.panRight * 1.4);
    }
  }
  Reverb room(f.sr, 0.3, 0.65, 3);
  for (int i = 0; i < f.n; ++i) {
    const float dry = bloop[size_t(i)] * 0.8f;
    const auto [wl, wr] = room.Process(chime[0][size_t(i)] + chime[1][size_t(i)] + dry * 0.5f);
    out[0][size_t(i)] = dry + chime[0][size_t(i)] + 0.25f * wl;
    out[1][size_t(i)] = dry + chime[1][size_t(i)] + 0.25f * wr;
  }
  return out;
}

// A brass-like voice: two detuned saws through a low-pass whose opening
// follows a fast "blat" envelope, with a scoop into pitch and late vibrato.
struct BrassNote {
  double start, length, midi, level;
};

Signal Brass(const Frame& f, const std::vector<BrassNote>& notes, double brightness) {
  Signal out(size_t(f.n), 0.0f);
  for (const BrassNote& note : notes) {
    Oscillator a(f.sr), b(f.sr, 0.3);
    Svf tone(f.sr);
    const double hz = NoteHz(note.midi);
    const int from = std::max(0, int(note.start * f.sr));
    // Short notes are tongued crisply; held ones die away more slowly.
    const double release = note.length < 0.15 ? 0.03 : 0.1;
    const int to = std::min(f.n, int((note.start + note.length + release + 0.01) * f.sr));
    for (int i = from; i < to; ++i) {
      const double d = f.Time(i) - note.start;
      const double scoop = 1.0 - 0.02 * std::exp(-d / 0.02);
      const double vib =
          1.0 + 0.006 * std::sin(kTwoPi * 5.5 * d) * std::min(1.0, std::max(0.0, (d - 0.15) / 0.2));
      const double fr = hz * scoop * vib;
      double amp = std::min(1.0, d / 0.018);
      if (d > note.length) amp *= std::max(0.0, 1.0 - (d - note.length) / release);
      const double open = 1.2 + brightness * (0.5 + 1.5 * std::exp(-d / 0.09));
      const float raw = 0.5f * (a.Saw(fr) + b.Saw(fr * 1.003));
      out[size_t(i)] += float(note.level * amp) * tone.Low(raw, fr * open * 1.6, 0.8);
    }
  }
  return out;
}

// --- Level: a little fanfare -----------------------------------------------
std::vector<Signal> SynthLevel(const Frame& f) {
  // Pick-up run in thirds, then the tonic chord held, with a timpani stroke.
  std::vector<BrassNote> notes = {
      {0.00, 0.09, 67, 0.8},  {0.00, 0.09, 64, 0.5}, {0.11, 0.09, 72, 0.8},  {0.11, 0.09, 67, 0.5},
      {0.22, 0.09, 76, 0.8},  {0.22, 0.09, 72, 0.5}, {0.33, 0.20, 79, 0.9},  {0.33, 0.20, 76, 0.55},
      {0.55, 0.09, 76, 0.8},  {0.55, 0.09, 72, 0.5}, {0.66, 0.66, 84, 0.85}, {0.66, 0.66, 79, 0.6},
      {0.66, 0.66, 76, 0.55}, {0.66, 0.66, 72, 0.5}, {0.66, 0.66, 60, 0.45},
  };
  Signal brass = Brass(f, notes, 2.2);
  Signal drum = Chirp(f, Curve({{0.66, 130.0}, {0.75, 98.0}}, true),
                      Curve({{0.0, 0.0}, {0.659, 0.0}, {0.662, 0.9}, {0.9, 0.25}, {1.3, 0.0}}));
  Noise hiss(5);
  Svf cymbal(f.sr);
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    brass[size_t(i)] += drum[size_t(i)] * 0.5f;
    brass[size_t(i)] +=
        cymbal.High(hiss.White(), 6000.0, 0.7) * float(0.12 * Strike(t, 0.66, 0.004, 0.25));
  }
  return {brass};
}

// --- Over: a sad fall --------------------------------------------------------
// Four muted-trombone notes stepping down by semitones; the last one wobbles,
// sags and dies away.
std::vector<Signal> SynthOver(const Frame& f) {
  struct Step {
    double start, length, midi;
  };
  const Step steps[] = {{0.02, 0.40, 67}, {0.47, 0.40, 66}, {0.92, 0.40, 65}, {1.38, 1.30, 64}};
  Signal out(size_t(f.n), 0.0f);
  for (int s = 0; s < 4; ++s) {
    const Step& st = steps[s];
    const bool last = s == 3;
    Oscillator a(f.sr), b(f.sr, 0.5);
    Svf mute(f.sr);
    const int from = int(st.start * f.sr);
    const int to = std::min(f.n, int((st.start + st.length + 0.1) * f.sr));
    for (int i = from; i < to; ++i) {
      const double d = f.Time(i) - st.start;
      double fr = NoteHz(st.midi);
      double wah;
      double amp = std::min(1.0, d / 0.03);
      if (!last) {
        // Plunger opens then closes: "wah".
        wah = std::sin(kPi * std::min(1.0, d / st.length));
        if (d > st.length - 0.05) amp *= std::max(0.0, (st.length + 0.03 - d) / 0.08);
      } else {
        const double depth = std::min(1.0, d / 0.5);
        const double wobble = std::sin(kTwoPi * 4.2 * d);
        fr *= 1.0 + 0.018 * depth * wobble;
        fr *= std::pow(2.0, -2.0 * std::max(0.0, d - 0.75) / 0.55 / 12.0 * 1.0);
        wah = 0.55 + 0.45 * (0.5 + 0.5 * wobble) * (1.0 - 0.5 * depth);
        if (d > 0.7) amp *= std::max(0.0, 1.0 - (d - 0.7) / 0.6);
      }
      const float raw = 0.5f * (a.Saw(fr) + b.Saw(fr * 0.997));
      const double cutoff = fr * (1.3 + 4.0 * std::max(0.0, wah));
      out[size_t(i)] += float(amp) * mute.Low(raw, cutoff, 1.1);
    }
  }
  Reverb room(f.sr, 0.5, 0.5, 9);
  for (float& v : out)
    v += 0.25f * room.Process(v).first;
  return {out};
}

// A voice with formants moving between vowels, plus breath noise.
struct VowelPoint {
  double time;
  double f1, f2, f3;
  double g2, g3;  // relative gains of the upper formants
};

std::vector<Formant> VowelAt(const std::vector<VowelPoint>& path, double t) {
  const VowelPoint* a = &path.front();
  const VowelPoint* b = a;
  for (size_t i = 1; i < path.size(); ++i) {
    b = &path[i];
    if (t <= path[i].time) break;
    a = b;
  }
  double k = b->time > a->time ? (t - a->time) / (b->time - a->time) : 1.0;
  k = std::clamp(k, 0.0, 1.0);
  auto mix = [k](double x, double y) { return x + (y - x) * k; };
  return {{mix(a->f1, b->f1), 90.0 + 0.08 * mix(a->f1, b->f1), 1.0},
          {mix(a->f2, b->f2), 140.0, mix(a->g2, b->g2)},
          {mix(a->f3, b->f3), 220.0, mix(a->g3, b->g3)}};
}

Signal Voice(const Frame& f, const Curve& pitch, const Curve& amp,
             const std::vector<VowelPoint>& vowels, double tilt, double breath, uint32_t seed,
             double jitter = 0.004) {
  Signal out(size_t(f.n), 0.0f);
  HarmonicVoice voice(f.sr);
  Noise rnd(seed);
  Svf breathTone(f.sr);
  double drift = 0.0;
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    const double a = amp.At(t);
    // A slow random walk of pitch keeps the voice alive.
    drift = drift * 0.999 + rnd.White() * jitter * 0.0447;
    const double f0 = pitch.At(t) * (1.0 + drift);
    const std::vector<Formant> formants = VowelAt(vowels, t);
    const float tone = voice.Next(f0, formants, tilt);
    const float air = breathTone.Band(rnd.White(), formants[1].hz, 2.0);
    if (a > 0.0) out[size_t(i)] = float(a) * (tone * 0.25f + float(breath) * air);
  }
  return out;
}

// --- Kot: a meow ------------------------------------------------------------
std::vector<Signal> SynthKot(const Frame& f) {
  Curve pitch(
      {{0.0, 480.0}, {0.12, 640.0}, {0.3, 760.0}, {0.5, 720.0}, {0.72, 560.0}, {0.9, 430.0}}, true);
  Curve amp(
      {{0.0, 0.0}, {0.04, 0.35}, {0.1, 0.55}, {0.2, 1.0}, {0.6, 0.9}, {0.8, 0.5}, {0.92, 0.0}});
  // m -> i -> a -> o -> w: the mouth opens, then rounds and closes.
  const std::vector<VowelPoint> vowels = {
      {0.00, 350, 1300, 2600, 0.2, 0.1},  {0.08, 420, 2300, 3100, 0.9, 0.4},
      {0.20, 800, 2200, 3100, 1.0, 0.45}, {0.42, 1100, 1700, 2900, 0.9, 0.35},
      {0.66, 750, 1100, 2700, 0.6, 0.15}, {0.9, 500, 850, 2500, 0.35, 0.05}};
  Signal s = Voice(f, pitch, amp, vowels, -3.0, 0.05, 21, 0.012);
  // A little vibrato-free tremor on the sustain makes it sound plaintive.
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    s[size_t(i)] *=
        float(1.0 + 0.08 * std::sin(kTwoPi * 7.0 * t) * std::clamp((t - 0.3) * 3.0, 0.0, 1.0));
  }
  return {s};
}

// --- Sobaka: a bark ----------------------------------------------------------
std::vector<Signal> SynthSobaka(const Frame& f) {
  Curve pitch({{0.0, 330.0}, {0.025, 430.0}, {0.11, 320.0}, {0.22, 230.0}}, true);
  Curve amp({{0.0, 0.0}, {0.008, 1.0}, {0.05, 0.9}, {0.13, 0.45}, {0.21, 0.1}, {0.26, 0.0}});
  const std::vector<VowelPoint> vowels = {{0.0, 420, 850, 2300, 0.5, 0.2},
                                          {0.04, 700, 1200, 2500, 0.7, 0.3},
                                          {0.2, 520, 950, 2400, 0.4, 0.15}};
  Signal voiced = Voice(f, pitch, amp, vowels, -5.0, 0.0, 31, 0.03);
  Noise rnd(33);
  Svf huff(f.sr), huffTop(f.sr), muzzle(f.sr);
  Signal out(size_t(f.n), 0.0f);
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    // A growl: the voice flutters at half its pitch, and air bursts out first.
    const double growl = 1.0 - 0.35 * (0.5 + 0.5 * std::sin(kTwoPi * 0.5 * pitch.At(t) * t));
    const float noise = huffTop.Low(huff.Band(rnd.White(), 900.0, 0.7), 2200.0) *
                        float(0.6 * Strike(t, 0.0, 0.004, 0.04) + 0.12 * amp.At(t));
    const float thump = float(0.35 * std::sin(kTwoPi * 140.0 * t) * Strike(t, 0.0, 0.004, 0.04));
    // Pushed a little into saturation for a rough throat, then the fizz is cut.
    out[size_t(i)] = muzzle.Low(Saturate(1.2f * (voiced[size_t(i)] * float(growl) + noise + thump)),
                                3200.0, 0.6);
  }
  return {out};
}

// --- Scream1: "eeeek!" -------------------------------------------------------
std::vector<Signal> SynthScream1(const Frame& f) {
  Curve pitch({{0.0, 620.0}, {0.06, 1150.0}, {0.15, 1320.0}, {0.55, 1260.0}, {0.74, 880.0}}, true);
  Curve amp({{0.0, 0.0}, {0.03, 1.0}, {0.6, 0.9}, {0.76, 0.0}});
  const std::vector<VowelPoint> vowels = {{0.0, 500, 2200, 3200, 0.6, 0.3},
                                          {0.1, 420, 2700, 3500, 0.9, 0.45},
                                          {0.6, 450, 2500, 3300, 0.8, 0.4},
                                          {0.76, 600, 1900, 3000, 0.5, 0.2}};
  // Hysterical vibrato that grows along the squeal.
  Signal out(size_t(f.n), 0.0f);
  HarmonicVoice voice(f.sr);
  Noise rnd(41);
  Svf breath(f.sr);
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    const double depth = 0.05 * std::clamp((t - 0.12) / 0.3, 0.0, 1.0);
    const double f0 = pitch.At(t) * (1.0 + depth * std::sin(kTwoPi * 9.0 * t));
    const auto formants = VowelAt(vowels, t);
    const float air = 0.03f * breath.Band(rnd.White(), formants[1].hz, 2.0);
    out[size_t(i)] = float(amp.At(t)) * (voice.Next(f0, formants, -4.0) * 0.25f + air);
  }
  return {out};
}

// --- Scream2: a slide-whistle "whoo-ip!" ------------------------------------
std::vector<Signal> SynthScream2(const Frame& f) {
  Curve pitch({{0.0, 600.0}, {0.26, 1900.0}, {0.31, 1500.0}, {0.42, 2300.0}}, true);
  Curve amp(
      {{0.0, 0.0}, {0.03, 0.8}, {0.25, 1.0}, {0.29, 0.55}, {0.33, 0.9}, {0.42, 0.8}, {0.48, 0.0}});
  Signal out(size_t(f.n), 0.0f);
  Oscillator osc(f.sr);
  Svf body(f.sr);
  Noise rnd(51);
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    const double fr = pitch.At(t) * (1.0 + 0.025 * std::sin(kTwoPi * 11.0 * t));
    // A kazoo-ish buzz: narrow pulse through a soft resonance on the pitch.
    const float buzz = body.Band(osc.Square(fr, 0.3), fr * 1.5, 1.2);
    const float air = 0.08f * rnd.White();
    out[size_t(i)] = float(amp.At(t)) * (buzz + air * float(amp.At(t)));
  }
  return {out};
}

// --- Scream3: "ai-ai-ai!" ----------------------------------------------------
std::vector<Signal> SynthScream3(const Frame& f) {
  Curve pitch({}, true);
  Curve amp;
  std::vector<VowelPoint> vowels;
  const double starts[] = {0.0, 0.18, 0.36};
  const double peaks[] = {820.0, 960.0, 1180.0};
  for (int k = 0; k < 3; ++k) {
    const double s = starts[k];
    const double len = k == 2 ? 0.19 : 0.15;
    pitch.Add(s, peaks[k] * 0.75);
    pitch.Add(s + 0.04, peaks[k]);
    pitch.Add(s + len, peaks[k] * 0.72);
    amp.Add(s, 0.0);
    amp.Add(s + 0.015, 1.0);
    amp.Add(s + len - 0.03, 0.8);
    amp.Add(s + len, 0.0);
    vowels.push_back({s, 800, 1300, 2700, 0.6, 0.3});
    vowels.push_back({s + 0.06, 900, 1500, 2800, 0.7, 0.3});
    vowels.push_back({s + len, 380, 2400, 3100, 0.9, 0.4});
  }
  return {Voice(f, pitch, amp, vowels, -3.5, 0.03, 61, 0.008)};
}

// --- Scream4: a squeezed rubber-toy "squeee-aak" ----------------------------
std::vector<Signal> SynthScream4(const Frame& f) {
  Curve pitch({{0.0, 950.0},
               {0.08, 1250.0},
               {0.38, 1400.0},
               {0.46, 1200.0},
               {0.52, 780.0},
               {0.7, 900.0},
               {0.86, 700.0}},
              true);
  Curve amp(
      {{0.0, 0.0}, {0.02, 1.0}, {0.4, 0.9}, {0.46, 0.1}, {0.5, 0.85}, {0.78, 0.7}, {0.88, 0.0}});
  Signal out(size_t(f.n), 0.0f);
  Oscillator osc(f.sr);
  Svf nasal1(f.sr), nasal2(f.sr);
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    // Stick-slip of rubber: a fast flutter in pitch and level.
    const double flutter = std::sin(kTwoPi * 38.0 * t);
    const double fr = pitch.At(t) * (1.0 + 0.03 * flutter);
    const float src = osc.Square(fr, 0.18);
    const float s =
        nasal1.Band(src, 2600.0, 3.0) + 0.7f * nasal2.Band(src, 4100.0, 4.0) + 0.25f * src;
    out[size_t(i)] = float(amp.At(t) * (0.8 + 0.2 * flutter)) * s;
  }
  return {out};
}

// --- Scream5: a gurgling wail going down ------------------------------------
std::vector<Signal> SynthScream5(const Frame& f) {
  Curve pitch({{0.0, 1050.0}, {0.05, 1150.0}, {0.55, 520.0}, {0.66, 470.0}}, true);
  Curve amp({{0.0, 0.0}, {0.025, 1.0}, {0.5, 0.8}, {0.66, 0.0}});
  const std::vector<VowelPoint> vowels = {{0.0, 850, 1500, 2800, 0.7, 0.3},
                                          {0.35, 750, 1200, 2700, 0.55, 0.25},
                                          {0.66, 500, 900, 2500, 0.4, 0.1}};
  Signal s = Voice(f, pitch, amp, vowels, -3.0, 0.04, 71, 0.01);
  // Gurgle: deep tremolo that relaxes as the wail falls.
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    const double depth = 0.7 * std::clamp(1.0 - t / 0.5, 0.0, 1.0);
    s[size_t(i)] *= float(1.0 - depth * (0.5 + 0.5 * std::sin(kTwoPi * 21.0 * t)));
  }
  // A few bubbles rising after it.
  const double bubbles[] = {0.05, 0.17, 0.29, 0.43, 0.55};
  Noise rnd(72);
  for (double b : bubbles) {
    const double base = rnd.Uniform(500.0, 800.0);
    Signal bubble = Chirp(f, Curve({{b, base}, {b + 0.03, base * 2.4}}, true),
                          Curve({{b, 0.0}, {b + 0.003, 0.35}, {b + 0.03, 0.0}}));
    MixInto(s, bubble, 0, 1.0);
  }
  return {s};
}

// --- bird: a songbird's call --------------------------------------------------
std::vector<Signal> SynthBird(const Frame& f) {
  Signal out(size_t(f.n), 0.0f);
  auto note = [&](double start, double length,
                  std::initializer_list<std::pair<double, double>> shape, double level) {
    Curve hz;
    for (const auto& [when, v] : shape)
      hz.Add(start + when * length, v);
    Curve amp({{start, 0.0},
               {start + 0.006, level},
               {start + length - 0.012, level * 0.8},
               {start + length, 0.0}});
    MixInto(out, Chirp(f, hz, amp, 0.12), 0, 1.0);
  };
  // "tsee tsee tsee"
  for (int k = 0; k < 3; ++k)
    note(0.05 + k * 0.17, 0.09, {{0, 5200}, {1, 3700}}, 0.7);
  // "chee-wee chee-wee"
  for (int k = 0; k < 2; ++k)
    note(0.58 + k * 0.16, 0.12, {{0, 2800}, {0.5, 4300}, {1, 3100}}, 0.8);
  // trill
  for (int k = 0; k < 10; ++k)
    note(0.93 + k * 0.032, 0.024, {{0, k % 2 ? 3500 : 3900}, {1, k % 2 ? 3300 : 3700}}, 0.55);
  // answer phrase: "tu-wee, tu-wee, tiu"
  for (int k = 0; k < 2; ++k) {
    note(1.75 + k * 0.38, 0.14, {{0, 2500}, {1, 4400}}, 0.75);
    note(1.92 + k * 0.38, 0.17, {{0, 4100}, {1, 2700}}, 0.7);
  }
  // a falling trill to close
  for (int k = 0; k < 11; ++k) {
    const double top = 4300 - k * 110.0;
    note(2.55 + k * 0.034, 0.026, {{0, top}, {1, top - 500}}, 0.6 - k * 0.03);
  }
  note(3.0, 0.22, {{0, 3000}, {0.3, 3600}, {1, 2400}}, 0.65);
  Reverb air(f.sr, 0.3, 0.6, 13);
  for (float& v : out)
    v += 0.18f * air.Process(v).first;
  return {out};
}

// --- kakashka: a wet splat ---------------------------------------------------
std::vector<Signal> SynthKakashka(const Frame& f) {
  Signal out(size_t(f.n), 0.0f);
  Noise rnd(81);
  Svf smack(f.sr), squelch(f.sr);
  Curve smackCut({{0.0, 6000.0}, {0.08, 450.0}}, true);
  Curve squelchHz({{0.0, 1900.0}, {0.13, 320.0}}, true);
  for (int i = 0; i < f.n; ++i) {
    const double t = f.Time(i);
    const float w = rnd.White();
    const float hit = smack.Low(w, smackCut.At(t), 0.8) * float(Strike(t, 0.0, 0.001, 0.035));
    const float slop =
        squelch.Band(w, squelchHz.At(t), 5.0) * float(1.6 * Strike(t, 0.004, 0.004, 0.06));
    const float body =
        float(0.8 * std::sin(kTwoPi * (110.0 * t - 200.0 * t * t)) * Strike(t, 0.0, 0.002, 0.045));
    out[size_t(i)] = hit + slop + (t < 0.15 ? body : 0.0f);
  }
  // Droplets landing after the splat.
  const double drops[] = {0.085, 0.125, 0.16, 0.205};
  for (double d : drops) {
    const double base = rnd.Uniform(700.0, 1100.0);
    MixInto(out,
            Chirp(f, Curve({{d, base}, {d + 0.018, base * 2.0}}, true),
                  Curve({{d, 0.0}, {d + 0.002, 0.25}, {d + 0.02, 0.0}})),
            0, 1.0);
  }
  for (float& v : out)
    v = Saturate(v * 1.5f);
  return {out};
}

}  // namespace

std::span<const EffectEntry> EffectTable() {
  return kEffects;
}

int EffectFrames(const EffectEntry& effect) {
  int frames = SampleCount(effect.seconds, effect.format.sampleRate);
  const int bytesPerFrame = effect.format.channels * effect.format.bitsPerSample / 8;
  if ((frames * bytesPerFrame) % 2 != 0) --frames;
  return frames;
}

std::vector<Signal> SynthesizeEffect(const EffectEntry& effect) {
  const Frame f{double(effect.format.sampleRate), EffectFrames(effect)};
  using Synth = std::vector<Signal> (*)(const Frame&);
  struct Entry {
    const char* name;
    Synth synth;
  };
  static const Entry kSynths[] = {
      {"Up", SynthUp},
      {"Poimal", SynthPoimal},
      {"Level", SynthLevel},
      {"Over", SynthOver},
      {"Kot", SynthKot},
      {"Sobaka", SynthSobaka},
      {"Scream1", SynthScream1},
      {"Scream2", SynthScream2},
      {"Scream3", SynthScream3},
      {"Scream4", SynthScream4},
      {"Scream5", SynthScream5},
      {"bird", SynthBird},
      {"kakashka", SynthKakashka},
  };
  for (const Entry& e : kSynths)
    if (std::strcmp(e.name, effect.name) == 0) return e.synth(f);
  throw std::invalid_argument(std::string("no synthesis for effect ") + effect.name);
}

std::vector<uint8_t> RenderEffectWav(const EffectEntry& effect) {
  std::vector<Signal> channels = SynthesizeEffect(effect);
  MasterSettings settings;
  settings.loudnessDb += effect.loudnessTrimDb;
  Master(channels, effect.format.sampleRate, settings);
  if (effect.format.bitsPerSample == 8)
    GateBelow(channels, effect.format.sampleRate, 1.5f / 128.0f);
  return EncodeWav(channels, effect.format);
}

}  // namespace tools
