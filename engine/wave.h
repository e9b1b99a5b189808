// A wave: the format block and the samples of a RIFF WAVE file, as the wave
// list keeps them for each effect.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/audio_output.h"

namespace engine {

// The fields of a "fmt " chunk that say how the samples are laid out.
struct TWaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

class TWave {
 public:
  // Reads a complete RIFF WAVE file; on any fault EStreamError "Wave is
  // invalid" and the wave keeps what it held before. Only plain PCM of 8 or 16
  // bits, mono or stereo, is accepted: that is all the output can play.
  void LoadFromBytes(std::span<const uint8_t> bytes);
  void Clear();

  bool Empty() const { return data_.empty(); }
  // The "fmt " chunk exactly as stored (its whole size).
  const std::vector<uint8_t>& FormatBlock() const { return formatBlock_; }
  const TWaveFormat& Format() const { return format_; }
  // The sample bytes of the "data" chunk (whole frames only).
  const std::vector<uint8_t>& Data() const { return data_; }

  platform::PcmFormat Pcm() const;
  // How long the samples play, in milliseconds (rounded up).
  uint32_t LengthMs() const;

 private:
  std::vector<uint8_t> formatBlock_;
  TWaveFormat format_;
  std::vector<uint8_t> data_;
};

}  // namespace engine
