// Little-endian reading and writing of binary records (DXG, WAV, Config.cfg).
// Every binary file is read field by field through these, never by copying a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

inline uint16_t GetU16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void PutU16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    p[i] = uint8_t(v >> (8 * i));
}

// Thrown by ByteReader when a read would go past the end of its bytes.
class ReadPastEnd : public std::runtime_error {
 public:
  ReadPastEnd() : std::runtime_error("read past the end of the data") {}
};

// Reads little-endian values from a byte span, never beyond its end.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Position() const { return pos_; }
  size_t Size() const { return bytes_.size(); }
  size_t Remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  uint8_t U8() { return *Take(1); }
  int8_t I8() { return int8_t(U8()); }
  uint16_t U16() { return GetU16(Take(2)); }
  int16_t I16() { return int16_t(U16()); }
  uint32_t U32() { return GetU32(Take(4)); }
  int32_t I32() { return int32_t(U32()); }
  std::span<const uint8_t> Bytes(size_t n) { return {Take(n), n}; }
  std::string String(size_t n) {
    const uint8_t* p = Take(n);
    return std::string(reinterpret_cast<const char*>(p), n);
  }
  void Skip(size_t n) { Take(n); }
  void Seek(size_t position) {
    if (position > bytes_.size()) throw ReadPastEnd();
    pos_ = position;
  }

 private:
  const uint8_t* Take(size_t n) {
    if (n > Remaining()) throw ReadPastEnd();
    const uint8_t* p = bytes_.data() + pos_;
    pos_ += n;
    return p;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Appends little-endian values to a growing byte vector.
class ByteWriter {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  void U16(uint16_t v) {
    uint8_t b[2];
    PutU16(b, v);
    Bytes(b);
  }
  void U32(uint32_t v) {
    uint8_t b[4];
    PutU32(b, v);
    Bytes(b);
  }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
  void String(const std::string& s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
  size_t Size() const { return bytes_.size(); }
  // Overwrites four bytes already written, for sizes known only afterwards.
  void PatchU32(size_t position, uint32_t v) { PutU32(bytes_.data() + position, v); }

  const std::vector<uint8_t>& Data() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace core
