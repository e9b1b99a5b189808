#include "engine/wave.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/le_bytes.h"
#include "engine/errors.h"

namespace engine {
namespace {

// A RIFF WAVE file as read here (numbers little-endian):
//    0  "RIFF"
//    4  u32  size of the rest (not relied on)
//    8  "WAVE"
//   12  chunks, each a 4-byte id, a u32 size and that many bytes; odd sizes are
//       taken as they are, without a pad byte:
//         "fmt "  the format block:
//                   0  u16 format tag (1 = PCM; 0xFFFE = extensible, PCM when
//                      the sub-format starting at 24 begins with 1)
//                   2  u16 channels          4  u32 samples per second
//                   8  u32 bytes per second 12  u16 block align
//                  14  u16 bits per sample  16  u16 size of the extension, ...
//         "data"  the samples
//         other   skipped
//       The walk ends at the end of the bytes or at a chunk header of eight
//       zero bytes.

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kMinFormatBlock = 16;
constexpr size_t kExtensibleSubFormat = 24;

[[noreturn]] void Invalid() {
  throw EStreamError("Wave is invalid");
}

bool IsPcm(const std::vector<uint8_t>& block, uint16_t tag) {
  if (tag == kFormatPcm) return true;
  return tag == kFormatExtensible && block.size() >= kExtensibleSubFormat + 2 &&
         core::GetU16(block.data() + kExtensibleSubFormat) == kFormatPcm;
}

}  // namespace

void TWave::LoadFromBytes(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> formatBlock;
  std::optional<std::span<const uint8_t>> samples;
  try {
    core::ByteReader reader(bytes);
    if (reader.String(4) != "RIFF") Invalid();
    reader.U32();
    if (reader.String(4) != "WAVE") Invalid();
    while (reader.Remaining() >= 8) {
      const std::string id = reader.String(4);
      const uint32_t size = reader.U32();
      if (size == 0 && id == std::string(4, '\0')) break;
      if (id == "fmt ") {
        if (size > reader.Remaining()) Invalid();
        auto block = reader.Bytes(size);
        formatBlock.assign(block.begin(), block.end());
      } else if (id == "data") {
        // A data chunk that claims more than the file holds keeps what is there.
        samples = reader.Bytes(std::min<size_t>(size, reader.Remaining()));
      } else {
        if (size > reader.Remaining()) break;
        reader.Skip(size);
      }
    }
  } catch (const core::ReadPastEnd&) {
    Invalid();
  }

  if (formatBlock.size() < kMinFormatBlock) Invalid();
  TWaveFormat format;
  const uint8_t* f = formatBlock.data();
  format.formatTag = core::GetU16(f);
  format.channels = core::GetU16(f + 2);
  format.samplesPerSec = core::GetU32(f + 4);
  format.avgBytesPerSec = core::GetU32(f + 8);
  format.blockAlign = core::GetU16(f + 12);
  format.bitsPerSample = core::GetU16(f + 14);
  if (!IsPcm(formatBlock, format.formatTag) || (format.channels != 1 && format.channels != 2) ||
      (format.bitsPerSample != 8 && format.bitsPerSample != 16) || format.samplesPerSec == 0 ||
      format.samplesPerSec > uint32_t(INT32_MAX))
    Invalid();

  const size_t frameBytes = size_t(format.channels) * format.bitsPerSample / 8;
  std::vector<uint8_t> data;
  if (samples)
    data.assign(samples->begin(),
                samples->begin() + ptrdiff_t(samples->size() / frameBytes * frameBytes));

  formatBlock_ = std::move(formatBlock);
  format_ = format;
  data_ = std::move(data);
}

void TWave::Clear() {
  formatBlock_.clear();
  format_ = TWaveFormat{};
  data_.clear();
}

platform::PcmFormat TWave::Pcm() const {
  return {int(format_.samplesPerSec), format_.channels, format_.bitsPerSample};
}

uint32_t TWave::LengthMs() const {
  if (format_.samplesPerSec == 0 || format_.channels == 0 || format_.bitsPerSample == 0) return 0;
  const uint64_t frames = data_.size() / (size_t(format_.channels) * format_.bitsPerSample / 8);
  const uint64_t rate = format_.samplesPerSec;
  return uint32_t((frames * 1000 + rate - 1) / rate);
}

}  // namespace engine
