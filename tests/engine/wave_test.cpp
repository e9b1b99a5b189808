// Reading RIFF WAVE data: the chunk walk, the formats the output can play, and
// damaged files that must be refused without reading past their end.
#include "engine/wave.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "engine/errors.h"

namespace {

using engine::TWave;

// A format block of plain PCM, 16 bytes.
std::vector<uint8_t> PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1) {
  // For example, 2 channels of 16 bits give a block align of 4, and at 44100 Hz a byte rate of
  // 176400. The fields are written in WAVEFORMAT order: tag, channels, rate, byte rate, block
  // align, bits.
  const uint16_t blockAlign = uint16_t(channels * bits / 8);
  core::ByteWriter w;
  w.U16(tag);
  w.U16(channels);
  w.U32(rate);
  w.U32(rate * blockAlign);
  w.U16(blockAlign);
  w.U16(bits);
  return w.Take();
}

struct Chunk {
  std::string id;
  std::vector<uint8_t> body;
  // The default marks the size as the body's real length. Any other value is written as given, to
  // build chunks whose size lies.
  uint32_t sizeField = UINT32_MAX;  // UINT32_MAX: the body's size
};

// No pad byte is written after odd-sized bodies. After all chunks are written, bytes 4 to 7 are
// patched with the total length minus the 8 bytes of the RIFF id and size.
std::vector<uint8_t> Riff(const std::vector<Chunk>& chunks, const char* riff = "RIFF",
                          const char* wave = "WAVE") {
  core::ByteWriter w;
  w.String(riff);
  w.U32(0);
  w.String(wave);
  for (const Chunk& c : chunks) {
    w.String(c.id);
    w.U32(c.sizeField == UINT32_MAX ? uint32_t(c.body.size()) : c.sizeField);
    w.Bytes(c.body);
  }
  std::vector<uint8_t> bytes = w.Take();
  core::PutU32(bytes.data() + 4, uint32_t(bytes.size() - 8));
  return bytes;
}

std::vector<uint8_t> Samples(size_t n) {
  std::vector<uint8_t> s(n);
  // Step 7 makes neighbouring bytes differ, so a read that starts late or stops early shows up in
  // the comparison.
  for (size_t i = 0; i < n; ++i)
    s[i] = uint8_t(i * 7 + 1);
  return s;
}

struct FormatCase {
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  size_t dataBytes;
  uint32_t lengthMs;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.rate << "Hz_" << c.channels << "ch_" << c.bits << "bit";
}

class WaveFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WaveFormats, ReadsFormatAndSamples) {
  const FormatCase c = GetParam();
  const auto data = Samples(c.dataBytes);
  TWave wave;
  wave.LoadFromBytes(Riff({{"fmt ", PcmFormat(c.channels, c.rate, c.bits)}, {"data", data}}));
  EXPECT_EQ(wave.Format().channels, c.channels);
  EXPECT_EQ(wave.Format().samplesPerSec, c.rate);
  EXPECT_EQ(wave.Format().bitsPerSample, c.bits);
  EXPECT_EQ(wave.FormatBlock().size(), 16u);
  EXPECT_EQ(wave.Data(), data);
  EXPECT_EQ(wave.Pcm().samplesPerSec, int(c.rate));
  EXPECT_EQ(wave.LengthMs(), c.lengthMs);
}

// Lengths round partial milliseconds up. 32938 one-byte frames at 22255 Hz are 1480.03 ms, giving
// 1481. One 2-byte frame at 11025 Hz is 0.09 ms, giving 1.
INSTANTIATE_TEST_SUITE_P(Pcm, WaveFormats,
                         ::testing::Values(FormatCase{1, 22255, 8, 32938, 1481},
                                           FormatCase{1, 36800, 16, 2 * 29808, 810},
                                           FormatCase{2, 44100, 16, 4 * 27342, 620},
                                           FormatCase{2, 22050, 16, 4 * 22050, 1000},
                                           FormatCase{1, 22000, 8, 7040, 320},
                                           FormatCase{2, 11025, 8, 2, 1}));

TEST(WaveChunks, OddSizesAreNotRoundedUp) {
  // A 3-byte chunk followed at once by the format: a reader that pads to even
  // sizes would land one byte late and miss it.
  const auto data = Samples(10);
  TWave wave;
  wave.LoadFromBytes(Riff({{"LIST", {1, 2, 3}}, {"fmt ", PcmFormat(1, 22050, 8)}, {"data", data}}));
  EXPECT_EQ(wave.Data(), data);
}

// A chunk with four zero bytes as its id and a size of 0 stops the walk, so the later 40-byte data
// chunk is never read.
TEST(WaveChunks, AZeroHeaderEndsTheWalk) {
  TWave wave;
  wave.LoadFromBytes(Riff({{"fmt ", PcmFormat(1, 22050, 8)},
                           {"data", Samples(10)},
                           {std::string(4, '\0'), {}},
                           {"data", Samples(40)}}));
  EXPECT_EQ(wave.Data().size(), 10u);
}

// The data chunk comes before the format here, so order does not matter. The 4 extension bytes
// stay in FormatBlock.
TEST(WaveChunks, FormatBlockIsKeptWhole) {
  auto block = PcmFormat(1, 22050, 16);
  block.insert(block.end(), {2, 0, 0xAB, 0xCD});  // extension size and bytes
  TWave wave;
  wave.LoadFromBytes(Riff({{"data", Samples(8)}, {"fmt ", block}}));
  EXPECT_EQ(wave.FormatBlock(), block);
  EXPECT_EQ(wave.Data().size(), 8u);
}

TEST(WaveChunks, ExtensiblePcmIsPcm) {
  auto block = PcmFormat(2, 44100, 16, 0xFFFE);
  core::ByteWriter ext;
  ext.U16(22);
  ext.U16(16);  // valid bits
  ext.U32(3);   // channel mask
  ext.U16(1);   // sub-format: PCM ...
  for (int i = 0; i < 14; ++i)
    ext.U8(uint8_t(i));  // ... rest of its GUID
  block.insert(block.end(), ext.Data().begin(), ext.Data().end());
  TWave wave;
  wave.LoadFromBytes(Riff({{"fmt ", block}, {"data", Samples(8)}}));
  EXPECT_EQ(wave.Format().formatTag, 0xFFFE);
  // Offset 24 is the first byte of the sub-format GUID: 16 base bytes, then 2 for the extension
  // size, 2 for valid bits and 4 for the channel mask.
  block[24] = 3;  // float
  EXPECT_THROW(wave.LoadFromBytes(Riff({{"fmt ", block}, {"data", Samples(8)}})),
               engine::EStreamError);
}

TEST(WaveChunks, HostileSizesNeverReachPastTheEnd) {
  TWave wave;
  // A data chunk claiming more than is there keeps the whole frames present.
  wave.LoadFromBytes(Riff({{"fmt ", PcmFormat(2, 22050, 16)}, {"data", Samples(10), 0xFFFFFFF0}}));
  EXPECT_EQ(wave.Data().size(), 8u);
  // An unknown chunk of an impossible size is the end of the walk.
  wave.LoadFromBytes(Riff(
      {{"fmt ", PcmFormat(1, 22050, 8)}, {"data", Samples(5)}, {"junk", Samples(3), 0xFFFFFFFF}}));
  EXPECT_EQ(wave.Data().size(), 5u);
  // No data chunk at all: a wave that plays nothing.
  wave.LoadFromBytes(Riff({{"fmt ", PcmFormat(1, 22050, 8)}}));
  EXPECT_TRUE(wave.Empty());
  EXPECT_EQ(wave.LengthMs(), 0u);
}

struct BadCase {
  const char* what;
  std::vector<uint8_t> bytes;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.what;
}

class MalformedWave : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedWave, IsRefusedAndTheOldWaveKept) {
  TWave wave;
  const auto good = Samples(6);
  // A good wave is loaded first so the test can check that a refused load leaves it in place.
  wave.LoadFromBytes(Riff({{"fmt ", PcmFormat(1, 22050, 8)}, {"data", good}}));
  try {
    wave.LoadFromBytes(GetParam().bytes);
    FAIL() << GetParam().what << " was accepted";
  } catch (const engine::EStreamError& e) {
    EXPECT_STREQ(e.what(), "Wave is invalid");
  }
  EXPECT_EQ(wave.Data(), good);
  EXPECT_EQ(wave.Format().samplesPerSec, 22050u);
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

const std::vector<uint8_t> kData = Samples(16);

// The name lambda turns every character that is not a letter or digit into an underscore, because
// gtest accepts only those characters in parameter names.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedWave,
    ::testing::Values(
        BadCase{"empty", {}}, BadCase{"short", {'R', 'I', 'F', 'F', 0, 0}},
        BadCase{"not RIFF", Riff({{"fmt ", PcmFormat(1, 22050, 8)}, {"data", kData}}, "RIFX")},
        BadCase{"not WAVE",
                Riff({{"fmt ", PcmFormat(1, 22050, 8)}, {"data", kData}}, "RIFF", "AVI ")},
        BadCase{"no format", Riff({{"data", kData}})},
        BadCase{"short format",
                Riff({{"fmt ", Truncated(PcmFormat(1, 22050, 8), 14)}, {"data", kData}})},
        BadCase{"format past the end", Riff({{"fmt ", PcmFormat(1, 22050, 8), 4000}})},
        BadCase{"float", Riff({{"fmt ", PcmFormat(1, 22050, 32, 3)}, {"data", kData}})},
        BadCase{"ADPCM", Riff({{"fmt ", PcmFormat(1, 22050, 4, 2)}, {"data", kData}})},
        BadCase{"24-bit", Riff({{"fmt ", PcmFormat(1, 22050, 24)}, {"data", kData}})},
        BadCase{"3 channels", Riff({{"fmt ", PcmFormat(3, 22050, 16)}, {"data", kData}})},
        BadCase{"no channels", Riff({{"fmt ", PcmFormat(0, 22050, 16)}, {"data", kData}})},
        BadCase{"rate 0", Riff({{"fmt ", PcmFormat(1, 0, 8)}, {"data", kData}})}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
