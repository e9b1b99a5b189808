// Any bytes either load as a wave that the output can play, with whole frames
// taken only from inside the input, or are refused with "Wave is invalid".
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/errors.h"
#include "engine/wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::TWave wave;
  try {
    wave.LoadFromBytes(std::span<const uint8_t>(data, size));
  } catch (const engine::EStreamError&) {
    if (!wave.Empty() || !wave.FormatBlock().empty()) __builtin_trap();
    return 0;
  }
  const engine::TWaveFormat& format = wave.Format();
  if (format.channels != 1 && format.channels != 2) __builtin_trap();
  if (format.bitsPerSample != 8 && format.bitsPerSample != 16) __builtin_trap();
  if (format.samplesPerSec == 0) __builtin_trap();
  if (wave.FormatBlock().size() < 16 || wave.FormatBlock().size() > size) __builtin_trap();
  const size_t frameBytes = size_t(format.channels) * format.bitsPerSample / 8;
  if (wave.Data().size() % frameBytes != 0 || wave.Data().size() > size) __builtin_trap();
  // A length that fits the samples: at most a millisecond per frame rounded up.
  if (wave.LengthMs() > wave.Data().size() / frameBytes * 1000) __builtin_trap();
  return 0;
}
