// Small audio files and clocks built inside the tests: RIFF WAVE files of a
// square tone, a tiny XM module, the raw output of SDL's disk audio driver,
// a manual clock and a real one.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/le_bytes.h"
#include "platform/clock.h"

namespace audiotest {

// A PCM wave of a square tone (never a zero sample, so its span can be measured
// after mixing). 8-bit samples are unsigned, 16-bit signed.
inline std::vector<uint8_t> MakeWave(int rate, int channels, int bits, size_t frames) {
  const uint16_t blockAlign = uint16_t(channels * bits / 8);
  const uint32_t dataSize = uint32_t(frames * blockAlign);
  core::ByteWriter w;
  w.String("RIFF");
  w.U32(4 + 8 + 16 + 8 + dataSize);
  w.String("WAVE");
  w.String("fmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(uint16_t(channels));
  w.U32(uint32_t(rate));
  w.U32(uint32_t(rate) * blockAlign);
  w.U16(blockAlign);
  w.U16(uint16_t(bits));
  w.String("data");
  w.U32(dataSize);
  const size_t halfPeriod = size_t(rate / 880 + 1);
  for (size_t i = 0; i < frames; ++i) {
    const bool high = (i / halfPeriod) % 2 == 0;
    for (int c = 0; c < channels; ++c) {
      if (bits == 8)
        w.U8(high ? 0xC0 : 0x40);
      else
        w.U16(uint16_t(high ? 12000 : -12000));
    }
  }
  return w.Take();
}

inline size_t FramesOf(int rate, double seconds) {
  return size_t(rate * seconds + 0.5);
}

// An XM module: two channels, one 16-row pattern that plays one looping
// square-wave note on its first row, one instrument with one 8-bit sample.
inline std::vector<uint8_t> MakeXm() {
  core::ByteWriter w;
  auto text = [&](const std::string& s, size_t size) {
    std::string padded = s;
    padded.resize(size, '\0');
    w.String(padded);
  };
  text("Extended Module: ", 17);
  text("test tune", 20);
  w.U8(0x1A);
  text("test", 20);
  w.U16(0x0104);
  w.U32(276);  // header size from here: 20 bytes of fields and the order table
  w.U16(1);    // song length
  w.U16(0);    // restart position
  w.U16(2);    // channels
  w.U16(1);    // patterns
  w.U16(1);    // instruments
  w.U16(1);    // linear frequencies
  w.U16(6);    // tempo
  w.U16(125);  // BPM
  for (int i = 0; i < 256; ++i)
    w.U8(0);

  // Pattern: row 0 channel 0 = C-4 with instrument 1, everything else empty.
  std::vector<uint8_t> rows = {0x83, 49, 1, 0x80};
  for (int row = 1; row < 16; ++row)
    rows.insert(rows.end(), {0x80, 0x80});
  w.U32(9);
  w.U8(0);
  w.U16(16);
  w.U16(uint16_t(rows.size()));
  w.Bytes(rows);

  // Instrument: 263 header bytes, then one 40-byte sample header.
  const size_t instrumentStart = w.Size();
  w.U32(263);
  text("square", 22);
  w.U8(0);
  w.U16(1);
  w.U32(40);
  while (w.Size() < instrumentStart + 263)
    w.U8(0);  // key map, envelopes, vibrato: none
  constexpr uint32_t kSampleBytes = 1000;
  w.U32(kSampleBytes);
  w.U32(0);             // loop start
  w.U32(kSampleBytes);  // loop length
  w.U8(64);             // volume
  w.U8(0);              // finetune
  w.U8(1);              // forward loop, 8-bit
  w.U8(128);            // panning
  w.U8(0);              // relative note
  w.U8(0);
  text("square", 22);
  int8_t previous = 0;
  for (uint32_t i = 0; i < kSampleBytes; ++i) {
    const int8_t value = (i / 10) % 2 ? -64 : 64;
    w.U8(uint8_t(int8_t(value - previous)));  // samples are stored as deltas
    previous = value;
  }
  return w.Take();
}

inline std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("reedwater-audio-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// What SDL's disk audio driver wrote: 16-bit stereo frames at 44100 Hz.
struct DiskAudio {
  std::vector<int16_t> samples;  // interleaved left, right

  static DiskAudio Read(const std::string& path) {
    DiskAudio audio;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
      audio.samples.push_back(int16_t(core::GetU16(reinterpret_cast<uint8_t*>(&bytes[i]))));
    return audio;
  }
  size_t Frames() const { return samples.size() / 2; }
  bool FrameSilent(size_t frame) const {
    return samples[2 * frame] == 0 && samples[2 * frame + 1] == 0;
  }
  // Frames from the first non-silent one to the last, inclusive; 0 when all silent.
  size_t SoundingSpan() const {
    size_t first = 0;
    while (first < Frames() && FrameSilent(first))
      ++first;
    if (first == Frames()) return 0;
    size_t last = Frames() - 1;
    while (FrameSilent(last))
      --last;
    return last - first + 1;
  }
  size_t NonSilentFrames(size_t from, size_t to) const {
    size_t count = 0;
    for (size_t f = from; f < to && f < Frames(); ++f)
      count += !FrameSilent(f);
    return count;
  }
};

// A clock that moves only when told to (Sleep moves it on).
class ManualClock final : public platform::Clock {
 public:
  uint32_t Milliseconds() override { return uint32_t(us_ / 1000); }
  uint64_t Microseconds() override { return us_; }
  void Sleep(uint32_t ms) override { us_ += uint64_t(ms) * 1000; }

 private:
  uint64_t us_ = 1'000'000;
};

// The real time, for tests that run against a real audio device.
class SteadyClock final : public platform::Clock {
 public:
  uint32_t Milliseconds() override { return uint32_t(Microseconds() / 1000); }
  uint64_t Microseconds() override {
    return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
  }
  void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace audiotest
