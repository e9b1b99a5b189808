#include "tools/sfxsynth/wave_file.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/le_bytes.h"

namespace tools {

namespace {

// Bytes written:
//   0  "RIFF"  u32 size of the rest  "WAVE"
//  12  "fmt "  u32 16
//  20  u16 1 (PCM)  u16 channels  u32 rate  u32 bytes/s  u16 block align  u16 bits
//  36  "data"  u32 sample bytes, then the samples (8-bit unsigned, 16-bit signed)
void WriteSample(core::ByteWriter& w, float v, int bits) {
  if (bits == 8) {
    const long q = std::lround(double(v) * 128.0) + 128;
    w.U8(uint8_t(std::clamp(q, 0L, 255L)));
  } else {
    const long q = std::lround(double(v) * 32768.0);
    w.U16(uint16_t(int16_t(std::clamp(q, -32768L, 32767L))));
  }
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<Signal>& channels, const PcmFormat& format) {
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
    throw std::invalid_argument("only 8- and 16-bit PCM are written");
  if (channels.size() != size_t(format.channels))
    throw std::invalid_argument("channel count does not match the format");
  const size_t frames = channels.front().size();
  const uint32_t blockAlign = uint32_t(format.channels * format.bitsPerSample / 8);
  const uint32_t dataSize = uint32_t(frames * blockAlign);
  // RIFF chunks are word aligned; an odd data chunk gets a pad byte.
  const uint32_t pad = dataSize & 1u;

  core::ByteWriter w;
  w.String("RIFF");
  w.U32(4 + 8 + 16 + 8 + dataSize + pad);
  w.String("WAVE");
  w.String("fmt ");
  w.U32(16);
  w.U16(1);
  w.U16(uint16_t(format.channels));
  w.U32(uint32_t(format.sampleRate));
  w.U32(uint32_t(format.sampleRate) * blockAlign);
  w.U16(uint16_t(blockAlign));
  w.U16(uint16_t(format.bitsPerSample));
  w.String("data");
  w.U32(dataSize);
  for (size_t i = 0; i < frames; ++i)
    for (const Signal& c : channels)
      WriteSample(w, c[i], format.bitsPerSample);
  if (pad) w.U8(0);
  return w.Take();
}

}  // namespace tools
