// Reads a PCM RIFF WAVE file back for the sound tests, independently of the
// writer: format, samples as fractions of full scale, and level measures.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/le_bytes.h"

namespace wavprobe {

struct Wav {
  int formatTag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t riffSize = 0;
  size_t frames = 0;
  std::vector<std::vector<double>> samples;  // per channel, full scale = 1
  double Seconds() const { return double(frames) / sampleRate; }
};

// Bytes read:
//   "RIFF" u32 size "WAVE", then chunks (u32 id, u32 size, body, pad to even):
//   "fmt ": u16 tag, u16 channels, u32 rate, u32 bytes/s, u16 align, u16 bits
//   "data": the interleaved samples (8-bit unsigned, 16-bit signed)
inline Wav Parse(std::span<const uint8_t> bytes) {
  core::ByteReader r(bytes);
  Wav w;
  if (r.String(4) != "RIFF") throw std::runtime_error("no RIFF");
  w.riffSize = r.U32();
  if (r.String(4) != "WAVE") throw std::runtime_error("no WAVE");
  std::optional<std::span<const uint8_t>> data;
  while (r.Remaining() >= 8) {
    const std::string id = r.String(4);
    const uint32_t size = r.U32();
    const size_t body = std::min<size_t>(size, r.Remaining());  // streamed files may lie
    if (id == "fmt ") {
      core::ByteReader f(r.Bytes(body));
      w.formatTag = f.U16();
      w.channels = f.U16();
      w.sampleRate = int(f.U32());
      f.U32();
      f.U16();
      w.bitsPerSample = f.U16();
    } else if (id == "data") {
      data = r.Bytes(body);
    } else {
      r.Skip(body);
    }
    if ((size & 1) && !r.AtEnd()) r.Skip(1);
  }
  if (!data || w.channels < 1 || (w.bitsPerSample != 8 && w.bitsPerSample != 16))
    throw std::runtime_error("no PCM data");
  const size_t bytesPerSample = size_t(w.bitsPerSample / 8);
  w.frames = data->size() / (bytesPerSample * size_t(w.channels));
  w.samples.assign(size_t(w.channels), std::vector<double>(w.frames));
  core::ByteReader d(*data);
  for (size_t i = 0; i < w.frames; ++i)
    for (int c = 0; c < w.channels; ++c)
      w.samples[size_t(c)][i] =
          w.bitsPerSample == 8 ? (int(d.U8()) - 128) / 128.0 : d.I16() / 32768.0;
  return w;
}

// Largest magnitude over all channels in frames [from, to).
inline double Peak(const Wav& w, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, w.frames);
  double p = 0.0;
  for (const auto& ch : w.samples)
    for (size_t i = from; i < to; ++i)
      p = std::max(p, std::fabs(ch[i]));
  return p;
}

inline double Rms(const Wav& w, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, w.frames);
  if (to <= from) return 0.0;
  double sum = 0.0;
  for (const auto& ch : w.samples)
    for (size_t i = from; i < to; ++i)
      sum += ch[i] * ch[i];
  return std::sqrt(sum / double((to - from) * w.samples.size()));
}

inline double Db(double level) {
  return 20.0 * std::log10(std::max(level, 1e-12));
}

}  // namespace wavprobe
